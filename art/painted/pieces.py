"""The six chess pieces: ivory and gold, feet at 94 per cent."""

from common import common_defs, shadow, part, line, ellipse, master

PLINTH = "M19 94 L81 94 L81 88 Q81 81 73 81 L27 81 Q19 81 19 88 Z"
PLINTH_BAND = "M25 86 L75 86"


def _base():
    return [shadow(), part(PLINTH, "url(#gold)"), line(PLINTH_BAND, "#fff2b8", 1.6, 0.8)]


def _sheen(cx, cy, rx, ry):
    return '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="url(#sheen)"/>' % (cx, cy, rx, ry)


def pawn():
    body = _base() + [
        part("M29 82 Q33 64 41 54 L59 54 Q67 64 71 82 Z", "url(#ivory)"),
        ellipse(50, 54, 15, 5, "url(#gold)"),
        part("M50 20 A15 15 0 1 1 49.9 20 Z", "url(#ivory)"),
        _sheen(44, 30, 8, 7),
        _sheen(40, 66, 4, 9),
    ]
    return master(common_defs(), body)


def rook():
    top = ("M25 44 L25 17 L36 17 L36 25 L44.5 25 L44.5 17 L55.5 17 L55.5 25 L64 25 L64 17 "
           "L75 17 L75 44 Z")
    body = _base() + [
        part("M29 82 L32 44 L68 44 L71 82 Z", "url(#ivory)"),
        part("M27 40 L73 40 L73 48 L27 48 Z", "url(#gold)"),
        part(top, "url(#ivory)"),
        part("M46 58 L54 58 L54 72 L46 72 Z", "#3a2616", 2),
        _sheen(36, 30, 6, 8),
        _sheen(38, 62, 4, 12),
    ]
    return master(common_defs(), body)


def bishop():
    mitre = "M50 15 C63 25 67 37 63 48 Q57 57 50 57 Q43 57 37 48 C33 37 37 25 50 15 Z"
    body = _base() + [
        part("M31 82 Q37 66 43 58 L57 58 Q63 66 69 82 Z", "url(#ivory)"),
        ellipse(50, 58, 14, 4.5, "url(#gold)"),
        part(mitre, "url(#ivory)"),
        line("M56 26 L45 40", "#3a2616", 3.4),
        ellipse(50, 12, 5, 5, "url(#gold)"),
        _sheen(43, 32, 6, 9),
        _sheen(40, 68, 4, 8),
    ]
    return master(common_defs(), body)


def queen():
    crown = ("M32 47 L23 21 L34 32 L37 13 L45 29 L50 9 L55 29 L63 13 L66 32 L77 21 L68 47 Z")
    body = _base() + [
        part("M29 82 Q35 63 41 49 L59 49 Q65 63 71 82 Z", "url(#ivory)"),
        ellipse(50, 49, 17, 5, "url(#gold)"),
        part(crown, "url(#ivory)"),
        part("M31 42 L69 42 L68 47 L32 47 Z", "url(#gold)", 2.2),
    ]
    for x, y in ((23, 21), (37, 13), (50, 9), (63, 13), (77, 21)):
        body.append(ellipse(x, y, 4.2, 4.2, "url(#gold)", width=2.4))
    body += [_sheen(42, 30, 6, 8), _sheen(40, 64, 4, 10)]
    return master(common_defs(), body)


def king():
    crown = "M31 46 Q24 31 33 25 Q42 20 50 28 Q58 20 67 25 Q76 31 69 46 Z"
    cross = ("M46 4 L54 4 L54 11 L61 11 L61 18 L54 18 L54 27 L46 27 L46 18 L39 18 L39 11 "
             "L46 11 Z")
    body = _base() + [
        part("M29 82 Q35 63 41 48 L59 48 Q65 63 71 82 Z", "url(#ivory)"),
        ellipse(50, 48, 18, 5, "url(#gold)"),
        part(crown, "url(#ivory)"),
        part("M31 40 L69 40 L69 46 L31 46 Z", "url(#gold)", 2.2),
        part(cross, "url(#gold)"),
        _sheen(40, 32, 6, 5),
        _sheen(40, 64, 4, 10),
    ]
    return master(common_defs(), body)


def knight():
    head = ("M71 82 C73 64 71 45 63 31 L62 15 L55 24 L50 17 C40 20 32 28 27 39 L20 51 "
            "Q18 59 26 61 L34 59 Q40 57 45 59 Q38 70 30 82 Z")
    mane = "M61 23 C71 35 75 56 73 81 L67 81 C68 59 65 41 57 29 Z"
    body = _base() + [
        part(head, "url(#ivory)"),
        part(mane, "url(#gold)", 2.4),
        ellipse(45, 34, 3, 3, "#1a0f08", stroke=False),
        ellipse(25, 55, 1.8, 1.6, "#1a0f08", stroke=False),
        line("M40 47 Q44 50 48 48", "#6b4f2a", 1.8),
        _sheen(40, 32, 7, 6),
        _sheen(50, 62, 4, 10),
    ]
    return master(common_defs(), body)


MASTERS = {
    "piece_pawn": (pawn, 64),
    "piece_knight": (knight, 72),
    "piece_bishop": (bishop, 64),
    "piece_rook": (rook, 64),
    "piece_queen": (queen, 64),
    "piece_king": (king, 82),
}
