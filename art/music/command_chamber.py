""""Command chamber": calm but tense chamber music in D minor, 80 beats a
minute, 36 bars of 4/4 (108 s). Strings hold the harmony, a harp keeps a
quiet arpeggio, pizzicato basses pulse, and three wind voices take turns
with the tune. The last bars thin out to the strings alone and bar 1 opens
with them again, so the loop joins at a soft place.

Notes are written as (beat in bar, length in beats, pitch); the harmony is
one chord a bar.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))

from midi import Track, pitch, write  # noqa: E402

BPM = 80
TPB = 480
BARS = 36

CHORDS = {
    "Dm": ("D", "F", "A"), "Bb": ("Bb", "D", "F"), "Gm": ("G", "Bb", "D"), "A": ("A", "C#", "E"),
    "F": ("F", "A", "C"), "C": ("C", "E", "G"), "Asus4": ("A", "D", "E"), "Em7b5": ("E", "G", "Bb"),
    "Dm/F": ("F", "A", "D"),
}

PROGRESSION = [
    # A: the room settles
    "Dm", "Dm", "Bb", "Bb", "Gm", "Gm", "A", "A",
    # B: clarinet
    "Dm", "Bb", "Gm", "A", "Dm", "F", "Gm", "A",
    # C: horn, timpani
    "Bb", "C", "Dm", "Dm", "Gm", "Bb", "Asus4", "A",
    # D: oboe, the tension rises
    "Dm", "C", "Bb", "A", "Gm", "Dm/F", "Em7b5", "A",
    # E: thinning back to the strings
    "Bb", "Gm", "Asus4", "A",
]

# Section loudness, bar by bar (pad velocity).
PAD_VEL = [52] * 8 + [60] * 8 + [68] * 8 + [64] * 8 + [56, 50, 44, 38]

CLARINET = {  # bars 9..16
    9: [(0, 2, "A4"), (2, 1, "F4"), (3, 1, "E4")],
    10: [(0, 1.5, "D4"), (1.5, 0.5, "F4"), (2, 2, "Bb4")],
    11: [(0, 1, "A4"), (1, 1, "G4"), (2, 1, "Bb4"), (3, 1, "D5")],
    12: [(0, 3, "C#5"), (3, 1, "A4")],
    13: [(0, 2, "D5"), (2, 1, "F5"), (3, 1, "E5")],
    14: [(0, 1.5, "C5"), (1.5, 0.5, "A4"), (2, 2, "F4")],
    15: [(0, 1, "G4"), (1, 1, "Bb4"), (2, 1, "D5"), (3, 0.5, "C5"), (3.5, 0.5, "Bb4")],
    16: [(0, 3.5, "A4")],
}

HORN = {  # bars 17..24
    17: [(0, 2, "F4"), (2, 1, "D4"), (3, 1, "F4")],
    18: [(0, 2, "G4"), (2, 1, "E4"), (3, 1, "C4")],
    19: [(0, 3, "D4"), (3, 1, "A3")],
    20: [(0, 1, "D4"), (1, 1, "E4"), (2, 1, "F4"), (3, 1, "G4")],
    21: [(0, 2, "Bb4"), (2, 1, "A4"), (3, 1, "G4")],
    22: [(0, 2, "F4"), (2, 2, "D4")],
    23: [(0, 2, "E4"), (2, 1, "D4"), (3, 1, "E4")],
    24: [(0, 3.5, "C#4")],
}

OBOE = {  # bars 25..32
    25: [(0, 1, "D5"), (1, 0.5, "E5"), (1.5, 0.5, "F5"), (2, 2, "A5")],
    26: [(0, 1.5, "G5"), (1.5, 0.5, "F5"), (2, 2, "E5")],
    27: [(0, 1, "F5"), (1, 1, "D5"), (2, 2, "Bb4")],
    28: [(0, 2, "C#5"), (2, 2, "E5")],
    29: [(0, 1, "D5"), (1, 1, "Bb4"), (2, 2, "G4")],
    30: [(0, 1.5, "A4"), (1.5, 0.5, "F4"), (2, 2, "D5")],
    31: [(0, 1, "E5"), (1, 1, "G5"), (2, 1, "Bb4"), (3, 1, "E5")],
    32: [(0, 3.5, "C#5")],
}

HARP_PATTERN = [(0, 3), (1, 3), (0, 4), (2, 4), (1, 4), (2, 4), (0, 4), (1, 3)]  # (chord tone, octave)


def _t(bar, beat):
    return int(round(((bar - 1) * 4 + beat) * TPB))


def build(loops):
    strings = Track(0, 48, volume=92, pan=54, reverb=70)
    harp = Track(1, 46, volume=78, pan=80, reverb=60)
    basses = Track(2, 45, volume=96, pan=60, reverb=50)
    clarinet = Track(3, 71, volume=84, pan=44, reverb=60)
    horn = Track(4, 60, volume=80, pan=70, reverb=70)
    oboe = Track(5, 68, volume=76, pan=48, reverb=60)
    timpani = Track(6, 47, volume=84, pan=64, reverb=60)
    cellos = Track(7, 42, volume=80, pan=40, reverb=60)

    for loop in range(loops):
        off = loop * BARS
        for i, name in enumerate(PROGRESSION):
            bar = i + 1
            b = bar + off
            tones = CHORDS[name]
            vel = PAD_VEL[i]
            # strings: root low, chord above, legato whole notes
            strings.note(_t(b, 0), _t(1, 4) - 10, pitch(tones[0] + "3"), vel)
            for tone in tones:
                octave = "4" if pitch(tone + "4") <= pitch("A4") else "3"
                strings.note(_t(b, 0), _t(1, 4) - 10, pitch(tone + octave), vel - 6)
            # cellos double the root through the busier sections
            if 9 <= bar <= 32:
                cellos.note(_t(b, 0), _t(1, 2) - 10, pitch(tones[0] + "2"), vel - 4)
                cellos.note(_t(b, 2), _t(1, 2) - 10, pitch(tones[1] + "2") if bar % 2 else pitch(tones[0] + "2"),
                            vel - 10)
            # harp: eighth-note arpeggio; bar 1 lets the strings in alone for a beat
            if bar <= 34:
                for k, (tone, octave) in enumerate(HARP_PATTERN):
                    if bar == 1 and k < 2:
                        continue
                    hv = 46 + (8 if k in (0, 4) else 0) + (6 if 9 <= bar <= 32 else 0)
                    harp.note(_t(b, 0.5 * k), TPB // 2, pitch(tones[tone] + str(octave)), hv)
            # pizzicato heartbeat
            if 5 <= bar <= 33:
                basses.note(_t(b, 0), TPB // 2, pitch(tones[0] + "2"), 70)
                basses.note(_t(b, 2), TPB // 2, pitch(tones[0] + "2"), 62)
                if 25 <= bar <= 32:
                    basses.note(_t(b, 3.5), TPB // 2, pitch(tones[0] + "2"), 58)
            # timpani under the horn and oboe sections
            if 17 <= bar <= 32 and bar % 2 == 1:
                timpani.note(_t(b, 0), TPB, pitch("D2") if tones[0] in ("D", "Bb", "G") else pitch("A1"), 60)
            if bar == 32:
                for k in range(8):
                    timpani.note(_t(b, 2 + 0.25 * k), TPB // 4, pitch("A1"), 40 + 4 * k)
        for voice, part, vel in ((clarinet, CLARINET, 74), (horn, HORN, 70), (oboe, OBOE, 72)):
            for bar, notes in part.items():
                for beat, length, name in notes:
                    voice.note(_t(bar + off, beat), int(length * TPB) - 20, pitch(name), vel)
    return [strings, harp, basses, clarinet, horn, oboe, timpani, cellos]


def loop_seconds():
    return BARS * 4 * 60.0 / BPM


def main():
    out, loops = sys.argv[1], int(sys.argv[2])
    write(out, build(loops), TPB, BPM)


if __name__ == "__main__":
    main()
