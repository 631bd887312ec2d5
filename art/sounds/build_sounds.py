"""Makes the six event sounds: recipe, level to -16 LUFS, encode."""

import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
sys.path.insert(0, HERE)

import audiokit  # noqa: E402
from recipes import RECIPES  # noqa: E402

TARGET_LUFS = -16.0


def main():
    out_dir = sys.argv[1]
    tmp = tempfile.mkdtemp(prefix="sounds_")
    for name, (make, bound) in RECIPES.items():
        wav = os.path.join(tmp, name + ".wav")
        make(wav, tmp)
        lev = os.path.join(tmp, name + ".level.wav")
        lufs, peak = audiokit.level(wav, lev, TARGET_LUFS, short=True, tmp=os.path.join(tmp, "meter.wav"))
        mp3 = os.path.join(out_dir, name + ".mp3")
        audiokit.encode_mp3(lev, mp3, 128, mono=True)
        d = audiokit.duration(mp3)
        print("%-18s %.2f s (bound %.1f)  %.1f LUFS  peak %.1f dBTP" % (name, d, bound, lufs, peak))


if __name__ == "__main__":
    main()
