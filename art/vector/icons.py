"""HUD icons (96 units unless noted)."""

import math

from svgkit import Pal, doc, el, lin, rad, path, circle, poly, polar, f, circle_path, ring, rrect

INK = "#1a0f08"


def move():
    s = 96
    defs = [lin("g", 0, 10, 0, 86, [(0, "#fff3c4"), (0.5, Pal.Gold), (1, "#a8701a")])]
    # an L-shaped knight's move ending in a bold arrowhead
    shaft = "M20 80 L20 38 Q20 28 30 28 L58 28"
    body = [
        circle(20, 80, 9, fill=Pal.Teal, stroke=INK, stroke_width="4"),
        path(shaft, fill="none", stroke=INK, stroke_width="17", stroke_linecap="round", stroke_linejoin="round"),
        path(shaft, fill="none", stroke="url(#g)", stroke_width="10", stroke_linecap="round",
             stroke_linejoin="round"),
        path("M54 10 L88 28 L54 46 Z", fill="url(#g)", stroke=INK, stroke_width="4.5", stroke_linejoin="round"),
        circle(20, 80, 6, fill=Pal.Teal),
    ]
    return doc(s, s, defs, body)


def core_health():
    s = 96
    defs = [
        rad("heart", 36, 40, 56, [(0, "#ff9a86"), (0.6, "#e0354f"), (1, "#7a0f28")]),
        lin("crown", 0, 6, 0, 34, [(0, "#fff0b8"), (0.5, Pal.GoldOutline), (1, "#a56d12")]),
    ]
    heart = "M48 88 C30 74 10 60 10 42 C10 30 19 22 30 22 C38 22 44 27 48 33 C52 27 58 22 66 22 " \
            "C77 22 86 30 86 42 C86 60 66 74 48 88 Z"
    crown = poly([(28, 30), (30, 8), (40, 20), (48, 4), (56, 20), (66, 8), (68, 30)])
    body = [
        path(heart, fill="url(#heart)", stroke=INK, stroke_width="5", stroke_linejoin="round"),
        path("M24 40 C24 33 29 30 34 30", fill="none", stroke="#ffffff", stroke_width="4", stroke_linecap="round",
             stroke_opacity="0.6"),
        path(crown, fill="url(#crown)", stroke=INK, stroke_width="4", stroke_linejoin="round"),
        circle(48, 24, 3.5, fill=Pal.Teal, stroke=INK, stroke_width="1.5"),
    ]
    return doc(s, s, defs, body)


def settings():
    s = 96
    cx = cy = 48
    defs = [lin("g", 10, 10, 86, 86, [(0, "#f4f8f8"), (0.55, "#b9cdd2"), (1, "#5d7880")])]
    pts = []
    teeth = 8
    for i in range(teeth):
        base = i * 360.0 / teeth
        for da, r in ((-14, 30), (-9, 42), (9, 42), (14, 30)):
            pts.append(polar(cx, cy, r, base + da))
    gear = poly(pts) + " " + circle_path(cx, cy, 13)
    body = [
        path(gear, fill="url(#g)", stroke=INK, stroke_width="4.5", stroke_linejoin="round", fill_rule="evenodd"),
        circle(cx, cy, 13, fill="none", stroke=INK, stroke_width="3"),
        circle(cx, cy, 21, fill="none", stroke="#5d7880", stroke_width="2", stroke_opacity="0.7"),
    ]
    return doc(s, s, defs, body)


def speed():
    s = 96
    defs = [lin("g", 0, 18, 0, 78, [(0, "#dff7ff"), (0.5, Pal.Sky), (1, "#1f6d9a")])]
    body = [
        path("M10 20 L46 48 L10 76 Z", fill="url(#g)", stroke=INK, stroke_width="5", stroke_linejoin="round"),
        path("M46 20 L82 48 L46 76 Z", fill="url(#g)", stroke=INK, stroke_width="5", stroke_linejoin="round"),
        el("rect", x="81", y="20", width="8", height="56", rx="2", fill=Pal.Gold, stroke=INK, stroke_width="3"),
    ]
    return doc(s, s, defs, body)


def cooldown_stopwatch():
    # Drawn over a resting piece: a ring, ticks and hands around an open face,
    # so the piece shows through; only a small dark plate holds the seconds,
    # which the game draws over the centre (raster 32, 36).
    s = 64
    defs = [
        lin("case", 0, 6, 0, 62, [(0, "#ffe9a8"), (0.5, Pal.Gold), (1, "#8a5a14")]),
    ]
    body = [
        el("rect", x="27", y="3", width="10", height="8", rx="2", fill="url(#case)", stroke=INK, stroke_width="2"),
        path("M46 12 L52 7 L56 12 L50 16 Z", fill="url(#case)", stroke=INK, stroke_width="2",
             stroke_linejoin="round"),
        path(ring(32, 36, 25.5, 21), fill=INK, fill_rule="evenodd"),
        path(ring(32, 36, 24.4, 22.1), fill="url(#case)", fill_rule="evenodd"),
        circle(32, 36, 21, fill="#061419", fill_opacity="0.1"),
    ]
    for i in range(12):
        ang = -90 + 30 * i
        inner = 15.5 if i % 3 == 0 else 17.5
        a = polar(32, 36, 21, ang)
        b = polar(32, 36, inner + 1.5, ang)
        body.append(path("M%s %s L%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1])), stroke=INK, stroke_width="3.2",
                         stroke_linecap="round"))
        body.append(path("M%s %s L%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1])), stroke=Pal.Cream,
                         stroke_width="1.6", stroke_linecap="round"))
    # the hands, from under the plate out toward the rim
    for ang, length in ((-90, 17.5), (-50, 17.5)):
        tip = polar(32, 36, length, ang)
        d = "M32 36 L%s %s" % (f(tip[0]), f(tip[1]))
        body.append(path(d, stroke=INK, stroke_width="4", stroke_linecap="round"))
        body.append(path(d, stroke=Pal.Alert if ang == -90 else Pal.Cream, stroke_width="2.2",
                         stroke_linecap="round"))
    body.append(rrect(16.5, 28, 31, 16, 5, fill="#061419", fill_opacity="0.74"))
    return doc(s, s, defs, body)


FILES = {
    "icon_move.svg": move,
    "icon_core_health.svg": core_health,
    "icon_settings.svg": settings,
    "icon_speed.svg": speed,
    "icon_cooldown_stopwatch.svg": cooldown_stopwatch,
}
