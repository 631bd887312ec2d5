"""The royal command chamber at night, behind every menu (opaque, 360 by 720).

The menus cover most of the middle, so the detail lives at the margins and
in the top 76 units: a moonlit arched window, hanging banners, pillars and
candles; the war table with its chessboard sits low in the frame."""

import math

from svgkit import f, poly

W, H = 360, 720


def _perspective_board(x0, x1, top_y, bottom_y, top_inset, n=8):
    """Quads of an n by n board on a table seen from above and in front."""
    quads = []

    def point(u, v):
        # v = 0 far edge, 1 near edge; the far edge is narrower
        y = top_y + (bottom_y - top_y) * (v ** 1.15)
        inset = top_inset * (1 - v)
        left, right = x0 + inset, x1 - inset
        return (left + (right - left) * u, y)

    for r in range(n):
        for c in range(n):
            pts = [point(c / n, r / n), point((c + 1) / n, r / n), point((c + 1) / n, (r + 1) / n),
                   point(c / n, (r + 1) / n)]
            quads.append(((r + c) % 2 == 0, pts))
    return quads, point


def _candle(x, y, h, glow=True):
    out = []
    if glow:
        out.append('<circle cx="%s" cy="%s" r="%s" fill="url(#candleglow)"/>' % (f(x), f(y - h - 4), f(h * 2.6)))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="1.5" fill="url(#wax)" stroke="#1a0f08" '
               'stroke-width="1"/>' % (f(x - 3.5), f(y - h), f(7), f(h)))
    out.append('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="#ffe9a0"/>' % (
        f(x), f(y - h - 13), f(x + 4), f(y - h - 5), f(x), f(y - h - 1), f(x - 4), f(y - h - 5), f(x), f(y - h - 13)))
    out.append('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="#ffffff"/>' % (
        f(x), f(y - h - 9), f(x + 2), f(y - h - 5), f(x), f(y - h - 2), f(x - 2), f(y - h - 5), f(x), f(y - h - 9)))
    return out


def _banner(x, w, top, length, field, trim):
    mid = x + w / 2
    d = "M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (f(x), f(top), f(x + w), f(top), f(x + w), f(top + length),
                                                    f(mid), f(top + length - 18), f(x), f(top + length))
    out = [
        '<path d="%s" fill="%s" stroke="#1a0f08" stroke-width="1.5"/>' % (d, field),
        '<path d="%s" fill="url(#bannershade)"/>' % d,
        '<path d="M%s %s L%s %s" stroke="%s" stroke-width="2.5"/>' % (f(x + 4), f(top + 2), f(x + 4),
                                                                      f(top + length - 6), trim),
        '<path d="M%s %s L%s %s" stroke="%s" stroke-width="2.5"/>' % (f(x + w - 4), f(top + 2), f(x + w - 4),
                                                                      f(top + length - 6), trim),
        '<rect x="%s" y="%s" width="%s" height="6" fill="%s" stroke="#1a0f08" stroke-width="1"/>' % (
            f(x - 4), f(top - 3), f(w + 8), trim),
    ]
    # a crest: a gold diamond with a small crown
    cy = top + length * 0.42
    out.append('<path d="%s" fill="%s" stroke="#1a0f08" stroke-width="1.2"/>' % (
        poly([(mid, cy - 16), (mid + 12, cy), (mid, cy + 16), (mid - 12, cy)]), trim))
    out.append('<path d="%s" fill="#1a0f08" fill-opacity="0.6"/>' % poly(
        [(mid - 6, cy + 4), (mid - 7, cy - 5), (mid - 3, cy - 1), (mid, cy - 7), (mid + 3, cy - 1), (mid + 7, cy - 5),
         (mid + 6, cy + 4)]))
    return out


def _pillar(x, w):
    return [
        '<rect x="%s" y="0" width="%s" height="%d" fill="url(#pillar)"/>' % (f(x), f(w), H),
        '<rect x="%s" y="286" width="%s" height="14" fill="url(#goldh)" stroke="#1a0f08" stroke-width="1"/>' % (
            f(x - 3), f(w + 6)),
        '<rect x="%s" y="300" width="%s" height="6" fill="#0a1c22"/>' % (f(x), f(w)),
    ] + ['<path d="M%s 306 L%s %d" stroke="#000000" stroke-opacity="0.25" stroke-width="2"/>' % (
        f(x + w * k / 4), f(x + w * k / 4), H) for k in (1, 2, 3)]


def painting():
    defs = [
        '<linearGradient id="wall" x1="0" y1="0" x2="0" y2="720" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#123c46"/><stop offset="0.45" stop-color="#0b2830"/>'
        '<stop offset="1" stop-color="#050f14"/></linearGradient>',
        '<linearGradient id="sky" x1="0" y1="20" x2="0" y2="250" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#0b1f3a"/><stop offset="1" stop-color="#1e4a66"/></linearGradient>',
        '<radialGradient id="moonglow" cx="212" cy="78" r="70" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#e8f6ff" stop-opacity="0.8"/><stop offset="1" stop-color="#8fc6e8" '
        'stop-opacity="0"/></radialGradient>',
        '<radialGradient id="spill" cx="180" cy="250" r="190" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#5fa8c0" stop-opacity="0.22"/><stop offset="1" stop-color="#5fa8c0" '
        'stop-opacity="0"/></radialGradient>',
        '<radialGradient id="candleglow">'
        '<stop offset="0" stop-color="#ffd27a" stop-opacity="0.75"/><stop offset="0.4" stop-color="#f5a040" '
        'stop-opacity="0.25"/><stop offset="1" stop-color="#f5a040" stop-opacity="0"/></radialGradient>',
        '<linearGradient id="wax" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#fff6e0"/><stop offset="1" stop-color="#c9b48a"/></linearGradient>',
        '<linearGradient id="pillar" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#07181e"/><stop offset="0.35" stop-color="#1a4650"/>'
        '<stop offset="1" stop-color="#06141a"/></linearGradient>',
        '<linearGradient id="goldh" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ffe7a0"/><stop offset="0.5" stop-color="#f5b840"/>'
        '<stop offset="1" stop-color="#8a5a14"/></linearGradient>',
        '<linearGradient id="bannershade" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.12"/><stop offset="0.5" stop-color="#000000" '
        'stop-opacity="0"/><stop offset="1" stop-color="#000000" stop-opacity="0.35"/></linearGradient>',
        '<linearGradient id="table" x1="0" y1="560" x2="0" y2="720" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#5a3a22"/><stop offset="1" stop-color="#2a1a0e"/></linearGradient>',
        '<linearGradient id="tableedge" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#7a5230"/><stop offset="1" stop-color="#1e1208"/></linearGradient>',
        '<radialGradient id="vignette" cx="180" cy="360" r="430" gradientUnits="userSpaceOnUse">'
        '<stop offset="0.55" stop-color="#000000" stop-opacity="0"/><stop offset="1" stop-color="#000000" '
        'stop-opacity="0.6"/></radialGradient>',
        '<filter id="stone" x="0" y="0" width="100%" height="100%">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.035 0.06" numOctaves="4" seed="7"/>'
        '<feColorMatrix type="matrix" values="0 0 0 0 0.5  0 0 0 0 0.8  0 0 0 0 0.85  0 0 0 0.22 -0.02"/>'
        '</filter>',
        '<filter id="blur6"><feGaussianBlur stdDeviation="6"/></filter>',
        '<filter id="blur2"><feGaussianBlur stdDeviation="1.6"/></filter>',
    ]
    body = ['<rect width="360" height="720" fill="url(#wall)"/>',
            '<rect width="360" height="720" filter="url(#stone)" opacity="0.5"/>']
    # masonry courses, faint
    for y in range(40, 560, 34):
        body.append('<path d="M0 %d L360 %d" stroke="#000000" stroke-opacity="0.18" stroke-width="1.5"/>' % (y, y))
    # the arched window
    arch = "M116 250 L116 92 A64 64 0 0 1 244 92 L244 250 Z"
    body += [
        '<path d="M104 262 L104 90 A76 76 0 0 1 256 90 L256 262 Z" fill="#06141a" stroke="#c99a3a" '
        'stroke-width="2"/>',
        '<path d="%s" fill="url(#sky)"/>' % arch,
        '<circle cx="212" cy="78" r="70" fill="url(#moonglow)"/>',
        '<circle cx="212" cy="78" r="17" fill="#f4fbff"/>',
        '<circle cx="205" cy="73" r="4" fill="#d8e8f0"/><circle cx="217" cy="86" r="3" fill="#d8e8f0"/>',
    ]
    for sx, sy, r in ((140, 60, 1.2), (158, 110, 1.0), (236, 140, 1.1), (132, 170, 0.9), (180, 44, 1.0),
                      (226, 200, 0.8), (150, 210, 1.1), (196, 150, 0.8)):
        body.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="0.85"/>' % (sx, sy, r))
    # far towers seen through the window
    body.append('<path d="%s" fill="#071526"/>' % poly(
        [(116, 250), (116, 200), (128, 200), (128, 186), (136, 186), (136, 200), (150, 200), (150, 214), (172, 214),
         (172, 176), (180, 168), (188, 176), (188, 214), (210, 214), (210, 196), (224, 196), (224, 206), (244, 206),
         (244, 250)]))
    # mullions and panes
    body += [
        '<path d="M180 28 L180 250 M116 150 L244 150 M116 200 L244 200" stroke="#0b1a20" stroke-width="5"/>',
        '<path d="M180 28 L180 250 M116 150 L244 150 M116 200 L244 200" stroke="#c99a3a" stroke-width="1.2"/>',
        '<path d="%s" fill="none" stroke="#c99a3a" stroke-width="3"/>' % arch,
        '<rect x="98" y="258" width="164" height="12" fill="url(#goldh)" stroke="#1a0f08" stroke-width="1"/>',
        '<rect width="360" height="720" fill="url(#spill)"/>',
    ]
    # pillars and banners at the margins
    body += _pillar(0, 34) + _pillar(326, 34)
    body += _banner(46, 40, 12, 230, "#7d1c3c", "#f5b840")
    body += _banner(274, 40, 12, 230, "#0f4a52", "#f5b840")
    # wall sconces with candles, at the margins
    for x in (66, 294):
        body.append('<path d="M%s 360 L%s 360 L%s 372 L%s 372 Z" fill="url(#goldh)" stroke="#1a0f08" '
                    'stroke-width="1"/>' % (f(x - 16), f(x + 16), f(x + 8), f(x - 8)))
        body += _candle(x, 360, 26)
    # the war table
    body += [
        '<path d="M-20 720 L28 560 L332 560 L380 720 Z" fill="url(#table)" stroke="#1a0f08" stroke-width="2"/>',
        '<path d="M28 560 L332 560 L336 568 L24 568 Z" fill="url(#tableedge)"/>',
    ]
    quads, point = _perspective_board(70, 290, 586, 700, 26)
    rim = [point(0, 0), point(1, 0), point(1, 1), point(0, 1)]
    body.append('<path d="%s" fill="#1a0f08" stroke="#c99a3a" stroke-width="3"/>' % poly(
        [(rim[0][0] - 6, rim[0][1] - 5), (rim[1][0] + 6, rim[1][1] - 5), (rim[2][0] + 8, rim[2][1] + 6),
         (rim[3][0] - 8, rim[3][1] + 6)]))
    for light, pts in quads:
        body.append('<path d="%s" fill="%s"/>' % (poly(pts), "#c9c3a8" if light else "#2c5a60"))
    # a few pieces standing on the board: simple ivory and coral shapes
    for u, v, kind in ((0.19, 0.94, "k"), (0.44, 0.94, "p"), (0.56, 0.81, "p"), (0.81, 0.94, "r"),
                       (0.31, 0.19, "e"), (0.69, 0.31, "e"), (0.56, 0.06, "e")):
        x, y = point(u, v)
        s = 0.55 + 0.45 * v
        if kind == "e":
            body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#f0694e" stroke="#1a0f08" '
                        'stroke-width="1"/>' % (f(x), f(y - 5 * s), f(5 * s), f(6 * s)))
        else:
            hgt = {"k": 26, "p": 15, "r": 19}[kind] * s
            body.append('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="#f2e6c8" stroke="#1a0f08" '
                        'stroke-width="1"/>' % (f(x - 6 * s), f(y), f(x + 6 * s), f(y), f(x + 3 * s), f(y - hgt),
                                                f(x - 3 * s), f(y - hgt)))
            body.append('<circle cx="%s" cy="%s" r="%s" fill="#f5b840" stroke="#1a0f08" stroke-width="0.8"/>' % (
                f(x), f(y - hgt - 3 * s), f(3.4 * s)))
    # a rolled map and candles on the table's corners
    body.append('<path d="M22 640 L64 622 L70 634 L28 652 Z" fill="#e8d4a8" stroke="#1a0f08" stroke-width="1.2"/>')
    body += _candle(44, 602, 30) + _candle(318, 606, 26) + _candle(300, 700, 20)
    # glow of the table candles on the wall, drawn soft
    body.append('<circle cx="44" cy="560" r="46" fill="#f5a040" fill-opacity="0.18" filter="url(#blur6)"/>')
    body.append('<circle cx="318" cy="566" r="46" fill="#f5a040" fill-opacity="0.18" filter="url(#blur6)"/>')
    body.append('<rect width="360" height="720" fill="url(#vignette)"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="360" height="720" viewBox="0 0 360 720">\n'
            '<defs>%s</defs>\n%s\n</svg>\n') % ("".join(defs), "\n".join(body))


MASTERS = {"opening_command_chamber": (painting, (360, 720))}
