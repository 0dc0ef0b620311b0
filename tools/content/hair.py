"""Hair styles.

The hair slot draws in front of the face, so a style is one silhouette that wraps around the face
(outer edge over the crown, inner edge along the cheeks) plus bangs and extras. Long lengths hug
the outside of the shoulders and arms, which reads as hair falling behind the doll.
"""

import math

from . import doll
from .svg import Path, lighten, darken, smooth_path

W = doll.W


def _mirror_half(half):
    """half: points from the top centre down the left outer edge and back up to the hairline centre."""
    right = [(W - x, y) for x, y in reversed(half[1:-1])]
    return half + right


def _outer(v, end_y, style):
    """Outer edge of the left side from the crown to the tip of the hair."""
    pts = [(300, 146 - v), (232, 152 - v * 0.85), (180, 178 - v * 0.6), (148 - v * 0.35, 224 - v * 0.2),
           (134 - v * 0.45, 280)]
    if end_y <= 430:
        pts += [(136 - v * 0.3, 350), (150, end_y - 10), (164, end_y)]
    elif end_y <= 520:
        pts += [(128 - v * 0.4, 360), (130 - v * 0.2, 430), (146, end_y - 12), (160, end_y)]
    else:
        # long: widen past the shoulder, then fall along the outside of the arm
        pts += [(126 - v * 0.4, 360), (120 - v * 0.3, 450), (118 - v * 0.2, 540)]
        y = 600
        while y < end_y - 40:
            ax, _ = doll.arm_at(min(y, 810))
            pts.append((ax - 62 - v * 0.2 + 6 * math.sin(y / 60.0), y))
            y += 80
        pts.append((doll.arm_at(min(end_y, 810))[0] - 40, end_y - 8))
        pts.append((doll.arm_at(min(end_y, 810))[0] - 18, end_y))
    return pts


def _inner(end_y, side_lock=True):
    """Inner edge of the left side from the tip back up to the temple."""
    if end_y <= 430:
        pts = [(182, end_y - 6), (172, 370), (166, 310)]
    elif end_y <= 520:
        pts = [(186, end_y - 4), (180, 430), (170, 372), (166, 310)]
    else:
        pts = []
        y = end_y - 20
        while y > 560:
            ax, _ = doll.arm_at(min(y, 810))
            pts.append((ax - 6, y))
            y -= 90
        pts += [(doll.SHOULDER_L[0] - 6, 540), (214, 500), (238, 478), (262, 452), (236, 440),
                (196, 420), (178, 372) if side_lock else (158, 372), (168, 310)]
    return pts


def _hairline(parted):
    if parted:
        return [(176, 246), (206, 212), (250, 196), (292, 196), (300, 204)]
    return [(178, 244), (214, 206), (260, 192), (300, 190)]


def hair_shape(v, end_y, parted=False, side_lock=True):
    half = _outer(v, end_y, None) + _inner(end_y, side_lock) + _hairline(parted)
    return _mirror_half(half)


def _curly_ends(pts, end_y):
    """Bumpy outline near the tips."""
    out = []
    for i, (x, y) in enumerate(pts):
        out.append((x, y))
    return out


class HairStyle:
    def __init__(self, name, color, length, volume=16, bangs="straight", parted=False, extras=(),
                 curly=False, accent=None, side_lock=True):
        self.name = name
        self.color = color
        self.length = length
        self.volume = volume
        self.bangs = bangs
        self.parted = parted
        self.extras = extras
        self.curly = curly
        self.accent = accent or "#ff8fb8"
        self.side_lock = side_lock


def draw_hair(s, st):
    c = st.color
    line = darken(c, 0.5)
    fill = s.radial_abs([(0, lighten(c, 0.32)), (0.45, c), (1, darken(c, 0.25))], 280, 190, 520, 270, 160)
    tail_fill = s.linear([(0, lighten(c, 0.15)), (0.6, c), (1, darken(c, 0.25))])
    # extras that sit behind the main mass
    if "twintails" in st.extras:
        for side in (0, 1):
            _twintail(s, side, c, line, tail_fill, st.curly)
    if "buns" in st.extras:
        for side in (0, 1):
            bx = 196 if side == 0 else 404
            s.circle(bx, 150 - st.volume * 0.3, 50, fill=fill, stroke=line, sw=4)
            s.curve([(bx - 30, 140), (bx - 5, 118), (bx + 24, 126)], stroke=lighten(c, 0.45), sw=5, opacity=0.6)
    if "topbun" in st.extras:
        s.circle(300, 112 - st.volume * 0.4, 56, fill=fill, stroke=line, sw=4)
        s.curve([(264, 100), (292, 80), (326, 86)], stroke=lighten(c, 0.45), sw=6, opacity=0.6)
    if "ponytail" in st.extras:
        _ponytail(s, c, line, tail_fill)
    if "puff" in st.extras:
        pts = []
        for i in range(14):
            a = math.pi * (1 + i / 13.0)
            r = 122 + (10 if i % 2 else 0)
            pts.append((300 + r * 1.18 * math.cos(a), 185 + r * 0.8 * math.sin(a)))
        s.smooth(pts + [(430, 240), (170, 240)], fill=fill, stroke=line, sw=4)

    shape = hair_shape(st.volume, st.length, st.parted, st.side_lock)
    if st.curly and st.length > 520:
        shape = _bumpy(shape, st.length)
    s.smooth(shape, fill=fill, stroke=line, sw=4, tension=0.42)

    # strand lines and the shine band
    for side in (0, 1):
        def X(x):
            return x if side == 0 else W - x
        s.curve([(X(250), 170), (X(200), 210), (X(172), 280)], stroke=darken(c, 0.25), sw=3, opacity=0.7)
        if st.length > 520:
            ax = doll.arm_at(700)[0]
            s.curve([(X(140), 420), (X(ax - 40), 560), (X(ax - 34), min(st.length - 60, 760))],
                    stroke=darken(c, 0.25), sw=3, opacity=0.7)
            s.curve([(X(150), 330), (X(134), 460)], stroke=lighten(c, 0.35), sw=5, opacity=0.5)
    shine = []
    for i in range(9):
        x = 205 + i * 24
        y = 178 - 14 * math.sin(math.pi * i / 8) + (6 if i % 2 else 0)
        shine.append((x, y))
    s.curve(shine, stroke=lighten(c, 0.6), sw=7, opacity=0.55)

    _bangs(s, st, fill, line)

    if "braids" in st.extras:
        for side in (0, 1):
            _front_braid(s, side, c, line, st.accent)
    if "halfbow" in st.extras:
        _bow(s, 300, 150 - st.volume, st.accent, 1.1)
    if "ribbons" in st.extras:
        for side in (0, 1):
            _bow(s, 168 if side == 0 else 432, 214, st.accent, 0.7)
    if "clip" in st.extras:
        s.poly([(392, 212), (430, 200), (436, 212), (398, 224)], fill=st.accent, stroke=darken(st.accent, 0.4), sw=2.5)
        s.circle(400, 212, 6, fill=lighten(st.accent, 0.5))


def _bumpy(shape, end_y):
    out = []
    for i, (x, y) in enumerate(shape):
        out.append((x, y))
        if y > end_y - 120 and i % 1 == 0:
            nx, ny = shape[(i + 1) % len(shape)]
            if ny > end_y - 120:
                mx_, my = (x + nx) / 2, (y + ny) / 2
                out.append((mx_ + (-12 if mx_ < 300 else 12), my + 10))
    return out


def _bangs(s, st, fill, line):
    b = st.bangs
    if b == "none":
        return
    # (x, y) of strand tips; valleys are placed between them, higher up
    if b == "straight":
        tips = [(172, 266), (204, 254), (236, 252), (268, 250), (300, 252), (332, 250), (364, 252),
                (396, 254), (428, 266)]
        depth = 18
    elif b == "swept":
        tips = [(170, 268), (196, 258), (226, 246), (258, 236), (292, 230), (330, 230), (368, 240),
                (402, 256), (432, 272)]
        depth = 16
    elif b == "parted":
        tips = [(168, 276), (186, 250), (212, 232), (244, 218), (276, 210), (300, 204),
                (324, 210), (356, 218), (388, 232), (414, 250), (432, 276)]
        depth = 10
    else:  # spiky
        tips = [(166, 272), (190, 260), (214, 250), (240, 258), (266, 246), (294, 256), (320, 246),
                (348, 258), (374, 248), (400, 258), (418, 252), (436, 272)]
        depth = 24
    p = Path()
    p.M(tips[0][0], tips[0][1])
    for (x0, y0), (x1, y1) in zip(tips, tips[1:]):
        vx, vy = (x0 + x1) / 2, min(y0, y1) - depth
        # each strand: curve up into the valley, then sweep down to the next tip
        p.Q(x0 + (vx - x0) * 0.2, vy + depth * 0.55, vx, vy)
        p.Q(x1 - (x1 - vx) * 0.35, vy + depth * 0.2, x1, y1)
    lower = p.points()
    top = [(442, 236), (424, 190), (382, 164), (300, 156), (218, 164), (176, 190), (158, 236)]
    for q in top:
        p.L(*q)
    p.Z()
    s.path(p, fill=fill)
    s.poly(lower, None, stroke=line, sw=4, closed=False)
    for (x0, y0), (x1, y1) in zip(tips, tips[1:]):
        vx, vy = (x0 + x1) / 2, min(y0, y1) - depth
        s.curve([(vx, vy + 2), (vx + (300 - vx) * 0.04, vy - 24), (vx + (300 - vx) * 0.08, vy - 48)],
                stroke=darken(st.color, 0.22), sw=2.5, opacity=0.6)


def _twintail(s, side, c, line, fill, curly):
    def X(x):
        return x if side == 0 else W - x
    pts = [(162, 220), (126, 236), (92, 300), (70, 400), (64, 500), (74, 600), (96, 690), (122, 760),
           (140, 770), (148, 700), (150, 600), (150, 480), (160, 380), (182, 300), (190, 240)]
    if curly:
        pts = [(x - (8 if i % 2 and 3 < i < 9 else 0), y) for i, (x, y) in enumerate(pts)]
    s.smooth([(X(x), y) for x, y in pts], fill=fill, stroke=line, sw=4)
    s.curve([(X(120), 280), (X(92), 420), (X(104), 600), (X(128), 720)], stroke=lighten(c, 0.35), sw=5, opacity=0.55)
    s.curve([(X(140), 300), (X(122), 480), (X(134), 680)], stroke=darken(c, 0.25), sw=3, opacity=0.7)


def _ponytail(s, c, line, fill):
    pts = [(420, 170), (470, 150), (520, 190), (540, 280), (530, 400), (510, 520), (486, 640),
           (470, 700), (452, 640), (458, 520), (466, 400), (462, 300), (440, 230)]
    s.smooth(pts, fill=fill, stroke=line, sw=4)
    s.curve([(488, 190), (512, 300), (496, 460), (474, 620)], stroke=lighten(c, 0.35), sw=5, opacity=0.55)
    s.curve([(470, 220), (490, 360), (478, 540)], stroke=darken(c, 0.25), sw=3, opacity=0.7)


def _front_braid(s, side, c, line, accent):
    def X(x):
        return x if side == 0 else W - x
    path = [(X(x), y) for x, y in [(178, 380), (198, 450), (224, 510), (236, 570), (240, 630), (240, 690)]]
    pts = smooth_path(path, False).points()
    from .wear import _resample
    samples = _resample([path[0]] + pts, 14)
    # the rope underneath, tapering towards the tie
    left, right = [], []
    for i, (x, y) in enumerate(samples):
        w = 24 - i * 0.8
        left.append((x - w, y))
        right.append((x + w, y))
    s.smooth(left + list(reversed(right)), fill=darken(c, 0.15), stroke=line, sw=3)
    g = s.linear([(0, lighten(c, 0.3)), (1, darken(c, 0.1))])
    for i, (x, y) in enumerate(samples[:-1]):
        w = 22 - i * 0.8
        sg = 1 if i % 2 else -1
        lobe = [(x - w * 0.9, y - 8), (x + w * 0.9, y + 10), (x + w * 0.6, y + 20), (x - w * 0.9, y + 6)]
        if sg > 0:
            lobe = [(2 * x - px, py) for px, py in lobe]
        s.smooth(lobe, fill=g, stroke=line, sw=2.2, tension=0.5)
    x, y = samples[-1]
    s.poly([(x - 12, y + 8), (x + 12, y + 8), (x + 18, y + 52), (x + 4, y + 44), (x, y + 56), (x - 6, y + 44),
            (x - 18, y + 52)], fill=c, stroke=line, sw=3)
    _bow(s, x, y + 6, accent, 0.55)


def _bow(s, x, y, color, k=1.0):
    line = darken(color, 0.45)
    g = s.linear([(0, lighten(color, 0.35)), (1, darken(color, 0.1))])
    s.poly([(x, y), (x - 34 * k, y - 22 * k), (x - 40 * k, y + 4 * k), (x - 30 * k, y + 22 * k)], fill=g, stroke=line, sw=3)
    s.poly([(x, y), (x + 34 * k, y - 22 * k), (x + 40 * k, y + 4 * k), (x + 30 * k, y + 22 * k)], fill=g, stroke=line, sw=3)
    s.poly([(x - 6 * k, y + 4 * k), (x - 18 * k, y + 36 * k), (x - 6 * k, y + 32 * k)], fill=color, stroke=line, sw=2.5)
    s.poly([(x + 6 * k, y + 4 * k), (x + 18 * k, y + 36 * k), (x + 6 * k, y + 32 * k)], fill=color, stroke=line, sw=2.5)
    s.ellipse(x, y, 9 * k, 10 * k, fill=lighten(color, 0.2), stroke=line, sw=3)


# The shared hair catalogue: order = ID order (ID 1 first).
STYLES = [
    HairStyle("Bob", "#7a4a33", 470, 14, "straight"),
    HairStyle("LongStraight", "#3a2a3a", 820, 12, "parted"),
    HairStyle("TwinTails", "#f48fb1", 430, 16, "straight", extras=("twintails", "ribbons"), accent="#ffffff"),
    HairStyle("SpaceBuns", "#f2c46d", 470, 12, "swept", extras=("buns",), accent="#8ad8ff"),
    HairStyle("LongWavy", "#b5552f", 860, 20, "swept", curly=True),
    HairStyle("Pixie", "#b79be0", 420, 10, "spiky", extras=("clip",), accent="#ffd36e"),
    HairStyle("SidePony", "#7fd3b8", 470, 14, "swept", extras=("ponytail",), accent="#ff8fb8"),
    HairStyle("FrontBraids", "#e8b95a", 430, 14, "parted", extras=("braids",), accent="#ff7aa8"),
    HairStyle("LongCurly", "#8a4b2c", 880, 26, "straight", curly=True),
    HairStyle("HalfUpBow", "#d8c8e8", 800, 16, "parted", extras=("halfbow",), accent="#ff9ec4"),
    HairStyle("TopBun", "#5a3a2a", 430, 12, "parted", extras=("topbun",), side_lock=False),
    HairStyle("FlickBob", "#2d3a5a", 500, 16, "parted", curly=True),
    HairStyle("PrincessCurls", "#f5cf6a", 900, 22, "parted", curly=True, extras=("halfbow",), accent="#ff8fb8"),
    HairStyle("Hime", "#7a4fa8", 880, 14, "straight"),
    HairStyle("CloudPuff", "#ff9a8a", 430, 10, "spiky", extras=("puff",)),
    HairStyle("MintTwins", "#9be4e0", 470, 14, "spiky", extras=("twintails",), curly=True, accent="#ff8fb8"),
]

BASE = HairStyle("Base", "#6b4530", 430, 8, "swept")
