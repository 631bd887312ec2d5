"""Renders the chamber music to a seamless loop.

The score is played three times through fluidsynth and the middle pass is
cut out: its opening already carries the previous pass's reverb, and its
last sample is followed, in the render, by exactly what its first sample
holds, so the loop joins without a seam."""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
sys.path.insert(0, HERE)

import audiokit  # noqa: E402
import command_chamber  # noqa: E402

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TARGET_LUFS = -19.0


def main():
    out = sys.argv[1]
    tmp = tempfile.mkdtemp(prefix="music_")
    mid = os.path.join(tmp, "score.mid")
    raw = os.path.join(tmp, "raw.wav")
    cut = os.path.join(tmp, "cut.wav")
    lev = os.path.join(tmp, "level.wav")
    subprocess.run([sys.executable, os.path.join(HERE, "command_chamber.py"), mid, "3"], check=True)
    audiokit.run(["fluidsynth", "-q", "-ni", "-r", "48000", "-g", "0.5", "-o", "synth.chorus.active=0",
                  "-o", "synth.reverb.active=1", "-F", raw, SOUNDFONT, mid], stdout=subprocess.DEVNULL)
    n = int(round(command_chamber.loop_seconds() * audiokit.RATE))
    audiokit.run(["sox", "-R", raw, "-r", "48000", "-b", "16", cut, "trim", "%ds" % n, "%ds" % n])
    lufs, peak = audiokit.level(cut, lev, TARGET_LUFS)
    audiokit.encode_mp3(lev, out, 160)
    print("music: %.1f s, %.1f LUFS, true peak %.1f dBTP" % (audiokit.duration(out), lufs, peak))


if __name__ == "__main__":
    main()
