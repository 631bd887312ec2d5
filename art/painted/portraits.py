"""Busts for the briefing screens: the coral hunter (scamp) and the blue
pilgrim (runner), head and shoulders, facing the viewer."""

from common import common_defs, part, line, ellipse, master, material, INK


def scamp_bust():
    defs = common_defs() + [
        material("coral", "#ffb49a", "#f0694e", "#a8321f"),
        material("horn", "#fff0d8", "#e8c9a0", "#8a6a48"),
        material("leather", "#b07a4a", "#6e4a2a", "#3a2412"),
    ]
    body = [
        # shoulders in a hunter's leather jerkin, with a strap and a quiver
        part("M10 100 Q12 76 32 70 L68 70 Q88 76 90 100 Z", "url(#leather)"),
        part("M74 58 L86 46 L92 52 L80 64 Z", "#7a4a22", 2.4),
        part("M84 40 L90 36 L94 44 L88 48 Z", "#f5e6c8", 1.8),
        part("M80 44 L86 40 L90 46 L84 50 Z", "#f0694e", 1.8),
        line("M28 72 L66 100", INK, 7),
        line("M28 72 L66 100", "#c98a3a", 4),
        ellipse(44, 84, 3, 3, "url(#gold)", width=1.6),
        # neck
        part("M40 62 L60 62 L58 74 L42 74 Z", "url(#coral)"),
        # ears
        part("M26 40 L2 26 L24 54 Z", "url(#coral)", 3),
        part("M74 40 L98 26 L76 54 Z", "url(#coral)", 3),
        # head
        ellipse(50, 42, 27, 25, "url(#coral)"),
        # horns
        part("M34 22 L28 2 L44 18 Z", "url(#horn)", 2.8),
        part("M66 22 L72 2 L56 18 Z", "url(#horn)", 2.8),
        # brows
        line("M32 32 L45 36", INK, 3),
        line("M68 32 L55 36", INK, 3),
    ]
    for sx in (-1, 1):
        cx = 50 + sx * 10
        body += [ellipse(cx, 41, 6.5, 7, "#ffe14a", width=2),
                 ellipse(cx + 0.8, 42, 3, 3.8, INK, stroke=False),
                 ellipse(cx - 2.2, 38.8, 1.4, 1.4, "#ffffff", stroke=False)]
    body += [
        part("M37 53 Q50 64 63 53 Q50 58 37 53 Z", "#5a140a", 2.2),
        part("M42 55.5 L44.5 60 L47 56.8 Z", "#ffffff", 0.9),
        part("M53 56.8 L55.5 60 L58 55.5 Z", "#ffffff", 0.9),
        ellipse(36, 50, 4, 2.4, "#ff9a86", stroke=False, extra=' fill-opacity="0.6"'),
        ellipse(64, 50, 4, 2.4, "#ff9a86", stroke=False, extra=' fill-opacity="0.6"'),
        '<ellipse cx="40" cy="28" rx="10" ry="7" fill="url(#sheen)"/>',
    ]
    return master(defs, body)


def runner_bust():
    defs = common_defs() + [
        material("cloak", "#c4ecff", "#4fb8f0", "#1c5b95"),
        '<radialGradient id="eyes" cx="50" cy="46" r="22" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#bff0ff" stop-opacity="0.55"/><stop offset="1" stop-color="#59d1ff" '
        'stop-opacity="0"/></radialGradient>',
    ]
    body = [
        # cloaked shoulders
        part("M6 100 Q8 74 30 66 L70 66 Q92 74 94 100 Z", "url(#cloak)"),
        line("M50 70 L50 100", "#1c5b95", 2.2, 0.8),
        # a pilgrim's pendant
        line("M36 70 Q50 84 64 70", "#f5b840", 2),
        '<path d="M50 80 L55 86 L50 92 L45 86 Z" fill="#59d1ff" stroke="%s" stroke-width="1.8"/>' % INK,
        # the pointed hood
        part("M20 70 Q14 40 34 18 Q46 6 56 2 Q54 12 64 16 Q86 32 80 70 Q50 80 20 70 Z", "url(#cloak)"),
        # the face in shadow
        part("M30 58 Q30 30 50 26 Q70 30 70 58 Q50 70 30 58 Z", "#0c2440", 2.4),
        '<circle cx="50" cy="46" r="22" fill="url(#eyes)"/>',
        ellipse(42, 45, 4.2, 2.6, "#e8fbff", stroke=False),
        ellipse(58, 45, 4.2, 2.6, "#e8fbff", stroke=False),
        ellipse(42, 45, 2, 1.6, "#59d1ff", stroke=False),
        ellipse(58, 45, 2, 1.6, "#59d1ff", stroke=False),
        line("M44 58 Q50 60 56 58", "#59d1ff", 1.6, 0.7),
        # the scarf
        part("M28 66 Q50 76 72 66 L72 72 Q50 82 28 72 Z", "#ffd36a", 2.2),
        '<ellipse cx="36" cy="26" rx="9" ry="8" fill="url(#sheen)"/>',
    ]
    return master(defs, body)


MASTERS = {"presentation_scamp": (scamp_bust, 120), "presentation_runner": (runner_bust, 86)}
