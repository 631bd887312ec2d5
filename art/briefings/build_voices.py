"""Speaks the 21 mission briefings in the royal advisor's voice.

The advisor is flite's "rms" voice: a low, even male voice, the most
natural of the English voices in Debian's speech packages. It is slowed a
little for a calm delivery, lifted to 48 kHz, warmed with a small room and
levelled to -16 LUFS."""

import glob
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))

import audiokit  # noqa: E402

VOICE = "rms"
STRETCH = "1.12"
TARGET_LUFS = -16.0


PAUSE_AFTER_TITLE = 0.55  # seconds of quiet after "Mission N. Title."
PAUSE = 0.3               # between the other sentences


def speak(script, wav, tmp):
    """One flite call a sentence, joined with short pauses: the advisor takes
    his time between orders."""
    with open(script) as fh:
        text = " ".join(fh.read().split())
    sentences = [x.strip() for x in re.findall(r"[^.:!?]+[.:!?]", text)]
    pieces = []
    for i, sentence in enumerate(sentences):
        part = "%s.%02d.wav" % (wav, i)
        subprocess.run(["flite", "-voice", VOICE, "--setf", "duration_stretch=" + STRETCH, "-t", sentence,
                        "-o", part], check=True)
        pieces.append(part)
        if i + 1 < len(sentences):
            quiet = "%s.%02d.pause.wav" % (wav, i)
            length = PAUSE_AFTER_TITLE if i == 1 else PAUSE
            subprocess.run(["sox", "-D", "-n", "-r", "16000", "-c", "1", "-b", "16", quiet, "trim", "0", str(length)],
                           check=True)
            pieces.append(quiet)
    subprocess.run(["sox", "-R"] + pieces + [wav], check=True)


def main():
    out_dir = sys.argv[1]
    only = set(sys.argv[2:])
    tmp = tempfile.mkdtemp(prefix="voices_")
    for script in sorted(glob.glob(os.path.join(HERE, "campaign_*.txt"))):
        name = os.path.splitext(os.path.basename(script))[0]
        if only and name not in only:
            continue
        raw = os.path.join(tmp, name + ".raw.wav")
        warm = os.path.join(tmp, name + ".warm.wav")
        lev = os.path.join(tmp, name + ".level.wav")
        speak(script, raw, tmp)
        audiokit.run(["sox", "-R", raw, "-r", "48000", "-b", "16", warm, "rate", "-v", "48000", "highpass", "70",
                      "bass", "2", "150", "treble", "-1.5", "5000",
                      "reverb", "12", "40", "35", "100", "0",
                      "pad", "0.3", "0.5"])
        lufs, peak = audiokit.loudnorm(warm, lev, TARGET_LUFS)
        mp3 = os.path.join(out_dir, name + ".mp3")
        audiokit.encode_mp3(lev, mp3, 80, mono=True)
        print("%-34s %5.1f s  %.1f LUFS  peak %.1f dBTP" % (name, audiokit.duration(mp3), lufs, peak))


if __name__ == "__main__":
    main()
