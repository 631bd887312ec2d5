"""Panels, buttons, cards, overlays, gauges and the crest."""

import math

from svgkit import Pal, doc, el, lin, rad, rrect, path, circle, poly, polar, f, mix, group

INK = "#1a0f08"


def king_silhouette(cx, base, h):
    """A chess king, feet on `base`, `h` tall, as path data."""
    s = h / 100.0

    def P(x, y):
        return (cx + x * s, base - y * s)

    pts = [P(-30, 0), P(30, 0), P(30, 8), P(24, 12), P(22, 18), P(14, 22), P(12, 52),
           P(22, 56), P(24, 62), P(14, 66), P(20, 74), P(6, 80), P(4, 84), P(10, 84), P(10, 90),
           P(4, 90), P(4, 100), P(-4, 100), P(-4, 90), P(-10, 90), P(-10, 84), P(-4, 84),
           P(-6, 80), P(-20, 74), P(-14, 66), P(-24, 62), P(-22, 56), P(-12, 52), P(-14, 22),
           P(-22, 18), P(-24, 12), P(-30, 8)]
    return poly(pts)


def logo():
    w = 256
    defs = [
        lin("rim", 40, 20, 216, 240, [(0, "#ffe9a3"), (0.45, Pal.Gold), (1, "#8a5a14")]),
        lin("field", 60, 40, 200, 230, [(0, "#1a5c66"), (1, "#06222b")]),
        lin("ivory", 90, 60, 170, 220, [(0, "#fffaf0"), (0.6, "#f1e4c6"), (1, "#c9b48a")]),
        rad("halo", 128, 120, 90, [(0, Pal.Teal, 0.35), (1, Pal.Teal, 0)]),
        lin("crown", 80, 4, 176, 60, [(0, "#fff0b8"), (0.5, Pal.GoldOutline), (1, "#a56d12")]),
    ]
    shield = "M128 40 L214 62 L212 132 C208 190 172 222 128 246 C84 222 48 190 44 132 L42 62 Z"
    inner = "M128 52 L202 71 L200 132 C196 182 166 210 128 232 C90 210 60 182 56 132 L54 71 Z"
    body = [
        path(shield, fill="url(#rim)", stroke=INK, stroke_width="5", stroke_linejoin="round"),
        path(inner, fill="url(#field)", stroke="#0b1c20", stroke_width="2"),
        circle(128, 140, 78, fill="url(#halo)"),
        # a chequered band across the shield
    ]
    for i in range(4):
        x = 86 + i * 21
        body.append(el("rect", x=x, y="196", width="21", height="12", fill=Pal.Gold if i % 2 == 0 else "#0a2a30",
                       fill_opacity="0.9"))
    body.append(path(king_silhouette(128, 206, 140), fill="url(#ivory)", stroke=INK, stroke_width="5",
                     stroke_linejoin="round"))
    # a crown above the shield
    crown = poly([(78, 52), (84, 18), (104, 38), (128, 6), (152, 38), (172, 18), (178, 52)])
    body.append(path(crown, fill="url(#crown)", stroke=INK, stroke_width="4.5", stroke_linejoin="round"))
    for x, y in ((84, 18), (128, 6), (172, 18)):
        body.append(circle(x, y, 6, fill=Pal.GoldOutline, stroke=INK, stroke_width="3"))
    body.append(circle(128, 38, 6, fill=Pal.Alert, stroke=INK, stroke_width="2.5"))
    return doc(w, w, defs, body)


def tier_card():
    s = 88
    defs = [
        # A mid-light tile: cream digits read on the dimmed open cards, the dark
        # digit on the bright selected one.
        lin("face", 0, 0, 0, s, [(0, "#9ad6cc"), (0.5, "#64aca4"), (1, "#3f857e")]),
        lin("hi", 0, 0, s, s, [(0, "#ffffff", 0.35), (0.5, "#ffffff", 0)]),
    ]
    body = [
        rrect(1, 1, s - 2, s - 2, 8, fill="#06171d", stroke=INK, stroke_width="2"),
        rrect(4, 4, s - 8, s - 8, 6, fill="url(#face)"),
        # bevel: light top and left, shade bottom and right
        path("M6 84 L6 10 Q6 6 10 6 L78 6 L72 12 L12 12 L12 78 Z", fill="#ffffff", fill_opacity="0.18"),
        path("M82 6 L82 78 Q82 82 78 82 L6 82 L12 76 L76 76 L76 12 Z", fill="#000000", fill_opacity="0.30"),
        rrect(12, 12, 64, 64, 4, fill="none", stroke=Pal.Teal, stroke_width="1", stroke_opacity="0.35"),
    ]
    return doc(s, s, defs, body)


def briefing_panel():
    w, h = 304, 350
    defs = [lin("fill", 0, 0, 0, h, [(0, Pal.CardFillLit, 0.88), (0.3, Pal.NightPanel, 0.86),
                                     (1, Pal.NightPanel, 0.92)])]
    body = [
        rrect(1, 1, w - 2, h - 2, 10, fill="url(#fill)", stroke=Pal.Gold, stroke_width="1.5"),
        rrect(5, 5, w - 10, h - 10, 7, fill="none", stroke=Pal.Gold, stroke_width="0.75", stroke_opacity="0.4"),
    ]
    return doc(w, h, defs, body)


def route_arrow():
    s = 32
    defs = [lin("g", 0, 0, 0, s, [(0, "#fff0b0"), (1, Pal.Gold)])]
    body = [path("M6 4 L29 16 L6 28 L11 16 Z", fill="url(#g)", stroke=INK, stroke_width="2",
                 stroke_linejoin="round")]
    return doc(s, s, defs, body)


def _button(w, h, rim, rim_dark, fill_top, fill_bottom):
    defs = [
        lin("fill", 0, 0, 0, h, [(0, fill_top), (1, fill_bottom)]),
        lin("rim", 0, 0, 0, h, [(0, mix(rim, "#ffffff", 0.35)), (0.5, rim), (1, rim_dark)]),
        lin("gloss", 0, 3, 0, h / 2, [(0, "#ffffff", 0.18), (1, "#ffffff", 0)]),
    ]
    body = [
        rrect(1, 1, w - 2, h - 2, 10, fill=INK),
        rrect(2.5, 2.5, w - 5, h - 5, 9, fill="url(#fill)", stroke="url(#rim)", stroke_width="2.5"),
        rrect(6, 5, w - 12, h / 2 - 5, 6, fill="url(#gloss)"),
        rrect(6.5, 6.5, w - 13, h - 13, 6, fill="none", stroke=rim, stroke_width="0.75", stroke_opacity="0.45"),
    ]
    return doc(w, h, defs, body)


def primary_button():
    return _button(304, 50, Pal.Gold, "#8a5a14", "#143842", "#061820")


def secondary_button():
    return _button(104, 50, Pal.Teal, "#1d7d78", Pal.PanelTeal, "#04141b")


def command_confirm():
    w, h = 334, 96
    defs = [
        lin("fill", 0, 0, 0, h, [(0, "#173540"), (0.5, "#0b1f27"), (1, "#06121a")]),
        lin("rim", 0, 0, 0, h, [(0, "#ffe7a0"), (0.5, Pal.Gold), (1, "#8a5a14")]),
    ]
    body = [
        rrect(1, 1, w - 2, h - 2, 12, fill=INK, fill_opacity="0.9"),
        rrect(3, 3, w - 6, h - 6, 10, fill="url(#fill)", stroke="url(#rim)", stroke_width="2.5"),
        rrect(8, 8, w - 16, h - 16, 7, fill="none", stroke=Pal.Gold, stroke_width="0.8", stroke_opacity="0.45"),
    ]
    # crossed-sword plaques at both ends, clear of the text in the middle
    for cx in (38, w - 38):
        body.append(circle(cx, h / 2, 22, fill="#0a1a20", stroke=Pal.Gold, stroke_width="1.5"))
        for ang in (45, 135):
            a = math.radians(ang)
            dx, dy = math.cos(a) * 15, math.sin(a) * 15
            body.append(path("M%s %s L%s %s" % (f(cx - dx), f(h / 2 - dy), f(cx + dx), f(h / 2 + dy)),
                             stroke=Pal.Cream, stroke_width="3.5", stroke_linecap="round"))
        body.append(circle(cx, h / 2, 4, fill=Pal.GoldOutline, stroke=INK, stroke_width="1"))
    return doc(w, h, defs, body)


def _sword(cx, cy, s):
    """A sword pointing up, centred at (cx, cy), about 72*s tall."""
    def P(x, y):
        return (cx + x * s, cy + y * s)
    blade = poly([P(0, -36), P(6, -26), P(6, 14), P(-6, 14), P(-6, -26)])
    guard = poly([P(-20, 14), P(20, 14), P(20, 20), P(-20, 20)])
    grip = poly([P(-3.5, 20), P(3.5, 20), P(3.5, 32), P(-3.5, 32)])
    return [
        path(blade, fill="#e8f2f4", stroke=INK, stroke_width="2.5", stroke_linejoin="round"),
        path("M%s %s L%s %s" % (f(P(0, -30)[0]), f(P(0, -30)[1]), f(P(0, 12)[0]), f(P(0, 12)[1])),
             stroke="#9fb6bc", stroke_width="1.5"),
        path(guard, fill=Pal.Gold, stroke=INK, stroke_width="2.5", stroke_linejoin="round"),
        path(grip, fill="#6b3d1e", stroke=INK, stroke_width="2"),
        circle(P(0, 36)[0], P(0, 36)[1], 5 * s, fill=Pal.Gold, stroke=INK, stroke_width="2"),
    ]


def _bow(cx, cy, s):
    def P(x, y):
        return (cx + x * s, cy + y * s)
    top, bot = P(-6, -34), P(-6, 34)
    bow = "M%s %s Q%s %s %s %s" % (f(top[0]), f(top[1]), f(P(34, 0)[0]), f(P(34, 0)[1]), f(bot[0]), f(bot[1]))
    return [
        path(bow, fill="none", stroke=INK, stroke_width="8", stroke_linecap="round"),
        path(bow, fill="none", stroke="#c98a3a", stroke_width="4.5", stroke_linecap="round"),
        path("M%s %s L%s %s" % (f(top[0]), f(top[1]), f(bot[0]), f(bot[1])), stroke=Pal.Cream, stroke_width="1.5"),
        # arrow across, pointing right
        path("M%s %s L%s %s" % (f(P(-26, 0)[0]), f(P(-26, 0)[1]), f(P(26, 0)[0]), f(P(26, 0)[1])),
             stroke=INK, stroke_width="5", stroke_linecap="round"),
        path("M%s %s L%s %s" % (f(P(-26, 0)[0]), f(P(-26, 0)[1]), f(P(24, 0)[0]), f(P(24, 0)[1])),
             stroke=Pal.Cream, stroke_width="2.5"),
        path(poly([P(36, 0), P(24, -7), P(24, 7)]), fill=Pal.Sky, stroke=INK, stroke_width="2",
             stroke_linejoin="round"),
        path(poly([P(-28, 0), P(-34, -6), P(-22, -6), P(-18, 0), P(-22, 6), P(-34, 6)]), fill=Pal.Alert,
             stroke=INK, stroke_width="1.5"),
    ]


def _tower(cx, cy, s):
    def P(x, y):
        return (cx + x * s, cy + y * s)
    pts = [P(-22, 34), P(22, 34), P(22, 28), P(16, 24), P(14, -14), P(20, -18), P(20, -34),
           P(12, -34), P(12, -27), P(5, -27), P(5, -34), P(-5, -34), P(-5, -27), P(-12, -27),
           P(-12, -34), P(-20, -34), P(-20, -18), P(-14, -14), P(-16, 24), P(-22, 28)]
    door = "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (
        f(P(-6, 24)[0]), f(P(-6, 24)[1]), f(P(-6, 8)[0]), f(P(-6, 8)[1]), f(6 * s), f(6 * s),
        f(P(6, 8)[0]), f(P(6, 8)[1]), f(P(6, 24)[0]), f(P(6, 24)[1]))
    return [
        path(poly(pts), fill="#d8cdb4", stroke=INK, stroke_width="2.5", stroke_linejoin="round"),
        path(poly([P(-14, -14), P(14, -14), P(14, -10), P(-14, -10)]), fill="#a8977a"),
        path(door, fill="#2a1a10"),
    ]


def gambit_overlay():
    w, h = 348, 224
    defs = [
        lin("parch", 0, 0, 0, 50, [(0, "#f8ecd2"), (1, "#dcc597")]),
        lin("card", 0, 52, 0, 216, [(0, "#18414c"), (1, "#07161d")]),
        lin("body", 0, 0, 0, h, [(0, "#0b1d24", 0.94), (1, "#050d12", 0.96)]),
        rad("cglow", 0.5, 0.35, 0.6, [(0, Pal.Teal, 0.22), (1, Pal.Teal, 0)], user=False),
    ]
    body = [
        rrect(1, 1, w - 2, h - 2, 12, fill="url(#body)", stroke=Pal.Gold, stroke_width="2"),
        rrect(6, 4, w - 12, 44, 8, fill="url(#parch)", stroke="#7a5a2a", stroke_width="1.5"),
    ]
    icons = (_sword, _bow, _tower)
    accents = (Pal.Alert, Pal.Sky, Pal.Teal)
    for i in range(3):
        x = 12 + 114 * i
        body.append(rrect(x, 54, 100, 162, 9, fill="url(#card)", stroke=accents[i], stroke_width="1.5"))
        body.append(rrect(x + 3, 57, 94, 156, 7, fill="url(#cglow)"))
        body.append(circle(x + 50, 96, 34, fill="#04121a", stroke=Pal.Gold, stroke_width="1.2",
                           stroke_opacity="0.7"))
        body += icons[i](x + 50, 96, 0.8)
        # divider between the number and the label
        body.append(path("M%d 170 L%d 170" % (x + 20, x + 80), stroke=Pal.Gold, stroke_width="1",
                         stroke_opacity="0.5"))
    return doc(w, h, defs, body)


def _laurel(cx, cy, side, r=30.0):
    """Half a gold laurel wreath: a "(" (side -1) or ")" (side +1) of leaves
    around (cx, cy), tips pointing up."""
    out = []
    a0, a1 = (115, 245) if side < 0 else (-65, 65)
    p0, p1 = polar(cx, cy, r, a0), polar(cx, cy, r, a1)
    start, end = (p1, p0) if side < 0 else (p1, p0)
    stem = "M%s %s A%s %s 0 0 0 %s %s" % (f(start[0]), f(start[1]), f(r), f(r), f(end[0]), f(end[1]))
    out.append(path(stem, fill="none", stroke=INK, stroke_width="4", stroke_linecap="round"))
    out.append(path(stem, fill="none", stroke="#b8862a", stroke_width="2", stroke_linecap="round"))
    n = 7
    for i in range(n):
        t = (i + 0.5) / n
        a = a1 + (a0 - a1) * t if side < 0 else a0 + (a1 - a0) * t
        # leaves climb the arc; each pair leans along the direction of growth (upward)
        for k, off in ((0, 3.5), (1, -3.5)):
            x, y = polar(cx, cy, r + off, a)
            tang = a + (90 if side > 0 else -90)
            lean = tang + (25 if k == 0 else -25) * (-side)
            out.append(el("ellipse", cx=f(x), cy=f(y), rx="6.5", ry="2.8", fill=Pal.Gold, stroke=INK,
                          stroke_width="1.2", transform="rotate(%s %s %s)" % (f(lean), f(x), f(y))))
    tip = polar(cx, cy, r, a1 if side < 0 else a0)
    out.append(circle(tip[0], tip[1], 3, fill=Pal.GoldOutline, stroke=INK, stroke_width="1.2"))
    return out


def _result_card(top, bottom, rim, emblem):
    w, h = 334, 212
    defs = [
        lin("fill", 0, 0, 0, h, [(0, top), (1, bottom)]),
        lin("rim", 0, 0, 0, h, [(0, mix(rim, "#ffffff", 0.4)), (0.5, rim), (1, mix(rim, "#000000", 0.4))]),
        rad("shine", 167, 40, 170, [(0, "#ffffff", 0.16), (1, "#ffffff", 0)]),
    ]
    body = [
        rrect(1, 1, w - 2, h - 2, 14, fill=INK, fill_opacity="0.9"),
        rrect(3, 3, w - 6, h - 6, 12, fill="url(#fill)", stroke="url(#rim)", stroke_width="3"),
        rrect(3, 3, w - 6, h - 6, 12, fill="url(#shine)"),
        rrect(9, 9, w - 18, h - 18, 8, fill="none", stroke=rim, stroke_width="1", stroke_opacity="0.5"),
        # a darker band behind the stat row
        rrect(22, 88, w - 44, 56, 6, fill="#000000", fill_opacity="0.22"),
    ]
    body += emblem(w, h)
    return doc(w, h, defs, body)


def victory_overlay():
    def emblem(w, h):
        out = []
        out += _laurel(70, 56, -1)
        out += _laurel(w - 70, 56, 1)
        return out
    return _result_card("#1c6b6c", "#0a2a31", Pal.Gold, emblem)


def _broken_crown(cx, cy, s):
    def P(x, y):
        return (cx + x * s, cy + y * s)
    left = poly([P(-22, 14), P(-24, -12), P(-13, -2), P(-6, -18), P(-1, -6), P(-5, 2), P(0, 8), P(-3, 14)])
    right = poly([P(3, 16), P(6, 9), P(2, 3), P(6, -5), P(9, -16), P(14, -1), P(25, -10), P(23, 16)])
    return [
        path(left, fill=Pal.Gold, stroke=INK, stroke_width="2.5", stroke_linejoin="round",
             transform="rotate(-12 %s %s)" % (f(cx), f(cy))),
        path(right, fill=Pal.Gold, stroke=INK, stroke_width="2.5", stroke_linejoin="round",
             transform="rotate(14 %s %s)" % (f(cx), f(cy))),
        circle(P(-24, -12)[0] - 2 * s, P(-24, -12)[1] + 3 * s, 3 * s, fill=Pal.GoldOutline, stroke=INK,
               stroke_width="1.5"),
        circle(P(26, -10)[0] + 4 * s, P(26, -10)[1] + 6 * s, 3 * s, fill=Pal.GoldOutline, stroke=INK,
               stroke_width="1.5"),
    ]


def defeat_overlay():
    def emblem(w, h):
        return _broken_crown(46, 56, 1.1) + _broken_crown(w - 46, 56, 1.1)
    return _result_card("#7d1c3c", "#2a0714", "#e59a7a", emblem)


def _bar(name, fill_defs, fill_ref, track=False):
    w, h = 64, 8
    body = [rrect(0.5, 0.5, w - 1, h - 1, 3.5, fill=INK)]
    if track:
        body.append(rrect(1.5, 1.5, w - 3, h - 3, 2.5, fill="url(#t)"))
    else:
        body.append(rrect(1.5, 1.5, w - 3, h - 3, 2.5, fill=fill_ref))
        body.append(rrect(2.5, 1.8, w - 5, 2.2, 1.1, fill="#ffffff", fill_opacity="0.35"))
    return doc(w, h, fill_defs, body)


def bar_track():
    return _bar("track", [lin("t", 0, 0, 0, 8, [(0, "#050b0e"), (1, "#1b2e35")])], None, track=True)


def bar_health():
    return _bar("health", [lin("g", 0, 0, 64, 0, [(0, Pal.Mint), (1, "#35c46a")])], "url(#g)")


def bar_cooldown():
    return _bar("cooldown", [lin("g", 0, 0, 64, 0, [(0, "#ffe49a"), (1, Pal.Gold)])], "url(#g)")


def bar_energy():
    return _bar("energy", [lin("g", 0, 0, 64, 0, [(0, "#bdeeff"), (1, Pal.Sky)])], "url(#g)")


FILES = {
    "logo_brevanth.svg": logo,
    "ui_tier_card.svg": tier_card,
    "ui_briefing_panel.svg": briefing_panel,
    "ui_route_arrow.svg": route_arrow,
    "ui_primary_button.svg": primary_button,
    "ui_secondary_button.svg": secondary_button,
    "ui_command_confirm.svg": command_confirm,
    "ui_gambit_overlay.svg": gambit_overlay,
    "ui_victory_overlay.svg": victory_overlay,
    "ui_defeat_overlay.svg": defeat_overlay,
    "ui_bar_track.svg": bar_track,
    "ui_bar_health.svg": bar_health,
    "ui_bar_cooldown.svg": bar_cooldown,
    "ui_bar_energy.svg": bar_energy,
}
