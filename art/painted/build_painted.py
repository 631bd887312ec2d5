"""Writes the SVG masters of the painted sprites into art/painted/masters/
and renders each with rsvg-convert at its raster size into assets/."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
sys.path.insert(0, HERE)

import chamber  # noqa: E402
import creeps  # noqa: E402
import pieces  # noqa: E402
import portraits  # noqa: E402

CHARACTERS = "characters/base_painted_v1/masters"

# master name -> (module table, output path under assets/)
TARGETS = []
for table in (pieces.MASTERS, creeps.MASTERS):
    for name in table:
        TARGETS.append((name, table, "%s/%s.png" % (CHARACTERS, name)))
TARGETS.append(("presentation_scamp", portraits.MASTERS, "characters/presentation_scamp_v1/master.png"))
TARGETS.append(("presentation_runner", portraits.MASTERS, "characters/presentation_runner_v1/master.png"))
TARGETS.append(("opening_command_chamber", chamber.MASTERS, "ui/opening_command_chamber_v1/master.png"))


def main():
    assets = sys.argv[1]
    only = set(sys.argv[2:])
    masters_dir = os.path.join(HERE, "masters")
    os.makedirs(masters_dir, exist_ok=True)
    for name, table, rel in TARGETS:
        if only and name not in only:
            continue
        make, size = table[name]
        w, h = (size, size) if isinstance(size, int) else size
        svg = os.path.join(masters_dir, name + ".svg")
        with open(svg, "w") as fh:
            fh.write(make())
        out = os.path.join(assets, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", out, svg], check=True)
        # strip metadata so reruns give identical files
        subprocess.run(["convert", out, "-strip", "-define", "png:exclude-chunks=date,time", out], check=True)
    print("painted: %d files" % len(TARGETS if not only else [t for t in TARGETS if t[0] in only]))


if __name__ == "__main__":
    main()
