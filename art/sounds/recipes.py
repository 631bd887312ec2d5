"""The six event sounds.

Each recipe makes layers (sox synthesis, or a few notes through the General
MIDI soundfont) and mixes them; every result is then levelled and encoded
by build_sounds.py. Lengths in seconds.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))

from midi import Track, pitch, write  # noqa: E402

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


def sox(*args, guard=True):
    # -R: repeatable dither, so a rebuild gives the same files; -G keeps intermediate
    # files out of clipping (build_sounds sets the final level)
    subprocess.run(["sox", "-R"] + (["-G"] if guard else []) + [str(a) for a in args], check=True)


def synth(out, seconds, waves, fx):
    """Generates `waves` (sox synth arguments) 8 dB under full scale, then applies `fx`."""
    sox("-n", "-r", "48000", "-c", "1", "-b", "16", out, "synth", seconds, *waves, "gain", -8, *fx, guard=False)


def mix(out, layers):
    """layers: (file, delay seconds, gain dB)."""
    tmp = []
    for i, (path, delay, gain) in enumerate(layers):
        if delay > 0:
            shifted = out + ".d%d.wav" % i
            sox(path, shifted, "pad", delay)
            tmp.append(shifted)
        else:
            tmp.append(path)
    args = ["-m"]
    for path, (_, _, gain) in zip(tmp, layers):
        args += ["-v", "%.3f" % (10 ** (gain / 20.0)), path]
    sox(*args, out)


def notes_to_wav(out, tmp, voices, seconds, bpm=60):
    """voices: (program, [(start s, length s, pitch name, velocity)]). Rendered dry-ish."""
    tracks = []
    for ch, (program, notes) in enumerate(voices):
        t = Track(ch, program, volume=110, reverb=60)
        for start, length, name, vel in notes:
            t.note(int(start * 480), int(length * 480), pitch(name), vel)
        tracks.append(t)
    mid = os.path.join(tmp, os.path.basename(out) + ".mid")
    write(mid, tracks, 480, bpm)
    raw = out + ".raw.wav"
    subprocess.run(["fluidsynth", "-q", "-ni", "-r", "48000", "-g", "0.8", "-o", "synth.chorus.active=0",
                    "-F", raw, SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
    sox(raw, "-c", "1", out, "trim", "0", seconds, "fade", "t", "0", seconds, "0.25")


def command_move(out, tmp):
    """A swoosh as the piece flies, then its thump on the board (0.42 s)."""
    sw = os.path.join(tmp, "move_swoosh.wav")
    th = os.path.join(tmp, "move_thump.wav")
    kn = os.path.join(tmp, "move_knock.wav")
    synth(sw, 0.26, ["pinknoise"], ["highpass", 500, "lowpass", 3500, "fade", "p", 0.14, 0.26, 0.12])
    synth(th, 0.2, ["sine", "130:48"], ["fade", "q", 0.002, 0.2, 0.17])
    synth(kn, 0.05, ["brownnoise"], ["lowpass", 1200, "fade", "q", 0.001, 0.05, 0.045])
    mix(out, [(sw, 0, -8), (th, 0.2, 0), (kn, 0.2, -4)])
    sox(out, out + ".t.wav", "trim", 0, 0.42, "fade", "t", 0, 0.42, 0.04)
    os.replace(out + ".t.wav", out)


def enemy_ko(out, tmp):
    """A pop with a short crunch (0.3 s)."""
    pop = os.path.join(tmp, "ko_pop.wav")
    crunch = os.path.join(tmp, "ko_crunch.wav")
    synth(pop, 0.14, ["sine", "720:160"], ["fade", "q", 0.001, 0.14, 0.12])
    synth(crunch, 0.08, ["brownnoise"], ["overdrive", 10, "lowpass", 3500, "highpass", 300, "fade", "q", 0.001,
                                         0.08, 0.07])
    mix(out, [(pop, 0, 0), (crunch, 0.01, -6)])
    sox(out, out + ".t.wav", "trim", 0, 0.3, "fade", "t", 0, 0.3, 0.05)
    os.replace(out + ".t.wav", out)


def piece_lost(out, tmp):
    """A low, sombre crack: splitting wood over a dark falling tone (1.2 s)."""
    crack = os.path.join(tmp, "lost_crack.wav")
    low = os.path.join(tmp, "lost_low.wav")
    toll = os.path.join(tmp, "lost_toll.wav")
    synth(crack, 0.07, ["brownnoise"], ["overdrive", 14, "bandpass", 1400, 1600, "fade", "q", 0.001, 0.07, 0.06])
    synth(low, 1.2, ["sine", "98:62"], ["fade", "q", 0.004, 1.2, 1.1])
    # a falling minor third, for the sombre colour a bare thud lacks
    synth(toll, 1.15, ["sine", "233:196"], ["tremolo", 5, 20, "fade", "q", 0.01, 1.15, 1.0])
    mix(out, [(crack, 0, -4), (low, 0.005, 0), (toll, 0.02, -7)])
    sox(out, out + ".t.wav", "trim", 0, 1.2, "fade", "t", 0, 1.2, 0.3)
    os.replace(out + ".t.wav", out)


def pilgrim_powered(out, tmp):
    """A rising magical charge ending in a shimmer (1.0 s)."""
    rise = os.path.join(tmp, "pow_rise.wav")
    fifth = os.path.join(tmp, "pow_fifth.wav")
    sparkle = os.path.join(tmp, "pow_sparkle.wav")
    synth(rise, 0.95, ["sine", "320:1280"], ["tremolo", 14, 40, "fade", "t", 0.25, 0.95, 0.12])
    synth(fifth, 0.95, ["sine", "480:1920"], ["tremolo", 9, 50, "fade", "t", 0.4, 0.95, 0.12])
    synth(sparkle, 0.35, ["sine", 2560, "sine", 3840], ["tremolo", 28, 80, "fade", "q", 0.01, 0.35, 0.3])
    mix(out, [(rise, 0, 0), (fifth, 0, -7), (sparkle, 0.65, -10)])
    sox(out, out + ".t.wav", "trim", 0, 1.0, "reverb", 40, "fade", "t", 0, 1.0, 0.08)
    os.replace(out + ".t.wav", out)


def boss_arrival(out, tmp):
    """A deep horn call over a timpani stroke (1.8 s)."""
    notes_to_wav(out, tmp, [
        (58, [(0.0, 1.5, "D2", 118), (0.0, 1.5, "A2", 100)]),     # tuba
        (61, [(0.05, 1.45, "D3", 104), (0.05, 1.45, "A3", 92)]),  # brass section
        (47, [(0.0, 0.8, "D2", 127)]),                            # timpani
    ], 1.8)


def assault_resolved(out, tmp):
    """An open chord that settles: suspended, then a bare fifth, fitting a
    victory or a defeat alike (2.8 s)."""
    notes_to_wav(out, tmp, [
        (48, [(0.0, 0.9, "D3", 96), (0.0, 0.9, "G3", 90), (0.0, 0.9, "A3", 90),
              (0.9, 1.7, "D3", 100), (0.9, 1.7, "A3", 96), (0.9, 1.7, "D4", 92)]),
        (52, [(0.0, 0.9, "G4", 70), (0.9, 1.7, "A4", 76)]),       # choir
        (46, [(0.9, 1.0, "D2", 100), (0.95, 1.0, "A2", 90), (1.0, 1.0, "D3", 90), (1.05, 1.0, "A3", 84)]),
        (47, [(0.9, 1.0, "D2", 110)]),
    ], 2.8)


RECIPES = {
    "command_move": (command_move, 0.5),
    "enemy_ko": (enemy_ko, 0.5),
    "piece_lost": (piece_lost, 1.5),
    "pilgrim_powered": (pilgrim_powered, 1.2),
    "boss_arrival": (boss_arrival, 2.0),
    "assault_resolved": (assault_resolved, 3.5),
}
