"""A minimal Standard MIDI File (format 1) writer."""

import struct

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C#4' -> 61, 'Bb3' -> 58 (middle C is C4 = 60)."""
    base = NOTE_NAMES[name[0]]
    i = 1
    while i < len(name) and name[i] in "#b":
        base += 1 if name[i] == "#" else -1
        i += 1
    return base + 12 * (int(name[i:]) + 1)


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


class Track:
    def __init__(self, channel, program, volume=100, pan=64, reverb=50):
        self.channel = channel
        self.events = []  # (tick, order, bytes)
        self.program = program
        self.controls = [(7, volume), (10, pan), (91, reverb), (93, 0)]

    def note(self, tick, length, key, velocity):
        self.events.append((tick, 1, bytes([0x90 | self.channel, key, velocity])))
        self.events.append((tick + length, 0, bytes([0x80 | self.channel, key, 0])))

    def encode(self):
        data = bytearray()
        setup = [bytes([0xB0 | self.channel, c, v]) for c, v in self.controls]
        setup.append(bytes([0xC0 | self.channel, self.program]))
        for ev in setup:
            data += _varlen(0) + ev
        last = 0
        for tick, _, ev in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += _varlen(tick - last) + ev
            last = tick
        data += _varlen(0) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def write(path, tracks, tpb, bpm):
    tempo = bytearray()
    tempo += _varlen(0) + b"\xFF\x51\x03" + struct.pack(">I", int(round(60000000 / bpm)))[1:]
    tempo += _varlen(0) + b"\xFF\x58\x04\x04\x02\x18\x08"
    tempo += _varlen(0) + b"\xFF\x2F\x00"
    chunks = [b"MTrk" + struct.pack(">I", len(tempo)) + bytes(tempo)] + [t.encode() for t in tracks]
    with open(path, "wb") as fh:
        fh.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), tpb))
        for c in chunks:
            fh.write(c)
