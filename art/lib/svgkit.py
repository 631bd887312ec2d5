"""Small helpers for writing SVG by hand in Python.

The vector sprites are drawn by the game's SVG loader, a small rasteriser
that understands paths, basic shapes, solid fills and strokes, linear and
radial gradients and opacity. Everything written here stays inside that
set: no text, no filters, no classes, no references outside the file.
The painted masters (art/painted) may use filters; they go through
rsvg-convert instead.
"""

import math

# The game's named palette, as 0..1 components.
PALETTE = {
    "ClearColour": (0.02, 0.025, 0.05),
    "Veil": (0.01, 0.02, 0.05),
    "Gold": (0.96, 0.72, 0.25),
    "GoldOutline": (1.0, 0.79, 0.26),
    "NightPanel": (0.02, 0.06, 0.10),
    "PanelTeal": (0.04, 0.20, 0.27),
    "Teal": (0.40, 0.94, 0.90),
    "CardFill": (0.03, 0.10, 0.15),
    "CardFillLit": (0.03, 0.20, 0.27),
    "CardEdge": (0.34, 0.48, 0.54),
    "Crimson": (0.56, 0.12, 0.28),
    "Cream": (0.98, 0.90, 0.72),
    "TitleCream": (0.96, 0.90, 0.72),
    "InkBrown": (0.29, 0.19, 0.16),
    "Warm": (0.98, 0.82, 0.56),
    "Mint": (0.70, 0.96, 0.92),
    "PaleMint": (0.72, 0.96, 0.93),
    "Frost": (0.88, 0.95, 0.96),
    "LockedGrey": (0.52, 0.62, 0.68),
    "Alert": (0.98, 0.42, 0.30),
    "Sky": (0.35, 0.82, 1.0),
}


def hexof(rgb):
    return "#%02x%02x%02x" % tuple(int(round(c * 255)) for c in rgb)


class Pal:
    """Palette colours as hex strings: Pal.Gold -> '#f5b840'."""


for _name, _rgb in PALETTE.items():
    setattr(Pal, _name, hexof(_rgb))


def mix(a, b, t):
    """Blend two hex colours, t=0 gives a."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(pa, pb))


def f(v):
    """Compact number formatting."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(**kw))


def group(children, **kw):
    a = attrs(**kw)
    return "<g%s>%s</g>" % ((" " + a) if a else "", "".join(children))


def stops(pairs):
    """pairs: (offset, colour) or (offset, colour, opacity)."""
    out = []
    for p in pairs:
        off, col = p[0], p[1]
        op = p[2] if len(p) > 2 else None
        s = '<stop offset="%s" stop-color="%s"' % (f(off), col)
        if op is not None:
            s += ' stop-opacity="%s"' % f(op)
        out.append(s + "/>")
    return "".join(out)


def lin(gid, x1, y1, x2, y2, pairs, user=True):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
        gid, f(x1), f(y1), f(x2), f(y2), units, stops(pairs))


def rad(gid, cx, cy, r, pairs, fx=None, fy=None, user=True):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    foc = ""
    if fx is not None:
        foc = ' fx="%s" fy="%s"' % (f(fx), f(fy))
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
        gid, f(cx), f(cy), f(r), foc, units, stops(pairs))


def doc(w, h, defs, body, vw=None, vh=None):
    vw = w if vw is None else vw
    vh = h if vh is None else vh
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            '<defs>%s</defs>\n%s\n</svg>\n') % (f(w), f(h), f(vw), f(vh), "".join(defs), "\n".join(body))


def rrect(x, y, w, h, r, **kw):
    return el("rect", x=f(x), y=f(y), width=f(w), height=f(h), rx=f(r), ry=f(r), **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=f(cx), cy=f(cy), r=f(r), **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def poly(points, closed=True):
    """Path data through (x, y) points."""
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if closed else "")


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def star(cx, cy, r_out, r_in, n, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        pts.append(polar(cx, cy, r, rot + i * 180.0 / n))
    return poly(pts)


def circle_path(cx, cy, r):
    """A circle as path data (two half arcs), for compound paths."""
    return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % (
        f(cx - r), f(cy), f(r), f(r), f(cx + r), f(cy), f(r), f(r), f(cx - r), f(cy))


def ring(cx, cy, r_out, r_in):
    """Annulus as one path; draw it with fill-rule evenodd."""
    return circle_path(cx, cy, r_out) + " " + circle_path(cx, cy, r_in)


def arc_band(cx, cy, r_out, r_in, a0, a1):
    """A closed band of a ring between angles a0 and a1 (degrees, clockwise)."""
    p0 = polar(cx, cy, r_out, a0)
    p1 = polar(cx, cy, r_out, a1)
    q1 = polar(cx, cy, r_in, a1)
    q0 = polar(cx, cy, r_in, a0)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s L%s %s A%s %s 0 %d 0 %s %s Z" % (
        f(p0[0]), f(p0[1]), f(r_out), f(r_out), large, f(p1[0]), f(p1[1]),
        f(q1[0]), f(q1[1]), f(r_in), f(r_in), large, f(q0[0]), f(q0[1]))
