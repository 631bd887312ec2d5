"""Full-canvas backgrounds (360 by 720 units)."""

from svgkit import Pal, doc, el, lin, rad, rrect, path, mix, f, poly

W, H = 360, 720

# Board geometry shared with the game: 8 by 8 cells of 42 units from (12, 112).
BOARD_X, BOARD_Y, CELL = 12, 112, 42
LIGHT_SQUARE = "#c9d3bd"
DARK_SQUARE = "#2f5f66"
PARCHMENT = "#efe0bd"
PARCHMENT_SHADE = "#d9c399"


def _gold_frame(x, y, w, h, r, inset=5):
    """A double gold frame with small corner studs."""
    out = [
        rrect(x, y, w, h, r, fill="none", stroke=Pal.Gold, stroke_width="2"),
        rrect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, max(r - inset, 2), fill="none",
              stroke=Pal.Gold, stroke_width="1", stroke_opacity="0.55"),
    ]
    for cx, cy in ((x, y), (x + w, y), (x, y + h), (x + w, y + h)):
        out.append(path(poly([(cx, cy - 7), (cx + 7, cy), (cx, cy + 7), (cx - 7, cy)]),
                        fill=Pal.GoldOutline, stroke="#3a2a10", stroke_width="1"))
    return out


def tier_selection():
    defs = [
        lin("veil", 0, 0, 0, H, [(0, Pal.NightPanel, 0.30), (0.12, Pal.NightPanel, 0.62),
                                 (0.5, Pal.NightPanel, 0.72), (1, Pal.NightPanel, 0.88)]),
        rad("glow", 180, 300, 260, [(0, Pal.PanelTeal, 0.35), (1, Pal.PanelTeal, 0)]),
    ]
    body = [
        el("rect", x="0", y="0", width=W, height=H, fill="url(#veil)"),
        el("rect", x="0", y="0", width=W, height=H, fill="url(#glow)"),
    ]
    body += _gold_frame(8, 8, W - 16, H - 16, 10)
    # a thin rule under the title area
    body.append(path("M40 84 L320 84", stroke=Pal.Gold, stroke_width="1.5", stroke_opacity="0.7"))
    body.append(path(poly([(180, 79), (186, 84), (180, 89), (174, 84)]), fill=Pal.Gold))
    return doc(W, H, defs, body)


def briefing():
    defs = [
        lin("veil", 0, 0, 0, H, [(0, "#041019", 0.55), (0.25, "#041019", 0.78),
                                 (1, "#02070c", 0.92)]),
        rad("glow", 180, 420, 300, [(0, Pal.Teal, 0.10), (1, Pal.Teal, 0)]),
    ]
    body = [
        el("rect", x="0", y="0", width=W, height=H, fill="url(#veil)"),
        el("rect", x="0", y="0", width=W, height=H, fill="url(#glow)"),
    ]
    body += _gold_frame(8, 8, W - 16, H - 16, 10)
    # header band
    body.append(el("rect", x="14", y="150", width="332", height="2", fill=Pal.Gold, fill_opacity="0.6"))
    body.append(el("rect", x="14", y="612", width="332", height="2", fill=Pal.Gold, fill_opacity="0.6"))
    return doc(W, H, defs, body)


def gameplay():
    bx, by, c = BOARD_X, BOARD_Y, CELL
    size = 8 * c
    defs = [
        lin("ground", 0, 0, 0, H, [(0, "#0b2a33"), (0.45, "#0a2029"), (1, "#07141b")]),
        lin("parch", 0, 10, 0, 72, [(0, "#f6ead0"), (1, PARCHMENT_SHADE)]),
        lin("lower", 0, 478, 0, 655, [(0, "#f1e3c2"), (1, "#dcc69c")]),
        lin("strip", 0, 655, 0, 720, [(0, "#061016"), (1, "#03080c")]),
        lin("frame", bx, by - 8, bx, by + size + 8, [(0, "#ffe08a"), (0.5, Pal.Gold), (1, "#9a6a1c")]),
        rad("vign", 180, 280, 300, [(0, "#000000", 0), (0.75, "#000000", 0), (1, "#000000", 0.35)]),
    ]
    body = [
        el("rect", x="0", y="0", width=W, height=H, fill="url(#ground)"),
        el("rect", x="0", y="0", width=W, height=H, fill="url(#vign)"),
    ]
    # Top parchment bar where the HUD's dark text sits.
    body.append(rrect(8, 10, 344, 62, 8, fill="url(#parch)", stroke="#7a5a2a", stroke_width="1.5"))
    body.append(rrect(12, 14, 336, 54, 5, fill="none", stroke="#b08a4a", stroke_width="1",
                      stroke_opacity="0.7"))
    # Board frame: a dark mat, then a fine gold line just outside the cells.
    body.append(rrect(bx - 8, by - 8, size + 16, size + 16, 6, fill="#06141a", stroke="url(#frame)",
                      stroke_width="2"))
    body.append(el("rect", x=f(bx - 2), y=f(by - 2), width=f(size + 4), height=f(size + 4),
                   fill="none", stroke=Pal.Gold, stroke_width="1", stroke_opacity="0.8"))
    # The 64 cells: flat colour at the centre, a faint bevel at the edges.
    light_hi = mix(LIGHT_SQUARE, "#ffffff", 0.35)
    light_lo = mix(LIGHT_SQUARE, "#000000", 0.15)
    dark_hi = mix(DARK_SQUARE, "#ffffff", 0.12)
    dark_lo = mix(DARK_SQUARE, "#000000", 0.25)
    for r in range(8):
        for fi in range(8):
            x, y = bx + c * fi, by + c * r
            light = (fi + r) % 2 == 0
            fill = LIGHT_SQUARE if light else DARK_SQUARE
            hi = light_hi if light else dark_hi
            lo = light_lo if light else dark_lo
            body.append(el("rect", x=x, y=y, width=c, height=c, fill=fill))
            body.append(path("M%d %d L%d %d L%d %d L%d %d L%d %d L%d %d Z" % (
                x, y + c, x, y, x + c, y, x + c - 2, y + 2, x + 2, y + 2, x + 2, y + c - 2),
                fill=hi, fill_opacity="0.7"))
            body.append(path("M%d %d L%d %d L%d %d L%d %d L%d %d L%d %d Z" % (
                x + c, y, x + c, y + c, x, y + c, x + 2, y + c - 2, x + c - 2, y + c - 2, x + c - 2, y + 2),
                fill=lo, fill_opacity="0.7"))
    # Rank-0 gate marks above the board: three small chevrons at the entry files 0, 3 and 7.
    for fi in (0, 3, 7):
        cx = bx + c * fi + c / 2
        body.append(path(poly([(cx - 7, 92), (cx, 99), (cx + 7, 92), (cx + 7, 96), (cx, 103), (cx - 7, 96)]),
                         fill=Pal.Alert, fill_opacity="0.55"))
    # Light area under the board for the HUD.
    body.append(rrect(8, 478, 344, 177, 8, fill="url(#lower)", stroke="#7a5a2a", stroke_width="1.5"))
    body.append(rrect(12, 482, 336, 169, 5, fill="none", stroke="#b08a4a", stroke_width="1",
                      stroke_opacity="0.7"))
    # Darker strip at the foot.
    body.append(el("rect", x="0", y="655", width=W, height="65", fill="url(#strip)"))
    body.append(path("M24 660 L336 660", stroke=Pal.Gold, stroke_width="1", stroke_opacity="0.45"))
    for cx in (60, 120, 180, 240, 300):
        body.append(path(poly([(cx, 684), (cx + 5, 689), (cx, 694), (cx - 5, 689)]),
                         fill=Pal.Gold, fill_opacity="0.35"))
    return doc(W, H, defs, body)


FILES = {
    "bg_tier_selection.svg": tier_selection,
    "bg_briefing_hybrid.svg": briefing,
    "bg_gameplay_hybrid.svg": gameplay,
}
