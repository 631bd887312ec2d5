"""Writes the 33 vector sprites into assets/svg/."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
sys.path.insert(0, HERE)

import backgrounds  # noqa: E402
import effects  # noqa: E402
import icons  # noqa: E402
import interface  # noqa: E402


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    count = 0
    for module in (backgrounds, interface, icons, effects):
        for name, make in module.FILES.items():
            with open(os.path.join(out_dir, name), "w") as fh:
                fh.write(make())
            count += 1
    print("vectors: %d files in %s" % (count, out_dir))


if __name__ == "__main__":
    main()
