"""Shared pieces of the painted masters: materials, outline, shadow.

Masters are drawn in a 100 by 100 design box (light from the top left,
feet at y 94) and rendered by rsvg-convert at the sprite's raster size,
so filters (blur) are allowed here.
"""

from svgkit import lin, rad, f

INK = "#1a0f08"
OUTLINE = 3.4  # design units: about 2 pixels at 64


def material(gid, light, mid, dark, x0=18, y0=8, x1=82, y1=94):
    """A top-left lit gradient for one material."""
    return lin(gid, x0, y0, x1, y1, [(0, light), (0.45, mid), (1, dark)])


def common_defs():
    return [
        material("ivory", "#fffdf4", "#f2e6c8", "#bba77a"),
        material("gold", "#fff2b8", "#f5b840", "#8a5a14"),
        '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%">'
        '<feGaussianBlur stdDeviation="2.2"/></filter>',
        '<filter id="glow" x="-50%" y="-50%" width="200%" height="200%">'
        '<feGaussianBlur stdDeviation="4"/></filter>',
        rad("sheen", 36, 30, 30, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)]),
    ]


def shadow(cx=50, cy=93, rx=27, ry=4.5, opacity=0.45):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000000" fill-opacity="%s" filter="url(#soft)"/>' % (
        f(cx), f(cy), f(rx), f(ry), f(opacity))


def part(d, fill, width=OUTLINE, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>' % (
        d, fill, INK, f(width), extra)


def line(d, colour=INK, width=2.0, opacity=1.0):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round" stroke-opacity="%s"/>') % (d, colour, f(width), f(opacity))


def limb(d, fill, width):
    """A stroked limb with its dark outline underneath."""
    return line(d, INK, width + 2 * OUTLINE * 0.8) + line(d, fill, width)


def ellipse(cx, cy, rx, ry, fill, stroke=True, extra="", width=OUTLINE):
    s = ' stroke="%s" stroke-width="%s"' % (INK, f(width)) if stroke else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s/>' % (
        f(cx), f(cy), f(rx), f(ry), fill, s, extra)


def master(defs, body, box=100):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n') % (box, box, box, box, "".join(defs), "\n".join(body))
