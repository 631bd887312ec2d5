"""The six creeps. Each differs by silhouette first, colour second:
scamp (small round coral imp), runner (tall lean blue pilgrim mid-stride),
brute (wide olive ogre with a club), shield (steel soldier behind a big
shield), wisp (floating violet flame, no feet), boss (crowned crimson
warlord, twice the bulk)."""

from common import common_defs, shadow, part, line, limb, ellipse, master, material, INK


def _eyes(cx, cy, dx, r, iris="#ffe14a", pupil=INK):
    out = []
    for sx in (-1, 1):
        out.append(ellipse(cx + sx * dx, cy, r, r * 1.1, iris, width=1.8))
        out.append(ellipse(cx + sx * dx + 0.6, cy + 0.6, r * 0.45, r * 0.55, pupil, stroke=False))
        out.append(ellipse(cx + sx * dx - r * 0.35, cy - r * 0.4, r * 0.22, r * 0.22, "#ffffff", stroke=False))
    return out


def scamp():
    defs = common_defs() + [material("coral", "#ffb49a", "#f0694e", "#a8321f"),
                            material("horn", "#fff0d8", "#e8c9a0", "#8a6a48")]
    body = [
        shadow(50, 93, 20, 4),
        # tail
        line("M62 80 Q80 80 78 64 Q77 56 84 52", INK, 6.5),
        line("M62 80 Q80 80 78 64 Q77 56 84 52", "#e05a40", 3.2),
        part("M84 46 L90 54 L81 56 Z", "url(#coral)", 2),
        # legs and feet
        limb("M43 78 L41 89", "#d9553c", 6),
        limb("M57 78 L59 89", "#d9553c", 6),
        ellipse(39, 91, 6, 3.2, "#a8321f", width=2.2),
        ellipse(61, 91, 6, 3.2, "#a8321f", width=2.2),
        # body
        ellipse(50, 73, 15, 12, "url(#coral)"),
        # arms up, claws out
        limb("M37 70 Q27 66 25 56", "#e8634a", 5.5),
        limb("M63 70 Q73 66 75 56", "#e8634a", 5.5),
        part("M21 55 L24 48 L27 55 L30 50 L29 58 L22 59 Z", "url(#horn)", 1.8),
        part("M79 55 L76 48 L73 55 L70 50 L71 58 L78 59 Z", "url(#horn)", 1.8),
        # ears
        part("M33 44 L13 34 L32 54 Z", "url(#coral)", 2.6),
        part("M67 44 L87 34 L68 54 Z", "url(#coral)", 2.6),
        # head
        ellipse(50, 46, 20, 18, "url(#coral)"),
        # horns
        part("M38 32 L33 17 L45 29 Z", "url(#horn)", 2.4),
        part("M62 32 L67 17 L55 29 Z", "url(#horn)", 2.4),
    ]
    body += _eyes(50, 43, 8, 5.2)
    body += [
        part("M40 54 Q50 62 60 54 Q50 57 40 54 Z", "#5a140a", 2),
        part("M44 55.5 L46 58.5 L48 56.3 Z", "#ffffff", 0.8),
        part("M52 56.3 L54 58.5 L56 55.5 Z", "#ffffff", 0.8),
        '<ellipse cx="42" cy="36" rx="7" ry="5" fill="url(#sheen)"/>',
    ]
    return master(defs, body)


def runner():
    defs = common_defs() + [material("cloak", "#c4ecff", "#4fb8f0", "#1c5b95"),
                            material("skin", "#e8f6ff", "#a9d7ee", "#5d8fb0")]
    body = [
        shadow(50, 93, 22, 3.6),
        # speed streaks behind (left)
        line("M6 44 L22 44", "#9fe0ff", 2.4, 0.9),
        line("M3 54 L20 54", "#9fe0ff", 2.4, 0.7),
        line("M8 64 L22 64", "#9fe0ff", 2.4, 0.5),
        # legs in a long stride
        limb("M48 62 L36 76 L26 90", "#245f90", 5),
        limb("M53 62 L64 76 L74 86", "#2a6aa0", 5),
        part("M20 88 L30 87 L31 93 L19 93 Z", "#173a5a", 2),
        part("M70 83 L80 84 L79 90 L69 89 Z", "#173a5a", 2),
        # scarf trailing back
        part("M44 30 Q30 28 18 34 Q28 36 22 42 Q34 38 46 36 Z", "#ffd36a", 2.2),
        # lean body under a long cloak
        part("M42 28 Q56 26 60 40 L62 64 Q52 68 44 64 L40 44 Q38 34 42 28 Z", "url(#cloak)"),
        # arms pumping
        limb("M44 38 L34 48 L30 56", "#2a6aa0", 4.2),
        limb("M58 38 L66 46 L74 42", "#2a6aa0", 4.2),
        # pointed hood
        part("M38 30 Q36 14 52 6 Q50 14 62 18 Q66 28 58 34 Q48 38 38 30 Z", "url(#cloak)"),
        part("M43 27 Q44 18 52 17 Q59 19 58 27 Q51 33 43 27 Z", "#0e2a44", 2),
    ]
    body += [
        ellipse(48, 24, 2.2, 1.6, "#e8fbff", stroke=False),
        ellipse(55, 24, 2.2, 1.6, "#e8fbff", stroke=False),
        '<ellipse cx="46" cy="14" rx="5" ry="4" fill="url(#sheen)"/>',
        '<ellipse cx="46" cy="40" rx="4" ry="9" fill="url(#sheen)"/>',
    ]
    return master(defs, body)


def brute():
    defs = common_defs() + [material("hide", "#cfe08a", "#8da53c", "#4a5e18"),
                            material("wood", "#d8a26a", "#9a5e2c", "#5a3012"),
                            material("leather", "#a87a52", "#6e4a2a", "#3a2412")]
    body = [
        shadow(50, 93, 32, 4.6),
        # thick legs
        part("M30 74 L28 90 L42 90 L44 74 Z", "url(#hide)", 3),
        part("M56 74 L58 90 L72 90 L70 74 Z", "url(#hide)", 3),
        part("M25 88 L44 88 L45 94 L24 94 Z", "url(#leather)", 2.4),
        part("M56 88 L75 88 L76 94 L55 94 Z", "url(#leather)", 2.4),
        # club raised over the right shoulder
        part("M72 62 L84 22 Q86 12 94 14 Q99 18 96 28 L80 66 Z", "url(#wood)", 3),
        ellipse(92, 18, 2.2, 2.2, "#e8e0d0", width=1.4),
        ellipse(88, 30, 2.2, 2.2, "#e8e0d0", width=1.4),
        # huge hunched torso
        part("M18 56 Q16 32 38 28 L62 28 Q84 32 82 56 Q80 78 50 80 Q20 78 18 56 Z", "url(#hide)"),
        part("M26 66 Q50 74 74 66 L74 76 Q50 84 26 76 Z", "url(#leather)", 2.6),
        # arms
        limb("M24 44 Q12 56 18 70", "#7f9636", 10),
        limb("M76 44 Q84 54 78 62", "#7f9636", 10),
        ellipse(19, 72, 6.5, 6, "url(#hide)", width=2.6),
        ellipse(77, 63, 6.5, 6, "url(#hide)", width=2.6),
        # small head sunk between the shoulders
        part("M38 36 Q36 18 50 17 Q64 18 62 36 Q56 42 50 42 Q44 42 38 36 Z", "url(#hide)"),
        line("M40 25 L47 28", INK, 2.6),
        line("M60 25 L53 28", INK, 2.6),
        ellipse(44, 30, 2.4, 2.4, "#ff5a3a", width=1.2),
        ellipse(56, 30, 2.4, 2.4, "#ff5a3a", width=1.2),
        part("M43 36 L45 40 L47 36 Z", "#fff6e0", 1),
        part("M53 36 L55 40 L57 36 Z", "#fff6e0", 1),
        '<ellipse cx="34" cy="40" rx="9" ry="7" fill="url(#sheen)"/>',
    ]
    return master(defs, body)


def shield():
    defs = common_defs() + [material("steel", "#f4fbff", "#a9bccb", "#4a5e70"),
                            material("coral", "#ffb49a", "#f0694e", "#a8321f")]
    kite = "M24 36 Q50 28 76 36 L74 66 Q68 82 50 90 Q32 82 26 66 Z"
    body = [
        shadow(50, 93, 26, 4.2),
        # feet peeking under the shield
        part("M30 86 L40 86 L41 93 L28 93 Z", "#3a4652", 2.2),
        part("M60 86 L70 86 L72 93 L59 93 Z", "#3a4652", 2.2),
        # spear behind
        line("M78 92 L80 8", INK, 5.6),
        line("M78 92 L80 8", "#8a5a2c", 2.6),
        part("M80 2 L85 12 L80 16 L75 12 Z", "url(#steel)", 2),
        # helmet with a coral crest
        part("M36 36 Q34 16 50 14 Q66 16 64 36 Z", "url(#steel)"),
        part("M44 16 Q50 2 58 10 Q54 12 56 16 Z", "url(#coral)", 2.2),
        part("M40 24 L60 24 L60 30 L40 30 Z", "#1c2630", 2),
        ellipse(45, 27, 1.8, 1.4, "#ffd04a", stroke=False),
        ellipse(55, 27, 1.8, 1.4, "#ffd04a", stroke=False),
        # the big shield
        part(kite, "url(#steel)", 3.8),
        part("M30 40 Q50 34 70 40 L69 64 Q64 76 50 83 Q36 76 31 64 Z", "none", 1.6,
             ' stroke-opacity="0.5"'),
        part("M50 38 L66 54 L50 70 L34 54 Z", "url(#coral)", 2.6),
        ellipse(50, 54, 4, 4, "url(#gold)", width=1.8),
        '<ellipse cx="38" cy="44" rx="8" ry="6" fill="url(#sheen)"/>',
    ]
    return master(defs, body)


def wisp():
    defs = common_defs() + [
        '<radialGradient id="flame" cx="46" cy="44" r="40" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#ffffff"/><stop offset="0.35" stop-color="#e6d0ff"/>'
        '<stop offset="0.75" stop-color="#a070f0"/><stop offset="1" stop-color="#5a2aa8"/></radialGradient>',
    ]
    flame = ("M50 10 C60 22 74 30 72 50 C71 62 66 68 64 74 Q66 82 72 88 Q60 86 56 80 Q54 88 48 92 "
             "Q46 84 42 80 Q36 86 28 86 Q34 78 32 70 C26 62 26 48 32 38 C36 30 40 30 42 22 "
             "C46 26 48 20 50 10 Z")
    body = [
        # a cool glow on the ground instead of a shadow: it floats
        '<ellipse cx="50" cy="94" rx="18" ry="3" fill="#a070f0" fill-opacity="0.45" filter="url(#soft)"/>',
        '<path d="%s" fill="#b98cff" fill-opacity="0.55" filter="url(#glow)"/>' % flame,
        part(flame, "url(#flame)", 3.2),
        # hollow eyes and a small mouth
        part("M39 46 Q43 40 47 46 Q43 52 39 46 Z", "#2a0a5a", 1.6),
        part("M53 46 Q57 40 61 46 Q57 52 53 46 Z", "#2a0a5a", 1.6),
        ellipse(44, 45, 1.4, 1.4, "#ffffff", stroke=False),
        ellipse(58, 45, 1.4, 1.4, "#ffffff", stroke=False),
        part("M46 58 Q50 63 54 58 Q50 60 46 58 Z", "#2a0a5a", 1.4),
        # drifting sparks
        ellipse(78, 28, 2.4, 2.4, "#e6d0ff", width=1.2),
        ellipse(22, 34, 1.8, 1.8, "#e6d0ff", width=1.2),
    ]
    return master(defs, body)


def boss():
    defs = common_defs() + [material("armour", "#ff8a8a", "#b01e3a", "#4a0818"),
                            material("iron", "#c8ccd4", "#5a6270", "#22262e"),
                            material("cape", "#6a1a30", "#3a0a18", "#1a0208")]
    body = [
        shadow(50, 93, 34, 4.8, 0.55),
        # cape behind
        part("M22 38 L10 90 L90 90 L78 38 Z", "url(#cape)", 3),
        # armoured legs
        part("M32 70 L30 90 L45 90 L46 70 Z", "url(#iron)", 3),
        part("M54 70 L55 90 L70 90 L68 70 Z", "url(#iron)", 3),
        part("M26 87 L46 87 L47 94 L25 94 Z", "#2a1010", 2.4),
        part("M54 87 L74 87 L75 94 L53 94 Z", "#2a1010", 2.4),
        # siege hammer held across
        line("M14 86 L84 30", INK, 8),
        line("M14 86 L84 30", "#7a4a22", 4.4),
        part("M74 18 L96 34 L88 44 L66 28 Z", "url(#iron)", 3),
        part("M72 26 L90 40", "none", 2),
        # massive breastplate and pauldrons
        part("M24 44 Q22 32 36 30 L64 30 Q78 32 76 44 L72 72 Q50 80 28 72 Z", "url(#armour)"),
        part("M36 40 L64 40 L60 60 L50 66 L40 60 Z", "url(#gold)", 2.4),
        ellipse(50, 50, 5, 5, "#ff3030", width=2),
        part("M12 40 Q14 26 30 28 Q34 38 28 46 Q20 48 12 40 Z", "url(#iron)", 3),
        part("M88 40 Q86 26 70 28 Q66 38 72 46 Q80 48 88 40 Z", "url(#iron)", 3),
        # horned helm
        part("M36 14 Q20 8 18 -2 Q28 6 38 8 Z", "url(#gold)", 2.2, ' transform="translate(0 10)"'),
        part("M64 14 Q80 8 82 -2 Q72 6 62 8 Z", "url(#gold)", 2.2, ' transform="translate(0 10)"'),
        part("M36 32 Q34 14 50 12 Q66 14 64 32 Q56 36 50 36 Q44 36 36 32 Z", "url(#iron)"),
        part("M40 22 L48 25 L48 28 L40 26 Z", "#ffcf3a", 1.2),
        part("M60 22 L52 25 L52 28 L60 26 Z", "#ffcf3a", 1.2),
        line("M50 14 L50 32", "#22262e", 2),
        # the crown
        part("M36 14 L34 2 L41 8 L45 -1 L50 7 L55 -1 L59 8 L66 2 L64 14 Z", "url(#gold)", 2.6,
             ' transform="translate(0 1.5)"'),
        ellipse(50, 11, 2, 2, "#ff3030", width=1.2),
        '<ellipse cx="38" cy="40" rx="8" ry="6" fill="url(#sheen)"/>',
    ]
    return master(defs, body)


MASTERS = {
    "creep_scamp": (scamp, 64),
    "creep_runner": (runner, 64),
    "creep_brute": (brute, 64),
    "creep_shield": (shield, 64),
    "creep_wisp": (wisp, 64),
    "creep_boss_gambit": (boss, 112),
}
