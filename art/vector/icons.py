"""HUD icons (96 units unless noted)."""

import math

from svgkit import Pal, doc, el, lin, rad, path, circle, poly, polar, f, circle_path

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
    s = 64
    defs = [
        lin("case", 0, 6, 0, 62, [(0, "#ffe9a8"), (0.5, Pal.Gold), (1, "#8a5a14")]),
        rad("face", 30, 32, 24, [(0, "#12323b"), (1, "#061419")]),
    ]
    body = [
        el("rect", x="27", y="3", width="10", height="8", rx="2", fill="url(#case)", stroke=INK, stroke_width="2"),
        path("M46 12 L52 7 L56 12 L50 16 Z", fill="url(#case)", stroke=INK, stroke_width="2",
             stroke_linejoin="round"),
        circle(32, 36, 25, fill="url(#case)", stroke=INK, stroke_width="3"),
        circle(32, 36, 20, fill="url(#face)", stroke="#3a2a10", stroke_width="1.5"),
    ]
    # quarter ticks on the rim only, leaving the face plain for the digits
    for ang in (-90, 0, 90, 180):
        a = polar(32, 36, 20, ang)
        b = polar(32, 36, 16.5, ang)
        body.append(path("M%s %s L%s %s" % (f(a[0]), f(a[1]), f(b[0]), f(b[1])), stroke=Pal.Cream,
                         stroke_width="2", stroke_linecap="round"))
    return doc(s, s, defs, body)


FILES = {
    "icon_move.svg": move,
    "icon_core_health.svg": core_health,
    "icon_settings.svg": settings,
    "icon_speed.svg": speed,
    "icon_cooldown_stopwatch.svg": cooldown_stopwatch,
}
