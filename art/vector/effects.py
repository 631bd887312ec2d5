"""Board and strike effects."""

from svgkit import Pal, doc, el, lin, rad, rrect, path, circle, poly, polar, f, ring, arc_band, star

INK = "#1a0f08"


def destination_dot():
    s = 64
    defs = [rad("g", 32, 32, 31, [(0, "#fff6d0"), (0.32, Pal.GoldOutline), (0.55, Pal.Gold, 0.75),
                                  (1, Pal.Gold, 0)])]
    body = [circle(32, 32, 31, fill="url(#g)"), circle(32, 32, 12, fill="none", stroke="#7a4e0e",
                                                        stroke_width="2", stroke_opacity="0.6")]
    return doc(s, s, defs, body)


def action_charge():
    s = 96
    defs = [
        rad("glow", 48, 50, 46, [(0, Pal.Teal, 0.45), (0.6, Pal.Teal, 0.12), (1, Pal.Teal, 0)]),
        lin("left", 20, 20, 48, 80, [(0, "#fff4c8"), (1, Pal.Gold)]),
        lin("right", 76, 20, 48, 80, [(0, Pal.Gold), (1, "#9a5e10")]),
    ]
    top, left, right, bottom, mid_l, mid_r = (48, 8), (22, 40), (74, 40), (48, 90), (38, 40), (58, 40)
    body = [
        circle(48, 50, 46, fill="url(#glow)"),
        path(poly([top, left, bottom, right]), fill=INK, stroke=INK, stroke_width="6", stroke_linejoin="round"),
        path(poly([top, left, mid_l]), fill="#fff8dc"),
        path(poly([top, mid_l, mid_r]), fill="#ffe39a"),
        path(poly([top, mid_r, right]), fill=Pal.Gold),
        path(poly([left, mid_l, bottom]), fill="url(#left)"),
        path(poly([mid_l, mid_r, bottom]), fill="#f0b43c"),
        path(poly([mid_r, right, bottom]), fill="url(#right)"),
        path(poly([top, left, bottom, right]), fill="none", stroke=INK, stroke_width="3", stroke_linejoin="round"),
        path("M32 36 L44 18", stroke="#ffffff", stroke_width="3", stroke_linecap="round", stroke_opacity="0.8"),
    ]
    return doc(s, s, defs, body)


def guard_aura():
    s = 136
    c = 68
    defs = [rad("g", c, c, 66, [(0, Pal.Teal, 0), (0.62, Pal.Teal, 0.05), (0.8, Pal.Teal, 0.45),
                                (0.9, Pal.Teal, 0.75), (1, Pal.Teal, 0)])]
    body = [circle(c, c, 66, fill="url(#g)"),
            path(ring(c, c, 58, 54), fill=Pal.Teal, fill_opacity="0.85", fill_rule="evenodd"),
            path(ring(c, c, 64, 62.5), fill="#d8fffb", fill_opacity="0.5", fill_rule="evenodd")]
    # six shield studs around the ring
    for i in range(6):
        x, y = polar(c, c, 56, -90 + 60 * i)
        d = "M%s %s L%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
            f(x - 6), f(y - 6), f(x + 6), f(y - 6), f(x + 6), f(y), f(x + 6), f(y + 5), f(x), f(y + 8),
            f(x - 6), f(y + 5), f(x - 6), f(y), f(x - 6), f(y - 6))
        body.append(path(d, fill="#0e4a50", stroke=Pal.Teal, stroke_width="1.8"))
    return doc(s, s, defs, body)


def goal_aura():
    s = 92
    defs = [rad("g", 46, 46, 46, [(0, Pal.Sky, 0.85), (0.45, Pal.Sky, 0.5), (0.8, "#2a7fd4", 0.2),
                                  (1, "#2a7fd4", 0)])]
    body = [circle(46, 46, 46, fill="url(#g)"),
            path(ring(46, 46, 30, 27), fill="#dff6ff", fill_opacity="0.6", fill_rule="evenodd")]
    return doc(s, s, defs, body)


def move_trail():
    w, h = 360, 24
    defs = [lin("g", 0, 0, w, 0, [(0, "#fff6dc", 0), (0.6, "#fff0c0", 0.45), (0.92, "#fffbea", 0.95),
                                  (1, "#ffffff", 1)]),
            lin("core", 0, 0, w, 0, [(0, "#ffffff", 0), (0.7, "#ffffff", 0.5), (1, "#ffffff", 1)])]
    body = [
        path("M0 11 L336 2 Q358 2 358 12 Q358 22 336 22 L0 13 Z", fill="url(#g)"),
        path("M40 11.5 L340 8 Q352 8 352 12 Q352 16 340 16 L40 12.5 Z", fill="url(#core)"),
    ]
    return doc(w, h, defs, body)


def attack_beam():
    w, h = 360, 20
    defs = [
        lin("outer", 0, 0, 0, h, [(0, Pal.Alert, 0), (0.3, Pal.Alert, 0.7), (0.5, "#ff4a3a", 0.9),
                                  (0.7, Pal.Alert, 0.7), (1, Pal.Alert, 0)]),
        lin("fade", 0, 0, w, 0, [(0, "#ffffff", 0.6), (0.08, "#ffffff", 1), (0.92, "#ffffff", 1),
                                 (1, "#ffffff", 0.6)]),
    ]
    body = [
        rrect(0, 1, w, 18, 9, fill="url(#outer)"),
        rrect(4, 7.5, w - 8, 5, 2.5, fill="#ffe0d6", fill_opacity="0.95"),
        rrect(10, 9, w - 20, 2, 1, fill="#ffffff"),
    ]
    return doc(w, h, defs, body)


def selection_ring():
    s = 128
    c = 64
    defs = [lin("g", 0, 0, s, s, [(0, "#fff0b0"), (0.5, Pal.GoldOutline), (1, "#b07818")])]
    body = [
        path(ring(c, c, 60, 52), fill=INK, fill_opacity="0.55", fill_rule="evenodd"),
        path(ring(c, c, 59, 53), fill="url(#g)", fill_rule="evenodd"),
    ]
    # four notches cut into the ring and one bright rune mark: the turn is plain to see
    for i in range(4):
        a = 45 + 90 * i
        body.append(path(arc_band(c, c, 61, 51, a - 5, a + 5), fill="#0a1418", fill_opacity="0.9"))
    for i in range(12):
        if i % 3 == 0:
            continue
        a = 90 * (i // 3) + 30 * (i % 3) + 45
        x0, y0 = polar(c, c, 49, a)
        x1, y1 = polar(c, c, 44, a)
        body.append(path("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)), stroke=Pal.GoldOutline,
                         stroke_width="2.5", stroke_linecap="round"))
    # the rune: a small diamond riding outside the ring at the top
    body.append(path(poly([(64, 0.5), (69, 6), (64, 11.5), (59, 6)]), fill="#fff6cc", stroke=INK,
                     stroke_width="1.2"))
    return doc(s, s, defs, body)


def powered_aura():
    s = 64
    c = 32
    defs = [rad("g", c, c, 32, [(0, Pal.Sky, 0.45), (0.6, Pal.Sky, 0.2), (1, Pal.Sky, 0)])]
    body = [circle(c, c, 32, fill="url(#g)")]
    # three swirl arcs, brighter at their leading ends
    for i in range(3):
        a = 120 * i
        body.append(path(arc_band(c, c, 27, 22, a, a + 70), fill=Pal.Sky, fill_opacity="0.55"))
        body.append(path(arc_band(c, c, 28, 21, a + 58, a + 78), fill="#e6f8ff", fill_opacity="0.95"))
    body.append(path(ring(c, c, 12, 10), fill="#e6f8ff", fill_opacity="0.5", fill_rule="evenodd"))
    return doc(s, s, defs, body)


def impact_preview():
    s = 64
    defs = [rad("g", 32, 32, 40, [(0, "#ff5a44", 0.30), (0.7, "#ff3a30", 0.55), (1, "#ff3a30", 0.75)])]
    body = [
        rrect(2, 2, 60, 60, 8, fill="url(#g)", stroke="#ff8a70", stroke_width="3", stroke_opacity="0.95"),
        rrect(8, 8, 48, 48, 5, fill="none", stroke="#ffd0c4", stroke_width="1.5", stroke_opacity="0.6"),
    ]
    return doc(s, s, defs, body)


def impact_burst():
    s = 64
    defs = [rad("g", 32, 32, 30, [(0, "#ffffff"), (0.35, "#fff0a0"), (0.7, "#ff9a3c"), (1, "#e0402a")])]
    body = [
        path(star(32, 32, 31, 14, 10), fill="#e0402a", fill_opacity="0.55"),
        path(star(32, 32, 27, 12, 8, rot=-68), fill="url(#g)", stroke="#7a1a0e", stroke_width="1.8",
             stroke_linejoin="round"),
        circle(32, 32, 8, fill="#ffffff", fill_opacity="0.9"),
    ]
    return doc(s, s, defs, body)


def target_reticle():
    s = 64
    c = 32
    red = "#ff4a3a"
    body = [
        path(ring(c, c, 24, 19), fill=INK, fill_opacity="0.6", fill_rule="evenodd"),
        path(ring(c, c, 23, 20), fill=red, fill_rule="evenodd"),
        circle(c, c, 3, fill=red, stroke=INK, stroke_width="1.2"),
    ]
    for a in (0, 90, 180, 270):
        x0, y0 = polar(c, c, 31, a)
        x1, y1 = polar(c, c, 13, a)
        d = "M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1))
        body.append(path(d, stroke=INK, stroke_width="6", stroke_linecap="round"))
        body.append(path(d, stroke="#ffd6cc", stroke_width="3", stroke_linecap="round"))
    return doc(s, s, [], body)


FILES = {
    "fx_destination_dot.svg": destination_dot,
    "fx_action_charge.svg": action_charge,
    "fx_guard_aura.svg": guard_aura,
    "fx_goal_aura.svg": goal_aura,
    "fx_move_trail.svg": move_trail,
    "fx_attack_beam.svg": attack_beam,
    "fx_selection_ring.svg": selection_ring,
    "fx_powered_aura.svg": powered_aura,
    "fx_impact_preview.svg": impact_preview,
    "fx_impact_burst.svg": impact_burst,
    "fx_target_reticle.svg": target_reticle,
}
