"""Accessory templates: headwear, jewellery, gloves, bags, held props, flowers, effects, belts,
glasses, scarves, shawls and cloaks. Same conventions as wear.py."""

import math

from . import doll
from .doll import W
from .svg import (Path, lighten, darken, outline_of, smooth_path, star_points, heart_path, ellipse_pts, clip_halfplane)
from .wear import garment, bow, gem, pearl, pattern, lace_edge, motif, body_fill, sym, _tiny_flower

GOLD = "#f2c14e"
SILVER = "#d9dde8"


def metal(s, base):
    return s.linear([(0, lighten(base, 0.55)), (0.5, base), (1, darken(base, 0.25))])


# ---------------------------------------------------------------- hats

def draw_hat(s, p):
    kind = p.get("kind", "tiara")
    c = p["color"]
    line = outline_of(c)
    acc = p.get("accent", "#ff8fb8")
    if kind in ("tiara", "crown"):
        tall = 1.0 if kind == "tiara" else 1.5
        y = 168 if kind == "tiara" else 150
        band = [(198, y + 22), (240, y + 6), (300, y), (360, y + 6), (402, y + 22), (398, y + 36), (360, y + 22),
                (300, y + 16), (240, y + 22), (202, y + 36)]
        spikes = []
        n = 5 if kind == "tiara" else 5
        for i in range(n):
            t = i / (n - 1)
            x = 214 + t * 172
            by = y + 18 - 14 * math.sin(math.pi * t)
            h = (34 + 34 * math.sin(math.pi * t)) * tall
            spikes.append((x, by, h))
        pts = [(204, y + 26)]
        for x, by, h in spikes:
            pts += [(x - 16, by + 2), (x, by - h), (x + 16, by + 2)]
        pts += [(396, y + 26)]
        s.smooth(pts + band[5:][::-1][:0], fill=metal(s, c), stroke=darken(c, 0.5), sw=3, tension=0.15)
        s.smooth(band, fill=metal(s, c), stroke=darken(c, 0.5), sw=3, tension=0.3)
        for x, by, h in spikes:
            if kind == "crown":
                s.circle(x, by - h - 4, 7, fill=s.radial([(0, "#ffffff"), (1, acc)]), stroke=darken(acc, 0.4), sw=1.5)
            gem(s, x, by - h * 0.45, 6 + 3 * (x == 300), acc)
        for x in (250, 300, 350):
            pearl(s, x, y + 20 - (4 if x == 300 else 0), 4.5)
        if p.get("veil"):
            _veil(s, p["veil"], y + 30)
        return
    if kind == "veil":
        _veil(s, p.get("veil", "#ffffff"), 190)
        # the comb holding the veil, with flowers
        for x in (230, 265, 300, 335, 370):
            _tiny_flower(s, x, 176 - 10 * math.sin(math.pi * (x - 230) / 140), 12, p.get("accent", "#ffffff"))
        return
    if kind == "sunhat":
        s.ellipse(300, 190, 230, 48, fill=body_fill(s, c), stroke=line, sw=3.5)
        s.smooth([(196, 190), (204, 120), (250, 88), (300, 82), (350, 88), (396, 120), (404, 190), (300, 200)],
                 fill=body_fill(s, c), stroke=line, sw=3.5, tension=0.45)
        s.smooth([(198, 176), (300, 184), (402, 176), (404, 150), (300, 160), (196, 150)], fill=acc, stroke=outline_of(acc),
                 sw=2.5, tension=0.3)
        for i in range(6):
            x = 110 + i * 76
            s.curve([(x, 200), (x + 20, 206), (x + 40, 204)], stroke=darken(c, 0.15), sw=2, opacity=0.6)
        if p.get("flower"):
            for dx, col in ((-18, p["flower"]), (14, lighten(p["flower"], 0.35))):
                _tiny_flower(s, 392 + dx, 160, 16, col)
        if p.get("bow"):
            bow(s, 220, 164, acc, 0.7)
        return
    if kind == "cap":
        s.smooth([(176, 220), (180, 150), (240, 110), (300, 102), (360, 110), (420, 150), (424, 220), (300, 212)],
                 fill=body_fill(s, c), stroke=line, sw=3.5)
        s.smooth([(166, 214), (300, 200), (434, 214), (420, 246), (300, 234), (180, 246)],
                 fill=darken(c, 0.1), stroke=line, sw=3.5, tension=0.35)
        s.circle(300, 104, 9, fill=acc, stroke=line, sw=2)
        for x in (250, 350):
            s.curve([(300, 108), (x, 130), (x - (x - 300) * 0.1, 206)], stroke=darken(c, 0.2), sw=2.5)
        if p.get("logo"):
            motif(s, p["logo"], 300, 160, 16, acc, 1)
        return
    if kind == "beanie":
        s.smooth([(170, 226), (174, 150), (230, 100), (300, 90), (370, 100), (426, 150), (430, 226), (300, 220)],
                 fill=body_fill(s, c), stroke=line, sw=3.5)
        s.rect(164, 196, 272, 40, 18, fill=darken(c, 0.08), stroke=line, sw=3.5)
        for x in range(180, 430, 16):
            s.line(x, 202, x, 230, darken(c, 0.22), 2.5, 0.6)
        s.circle(300, 84, 28, fill=s.radial([(0, lighten(acc, 0.5)), (1, acc)]), stroke=outline_of(acc), sw=3)
        return
    if kind == "beret":
        s.smooth([(170, 196), (196, 130), (280, 100), (380, 108), (440, 150), (430, 196), (300, 206)],
                 fill=body_fill(s, c), stroke=line, sw=3.5, tension=0.4)
        s.line(300, 104, 310, 86, line, 5)
        if p.get("pin"):
            s.poly(star_points(390, 160, 14, 6), fill=p["pin"], stroke=darken(p["pin"], 0.4), sw=1.5)
        return
    if kind == "headband":
        s.curve([(170, 250), (190, 176), (250, 140), (300, 134), (350, 140), (410, 176), (430, 250)], stroke=line, sw=16)
        s.curve([(170, 250), (190, 176), (250, 140), (300, 134), (350, 140), (410, 176), (430, 250)], stroke=c, sw=11)
        if p.get("ears") == "cat":
            for sg in (-1, 1):
                x = 300 + sg * 92
                s.poly([(x - 34, 160), (x + sg * 10, 82), (x + 34, 150)], fill=c, stroke=line, sw=3)
                s.poly([(x - 18, 152), (x + sg * 6, 106), (x + 18, 146)], fill=acc)
        elif p.get("ears") == "bunny":
            for sg in (-1, 1):
                x = 300 + sg * 60
                s.ellipse(x + sg * 10, 80, 22, 66, fill=c, stroke=line, sw=3)
                s.ellipse(x + sg * 10, 84, 11, 48, fill=acc)
        else:
            bow(s, 384, 162, acc, 1.0, tails=False)
        return
    if kind == "tophat":
        s.ellipse(330, 150, 80, 18, fill=darken(c, 0.1), stroke=line, sw=3)
        s.poly([(278, 146), (284, 60), (376, 60), (382, 146)], fill=body_fill(s, c), stroke=line, sw=3)
        s.poly([(280, 130), (380, 130), (381, 146), (279, 146)], fill=acc, stroke=line, sw=2)
        s.ellipse(330, 60, 46, 10, fill=lighten(c, 0.2), stroke=line, sw=3)
        return
    if kind == "fedora":
        s.ellipse(300, 178, 150, 30, fill=darken(c, 0.05), stroke=line, sw=3.5)
        s.smooth([(214, 178), (222, 118), (268, 96), (300, 104), (332, 96), (378, 118), (386, 178), (300, 186)],
                 fill=body_fill(s, c), stroke=line, sw=3.5)
        s.smooth([(216, 166), (300, 172), (384, 166), (386, 148), (300, 154), (214, 148)], fill=acc, stroke=line, sw=2.5)
        return
    if kind == "fascinator":
        # a tilted pillbox with a bow, feathers and a short net veil
        cx, cy = 384, 168
        for i, a in enumerate((-70, -45, -20)):
            r = math.radians(a)
            tip = (cx + 20 + 110 * math.cos(r), cy - 10 + 110 * math.sin(r))
            s.smooth([(cx + 10, cy - 10), ((cx + tip[0]) / 2 - 14, (cy + tip[1]) / 2 - 10), tip,
                      ((cx + tip[0]) / 2 + 10, (cy + tip[1]) / 2 + 6)], fill=s.linear([(0, lighten(acc, 0.5)), (1, acc)]),
                     stroke=darken(acc, 0.4), sw=2.5, tension=0.5)
        net = [(cx - 70, cy + 8), (cx + 60, cy - 6), (cx + 40, cy + 70), (cx - 40, cy + 88)]
        s.poly(net, fill=lighten(c, 0.4), opacity=0.35, stroke=lighten(c, 0.2), sw=2)
        for k in range(1, 4):
            s.line(cx - 70 + k * 32, cy + 6 - k * 3, cx - 40 + k * 20, cy + 88 - k * 6, lighten(c, 0.2), 1.5, 0.7)
        s.ellipse(cx, cy + 10, 66, 18, fill=darken(c, 0.15), stroke=line, sw=3)
        s.smooth([(cx - 60, cy + 8), (cx - 56, cy - 26), (cx, cy - 40), (cx + 56, cy - 26), (cx + 60, cy + 8), (cx, cy + 20)],
                 fill=body_fill(s, c), stroke=line, sw=3)
        s.ellipse(cx, cy - 30, 52, 12, fill=lighten(c, 0.25), stroke=line, sw=2.5)
        bow(s, cx - 36, cy - 4, acc, 0.55, tails=False)
        gem(s, cx - 36, cy - 4, 6, "#ffffff")
        return
    if kind == "bandana":
        s.smooth([(172, 216), (190, 140), (300, 110), (410, 140), (428, 216), (300, 196)], fill=body_fill(s, c),
                 stroke=line, sw=3.5)
        pattern(s, [(190, 200), (200, 150), (300, 124), (400, 150), (410, 200), (300, 186)], "dots", "#ffffff", 0.5)
        s.poly([(424, 210), (462, 236), (446, 252), (416, 222)], fill=c, stroke=line, sw=3)
        return


def _veil(s, color, y):
    # falls from the crown down both sides, leaving the face clear
    pts = [(300, y - 22), (232, y - 10), (170, 210), (132, 300), (112, 480), (100, 700), (120, 800), (176, 770),
           (196, 640), (170, 520), (150, 420), (142, 330), (160, 240), (220, 200), (300, 190), (380, 200),
           (440, 240), (458, 330), (450, 420), (430, 520), (404, 640), (424, 770), (480, 800), (500, 700),
           (488, 480), (468, 300), (430, 210), (368, y - 10)]
    g = s.linear([(0, "#ffffff", 0.8), (1, color, 0.4)])
    s.smooth(pts, fill=g, stroke=lighten(color, 0.1), sw=2, opacity=0.85)
    for x, yy in ((126, 620), (474, 620), (136, 430), (464, 430)):
        s.circle(x, yy, 4, fill="#ffffff", opacity=0.8)


# ---------------------------------------------------------------- necklace

def draw_necklace(s, p):
    kind = p.get("kind", "chain")
    c = p["color"]
    acc = p.get("accent", "#ff8fb8")
    dip = p.get("dip", 46)
    y0 = 484
    chain = [(262, y0 - 2), (270, y0 + dip * 0.5), (300, y0 + dip), (330, y0 + dip * 0.5), (338, y0 - 2)]
    if kind == "choker":
        s.curve([(276, 474), (300, 482), (324, 474)], stroke=darken(c, 0.45), sw=12)
        s.curve([(276, 474), (300, 482), (324, 474)], stroke=c, sw=8)
        _pendant(s, p.get("pendant", "heart"), 300, 496, acc, 0.8)
        return
    if kind == "pearls":
        pts = smooth_path(chain, False).points()
        from .wear import _resample
        for x, y in _resample(pts, 14):
            pearl(s, x, y, 6.5, c)
        if p.get("pendant"):
            _pendant(s, p["pendant"], 300, y0 + dip + 16, acc, 1.0)
        return
    if kind == "lei":
        pts = smooth_path([(246, 486), (256, 560), (300, 600), (344, 560), (354, 486)], False).points()
        from .wear import _resample
        cols = [c, acc, lighten(c, 0.3)]
        for i, (x, y) in enumerate(_resample(pts, 12)):
            _tiny_flower(s, x, y, 15, cols[i % 3])
        return
    if kind == "beads":
        pts = smooth_path(chain, False).points()
        from .wear import _resample
        cols = p.get("colors", ["#ff8fb8", "#8ad8ff", "#ffd36e", "#a6e39a"])
        for i, (x, y) in enumerate(_resample(pts, 12)):
            s.circle(x, y, 7, fill=s.radial([(0, "#ffffff"), (0.5, cols[i % len(cols)]), (1, darken(cols[i % len(cols)], 0.2))], 0.35, 0.35, 0.7),
                     stroke=darken(cols[i % len(cols)], 0.4), sw=1.5)
        return
    if kind == "collar":
        s.smooth([(258, 480), (300, 500), (342, 480), (350, 500), (300, 536), (250, 500)], fill=metal(s, c),
                 stroke=darken(c, 0.5), sw=2.5)
        for x, y in ((276, 504), (300, 516), (324, 504)):
            gem(s, x, y, 7, acc)
        _pendant(s, p.get("pendant", "drop"), 300, 546, acc, 1.1)
        return
    s.curve(chain, stroke=darken(c, 0.35), sw=5)
    s.curve(chain, stroke=c, sw=3)
    _pendant(s, p.get("pendant", "heart"), 300, y0 + dip + 14, acc, p.get("psize", 1.0))


def _pendant(s, kind, x, y, c, k=1.0):
    line = darken(c, 0.45)
    if kind == "heart":
        s.path(heart_path(x, y, 12 * k), fill=s.linear([(0, lighten(c, 0.5)), (1, c)]), stroke=line, sw=2)
        s.circle(x - 4 * k, y - 3 * k, 2.5 * k, fill="#ffffff", opacity=0.8)
    elif kind == "star":
        s.poly(star_points(x, y, 14 * k, 6 * k), fill=s.linear([(0, lighten(c, 0.5)), (1, c)]), stroke=line, sw=2)
    elif kind == "drop":
        s.smooth([(x, y - 14 * k), (x + 10 * k, y + 4 * k), (x, y + 16 * k), (x - 10 * k, y + 4 * k)],
                 fill=s.linear([(0, lighten(c, 0.6)), (1, c)]), stroke=line, sw=2)
        s.circle(x - 3 * k, y, 2.5 * k, fill="#ffffff", opacity=0.85)
    elif kind == "note":
        motif(s, "notes", x, y, 14 * k, c, 1)
    elif kind == "shell":
        pts = [(x, y - 14 * k)]
        for i in range(7):
            a = math.radians(200 + i * 23)
            pts.append((x + 16 * k * math.cos(a) * -1, y + 12 * k + 14 * k * math.sin(a) * -0.2))
        s.smooth([(x, y - 12 * k), (x + 16 * k, y + 2 * k), (x + 10 * k, y + 14 * k), (x - 10 * k, y + 14 * k),
                  (x - 16 * k, y + 2 * k)], fill=s.linear([(0, "#fff4ec"), (1, c)]), stroke=line, sw=2)
        for dx in (-8, -3, 3, 8):
            s.line(x, y - 10 * k, x + dx * k, y + 12 * k, line, 1.5, 0.6)
    elif kind == "flower":
        _tiny_flower(s, x, y, 12 * k, c)
    elif kind == "moon":
        s.path(Path().M(x + 4 * k, y - 14 * k).C(x - 14 * k, y - 12 * k, x - 14 * k, y + 12 * k, x + 4 * k, y + 14 * k)
               .C(x - 4 * k, y + 6 * k, x - 4 * k, y - 6 * k, x + 4 * k, y - 14 * k).Z(), fill=GOLD, stroke=darken(GOLD, 0.5), sw=2)
    else:
        gem(s, x, y, 10 * k, c)


# ---------------------------------------------------------------- earring (viewer-left ear)

def draw_earring(s, p):
    kind = p.get("kind", "stud")
    c = p["color"]
    acc = p.get("accent", "#ff8fb8")
    x, y = doll.EARLOBE_L
    line = darken(c, 0.45)
    if kind == "stud":
        _pendant(s, p.get("shape", "gem"), x, y, acc if p.get("shape") != "gem" else acc, 0.7)
    elif kind == "hoop":
        r = p.get("r", 16)
        s.ellipse(x, y + r - 2, r * 0.8, r, fill=None, stroke=line, sw=6)
        s.ellipse(x, y + r - 2, r * 0.8, r, fill=None, stroke=c, sw=3.5)
        if p.get("charm"):
            _pendant(s, p["charm"], x, y + 2 * r + 6, acc, 0.55)
    elif kind == "drop":
        L = p.get("len", 26)
        s.line(x, y, x, y + L, line, 3)
        s.circle(x, y, 4, fill=c, stroke=line, sw=1.5)
        _pendant(s, p.get("shape", "drop"), x, y + L + 8, acc, 0.75)
    elif kind == "pearl":
        pearl(s, x, y + 2, 7)
        if p.get("len"):
            s.line(x, y + 8, x, y + 8 + p["len"], line, 2)
            pearl(s, x, y + 16 + p["len"], 8)
    elif kind == "tassel":
        s.circle(x, y, 5, fill=c, stroke=line, sw=1.5)
        s.poly([(x - 4, y + 6), (x + 4, y + 6), (x + 10, y + 46), (x - 10, y + 46)], fill=acc, stroke=darken(acc, 0.4), sw=2)
        for dx in (-5, 0, 5):
            s.line(x + dx * 0.6, y + 14, x + dx, y + 44, darken(acc, 0.25), 1.5)
    elif kind == "chandelier":
        s.circle(x, y, 4, fill=c, stroke=line, sw=1.5)
        s.poly([(x, y + 4), (x - 14, y + 26), (x, y + 44), (x + 14, y + 26)], fill=None, stroke=c, sw=3)
        for dx, dy in ((-14, 30), (0, 50), (14, 30)):
            _pendant(s, "drop", x + dx, y + dy, acc, 0.45)
    elif kind == "feather":
        s.circle(x, y, 4, fill=c, stroke=line, sw=1.5)
        s.smooth([(x, y + 6), (x + 9, y + 30), (x, y + 62), (x - 9, y + 30)], fill=s.linear([(0, lighten(acc, 0.4)), (1, acc)]),
                 stroke=darken(acc, 0.4), sw=2)
        s.line(x, y + 8, x, y + 60, darken(acc, 0.4), 1.5)


# ---------------------------------------------------------------- glove

def draw_glove(s, p):
    c = p["color"]
    line = outline_of(c)
    top = p.get("top_y", 780)
    sheer = p.get("sheer", False)
    for side in (0, 1):
        arm = smooth_path(doll.arm_pts(side), True, 0.45).points()
        part = clip_halfplane(arm, 0, -1, -top)
        cx = sum(q[0] for q in part) / len(part)
        part = [(x + (x - cx) * 0.12, y) for x, y in part]
        hand = smooth_path(doll.hand_pts(side), True, 0.45).points()
        hcx = sum(q[0] for q in hand) / len(hand)
        hcy = sum(q[1] for q in hand) / len(hand)
        hand = [(x + (x - hcx) * 0.08, y + (y - hcy) * 0.06) for x, y in hand]
        op = 0.7 if sheer else None
        fill = body_fill(s, c)
        s.poly(part, fill=fill, stroke=line, sw=3, opacity=op)
        s.poly(hand, fill=fill, stroke=line, sw=3, opacity=op)
        if p.get("pattern"):
            pattern(s, part, p["pattern"], p.get("pcolor", "#ffffff"), 0.45, margin=3)
        if p.get("fingerless"):
            hx, hy = doll.HAND_L if side == 0 else (W - doll.HAND_L[0], doll.HAND_L[1])
            s.ellipse(hx, hy + 18, 16, 12, fill=doll.SKIN, stroke=doll.SKIN_LINE, sw=2)
        xo, xi = doll.arm_at(top, side)
        if p.get("cuff"):
            lace_edge(s, [(xo - 5, top), (xi + 5, top)] if side == 0 else [(xo + 5, top), (xi - 5, top)], p["cuff"], 6)
        if p.get("bow"):
            bow(s, (xo + xi) / 2, top + 16, p["bow"], 0.35, tails=False)
        if p.get("gem"):
            gem(s, (xo + xi) / 2, 812, 6, p["gem"])


# ---------------------------------------------------------------- bracelet (both wrists)

def draw_bracelet(s, p):
    c = p["color"]
    kind = p.get("kind", "bangle")
    acc = p.get("accent", "#ff8fb8")
    for side in (0, 1):
        y = 790
        xo, xi = doll.arm_at(y, side)
        a, b = (xo - 5, xi + 5) if side == 0 else (xo + 5, xi - 5)
        mid = (a + b) / 2
        if kind == "bangle":
            s.curve([(a, y - 2), (mid, y + 6), (b, y - 2)], stroke=darken(c, 0.45), sw=12)
            s.curve([(a, y - 2), (mid, y + 6), (b, y - 2)], stroke=c, sw=8)
            s.curve([(a + 4, y - 3), (mid, y + 3)], stroke=lighten(c, 0.6), sw=2.5)
        elif kind == "beads":
            cols = p.get("colors", [c, acc, lighten(c, 0.4)])
            for i in range(5):
                t = i / 4
                x = a + (b - a) * t
                yy = y + 6 * math.sin(math.pi * t)
                col = cols[i % len(cols)]
                s.circle(x, yy, 5.5, fill=s.radial([(0, "#ffffff"), (0.6, col), (1, darken(col, 0.2))], 0.35, 0.35, 0.7),
                         stroke=darken(col, 0.45), sw=1.2)
        elif kind == "charm":
            s.curve([(a, y - 2), (mid, y + 5), (b, y - 2)], stroke=darken(c, 0.4), sw=5)
            s.curve([(a, y - 2), (mid, y + 5), (b, y - 2)], stroke=c, sw=3)
            _pendant(s, p.get("charm", "heart"), mid, y + 16, acc, 0.55)
        elif kind == "cuff":
            s.poly([(a - 2, y - 12), (b + 2 if side == 0 else b - 2, y - 12), (b, y + 10), (a, y + 10)],
                   fill=metal(s, c), stroke=darken(c, 0.5), sw=2)
            gem(s, mid, y, 6, acc)
        elif kind == "scrunchie":
            for i in range(6):
                t = i / 5
                s.circle(a + (b - a) * t, y + 5 * math.sin(math.pi * t), 7, fill=c, stroke=outline_of(c), sw=1.5)
        elif kind == "flower":
            s.curve([(a, y - 2), (mid, y + 5), (b, y - 2)], stroke="#6abf69", sw=4)
            _tiny_flower(s, mid, y + 4, 10, acc)


# ---------------------------------------------------------------- bag (viewer-right side)

def draw_bag(s, p):
    c = p["color"]
    line = outline_of(c)
    kind = p.get("kind", "handbag")
    acc = p.get("accent", "#ffffff")
    hx, hy = W - doll.HAND_L[0], doll.HAND_L[1]
    if kind == "shoulder":
        s.curve([(372, 506), (396, 600), (418, 700)], stroke=darken(c, 0.3), sw=7)
        s.curve([(372, 506), (396, 600), (418, 700)], stroke=c, sw=4)
        body = [(380, 700), (460, 700), (466, 780), (374, 780)]
        garment(s, body, c, p.get("pattern"), p.get("pcolor"), 0.6, sw=3.5, tension=0.2)
        s.poly([(378, 700), (462, 700), (456, 738), (420, 748), (384, 738)], fill=darken(c, 0.1), stroke=line, sw=3)
        s.circle(420, 742, 6, fill=GOLD, stroke=darken(GOLD, 0.5), sw=1.5)
    elif kind == "handbag":
        s.path(Path().M(hx - 22, hy + 28).C(hx - 22, hy - 24, hx + 22, hy - 24, hx + 22, hy + 28), None,
               stroke=darken(c, 0.35), sw=7)
        body = [(hx - 40, hy + 24), (hx + 40, hy + 24), (hx + 48, hy + 92), (hx - 48, hy + 92)]
        garment(s, body, c, p.get("pattern"), p.get("pcolor"), 0.5, sw=3.5, tension=0.25)
        s.line(hx - 40, hy + 40, hx + 40, hy + 40, darken(c, 0.2), 3)
        if p.get("bow"):
            bow(s, hx, hy + 44, p["bow"], 0.5, tails=False)
        else:
            s.rect(hx - 8, hy + 36, 16, 12, 3, fill=GOLD, stroke=darken(GOLD, 0.5), sw=1.5)
    elif kind == "clutch":
        body = [(hx - 40, hy + 4), (hx + 40, hy + 4), (hx + 40, hy + 46), (hx - 40, hy + 46)]
        garment(s, body, c, p.get("pattern"), p.get("pcolor"), 0.4, sw=3, tension=0.15)
        s.poly([(hx - 40, hy + 4), (hx + 40, hy + 4), (hx, hy + 30)], fill=darken(c, 0.1), stroke=line, sw=2.5)
        gem(s, hx, hy + 26, 7, acc)
    elif kind == "tote":
        s.path(Path().M(hx - 30, hy - 40).C(hx - 30, hy - 110, hx + 30, hy - 110, hx + 30, hy - 40), None,
               stroke=darken(c, 0.35), sw=8)
        body = [(hx - 56, hy - 44), (hx + 56, hy - 44), (hx + 66, hy + 60), (hx - 66, hy + 60)]
        garment(s, body, c, p.get("pattern", "stripes"), p.get("pcolor", "#ffffff"), 0.9, sw=3.5, tension=0.2)
        if p.get("flower"):
            _tiny_flower(s, hx + 30, hy - 10, 16, p["flower"])
    elif kind == "heart":
        s.curve([(372, 506), (400, 640), (hx, hy - 10)], stroke=GOLD, sw=3)
        s.path(heart_path(hx, hy + 34, 46), fill=body_fill(s, c), stroke=line, sw=3.5)
        s.ellipse(hx - 16, hy + 14, 10, 6, fill="#ffffff", opacity=0.5)
        bow(s, hx, hy + 6, lighten(c, 0.4), 0.4, tails=False)
    elif kind == "basket":
        s.path(Path().M(hx - 30, hy + 20).C(hx - 30, hy - 30, hx + 30, hy - 30, hx + 30, hy + 20), None,
               stroke="#b07a44", sw=7)
        body = [(hx - 44, hy + 14), (hx + 44, hy + 14), (hx + 34, hy + 74), (hx - 34, hy + 74)]
        garment(s, body, "#d9a566", "dstripes", "#b07a44", 0.5, sw=3, tension=0.2)
        for dx, col in ((-18, c), (4, acc), (22, lighten(c, 0.3))):
            _tiny_flower(s, hx + dx, hy + 10, 12, col)
    elif kind == "backpack":
        for sg in (-1, 1):
            s.curve([(300 + sg * 58, 500), (300 + sg * 72, 580), (300 + sg * 70, 660)], stroke=darken(c, 0.3), sw=10)
            s.curve([(300 + sg * 58, 500), (300 + sg * 72, 580), (300 + sg * 70, 660)], stroke=c, sw=6)
        body = [(398, 560), (446, 560), (452, 700), (404, 700)]
        garment(s, body, c, None, None, sw=3)


# ---------------------------------------------------------------- held accessory (viewer-left hand)

def draw_accessory(s, p):
    kind = p.get("kind", "wand")
    c = p["color"]
    acc = p.get("accent", "#ffd34e")
    hx, hy = doll.HAND_L
    line = outline_of(c)
    if kind == "wand":
        s.line(hx + 4, hy + 30, hx - 26, hy - 150, darken(c, 0.45), 9)
        s.line(hx + 4, hy + 30, hx - 26, hy - 150, c, 5)
        s.poly(star_points(hx - 28, hy - 168, 30, 13), fill=s.radial([(0, "#ffffff"), (1, acc)]), stroke=darken(acc, 0.45), sw=2.5)
        for dx, dy in ((-60, -190), (8, -200), (-50, -130)):
            s.poly(star_points(hx + dx, hy + dy, 8, 3, 4), fill="#ffffff", opacity=0.9)
        if p.get("ribbon"):
            bow(s, hx - 22, hy - 120, p["ribbon"], 0.45)
    elif kind == "scepter":
        s.line(hx, hy + 50, hx - 12, hy - 160, darken(GOLD, 0.5), 11)
        s.line(hx, hy + 50, hx - 12, hy - 160, GOLD, 7)
        s.circle(hx - 13, hy - 180, 24, fill=s.radial([(0, "#ffffff"), (0.5, acc), (1, darken(acc, 0.3))], 0.35, 0.35, 0.7),
                 stroke=darken(acc, 0.45), sw=3)
        s.poly([(hx - 30, hy - 160), (hx + 4, hy - 160), (hx - 2, hy - 146), (hx - 24, hy - 146)], fill=GOLD,
               stroke=darken(GOLD, 0.5), sw=2)
    elif kind == "fan":
        cx, cy = hx, hy - 6
        pts = [(cx, cy)]
        for i in range(9):
            a = math.radians(-160 + i * 17.5)
            pts.append((cx + 96 * math.cos(a), cy + 96 * math.sin(a)))
        s.poly(pts, fill=body_fill(s, c), stroke=line, sw=3)
        for i in range(9):
            a = math.radians(-160 + i * 17.5)
            s.line(cx, cy, cx + 94 * math.cos(a), cy + 94 * math.sin(a), darken(c, 0.25), 2, 0.6)
        lace_edge(s, pts[1:], p.get("trim", "#ffffff"), 6)
    elif kind == "parasol":
        s.line(hx, hy + 10, hx + 40, hy - 330, "#8a5a3a", 6)
        top = (hx + 40, hy - 340)
        pts = [top]
        for i in range(7):
            a = math.radians(180 + i * 30)
            pts.append((top[0] + 130 * math.cos(a), top[1] + 80 + 40 * math.sin(a) * 0 + (i % 2) * 10))
        dome = [(top[0] - 130, top[1] + 80), (top[0] - 100, top[1] + 10), (top[0], top[1] - 16), (top[0] + 100, top[1] + 10),
                (top[0] + 130, top[1] + 80), (top[0] + 65, top[1] + 70), (top[0], top[1] + 82), (top[0] - 65, top[1] + 70)]
        garment(s, dome, c, p.get("pattern"), p.get("pcolor"), 0.6, sw=3, tension=0.4)
        lace_edge(s, [(top[0] - 130, top[1] + 80), (top[0] - 65, top[1] + 72), (top[0], top[1] + 84),
                      (top[0] + 65, top[1] + 72), (top[0] + 130, top[1] + 80)], "#ffffff", 7)
        s.circle(top[0], top[1] - 20, 7, fill=GOLD)
    elif kind == "mic":
        s.poly([(hx - 8, hy + 36), (hx + 8, hy + 36), (hx + 12, hy - 40), (hx - 12, hy - 40)], fill=metal(s, c), stroke=line, sw=3)
        s.circle(hx, hy - 58, 24, fill=s.radial([(0, "#ffffff"), (0.6, SILVER), (1, "#8a90a8")], 0.35, 0.35, 0.7),
                 stroke="#5a607a", sw=3)
        for dy in (-70, -58, -46):
            s.line(hx - 18, hy + dy, hx + 18, hy + dy, "#8a90a8", 1.5, 0.7)
        s.rect(hx - 13, hy - 38, 26, 10, 3, fill=acc, stroke=darken(acc, 0.4), sw=2)
        if p.get("stars"):
            for dx, dy in ((-40, -90), (34, -100)):
                s.poly(star_points(hx + dx, hy + dy, 10, 4), fill=acc, opacity=0.95)
    elif kind == "guitar":
        # across the body, neck up to the viewer's left shoulder; held at the hand
        s.curve([(250, 500), (330, 560), (400, 640)], stroke=darken(c, 0.4), sw=8)
        body = [(330, 700), (380, 660), (430, 680), (450, 740), (420, 800), (440, 860), (400, 900), (320, 880),
                (290, 820), (310, 760)]
        garment(s, body, c, p.get("pattern"), p.get("pcolor"), 0.6, sw=4, tension=0.45)
        s.circle(370, 790, 20, fill=darken(c, 0.5), stroke=darken(c, 0.6), sw=2)
        s.poly([(352, 764), (196, 560), (206, 552), (362, 756)], fill="#8a5a3a", stroke="#4a2a1a", sw=2.5)
        s.poly([(186, 540), (210, 530), (222, 552), (196, 566)], fill="#4a2a1a", stroke="#2a1a0a", sw=2)
        s.rect(330, 826, 60, 12, 3, fill=SILVER, stroke="#5a607a", sw=2)
        for i in range(4):
            s.line(200 + i * 2, 560 - i * 2, 370 + i * 2, 830 - i * 2, "#fff8e0", 1, 0.8)
        doll.arm_overlay(s, 0, 780)
    elif kind == "tambourine":
        s.circle(hx, hy - 30, 52, fill=s.radial([(0, "#fff8ea"), (1, "#f1dcb4")]), stroke=c, sw=10)
        for i in range(6):
            a = math.radians(i * 60)
            s.circle(hx + 52 * math.cos(a), hy - 30 + 52 * math.sin(a), 9, fill=GOLD, stroke=darken(GOLD, 0.5), sw=1.5)
        for i in range(4):
            a = math.radians(i * 90 + 45)
            s.line(hx + 56 * math.cos(a), hy - 30 + 56 * math.sin(a), hx + 66 * math.cos(a), hy - 30 + 66 * math.sin(a),
                   acc, 4)
        doll.arm_overlay(s, 0, 800)
    elif kind == "headphones":
        s.curve([(150, 330), (160, 170), (300, 120), (440, 170), (450, 330)], stroke=darken(c, 0.45), sw=16)
        s.curve([(150, 330), (160, 170), (300, 120), (440, 170), (450, 330)], stroke=c, sw=10)
        for x in (148, 452):
            s.ellipse(x, 330, 26, 40, fill=metal(s, c), stroke=darken(c, 0.5), sw=3)
            s.ellipse(x, 330, 12, 22, fill=acc)
    elif kind == "balloon":
        s.curve([(hx, hy), (hx - 30, hy - 200), (hx - 14, hy - 380)], stroke="#9a8aa8", sw=2)
        s.path(heart_path(hx - 12, hy - 430, 56) if p.get("heart") else
               smooth_path([(hx - 12, hy - 500), (hx + 40, hy - 460), (hx + 30, hy - 400), (hx - 12, hy - 376),
                            (hx - 54, hy - 400), (hx - 64, hy - 460)], True), fill=s.radial([(0, lighten(c, 0.6)), (1, c)], 0.35, 0.3, 0.8),
               stroke=outline_of(c), sw=3)
        s.ellipse(hx - 34, hy - 456, 10, 16, fill="#ffffff", opacity=0.6)
    elif kind == "glowsticks":
        for dx, col in ((-20, c), (14, acc)):
            s.line(hx + dx * 0.4, hy + 20, hx + dx, hy - 110, col, 16, 0.35)
            s.line(hx + dx * 0.4, hy + 20, hx + dx, hy - 110, lighten(col, 0.6), 7)
    elif kind == "lantern":
        s.line(hx, hy, hx, hy - 60, "#8a5a3a", 4)
        s.ellipse(hx, hy - 110, 46, 56, fill=s.radial([(0, "#fff3b0"), (0.6, c), (1, darken(c, 0.3))]), stroke=outline_of(c), sw=3)
        for dx in (-24, 0, 24):
            s.curve([(hx + dx * 0.5, hy - 164), (hx + dx, hy - 110), (hx + dx * 0.5, hy - 56)], stroke=darken(c, 0.3), sw=2)
        s.rect(hx - 20, hy - 172, 40, 12, 4, fill=GOLD, stroke=darken(GOLD, 0.5), sw=2)
        s.rect(hx - 20, hy - 60, 40, 10, 4, fill=GOLD, stroke=darken(GOLD, 0.5), sw=2)
    elif kind == "icecream":
        s.poly([(hx - 22, hy - 36), (hx + 22, hy - 36), (hx, hy + 40)], fill="#e0a560", stroke="#8a5a2a", sw=3)
        for dy, col in ((-50, c), (-82, acc)):
            s.circle(hx, hy + dy, 26, fill=s.radial([(0, lighten(col, 0.5)), (1, col)]), stroke=outline_of(col), sw=3)
        s.circle(hx, hy - 112, 8, fill="#e8435a")
    elif kind == "flag":
        s.line(hx, hy + 30, hx, hy - 200, "#8a5a3a", 5)
        s.poly([(hx, hy - 200), (hx + 90, hy - 176), (hx, hy - 140)], fill=body_fill(s, c), stroke=line, sw=3)
    elif kind == "pompom":
        for i in range(14):
            a = math.radians(i * 360 / 14)
            s.line(hx, hy - 10, hx + 50 * math.cos(a), hy - 10 + 50 * math.sin(a), c if i % 2 else acc, 10)
        s.circle(hx, hy - 10, 20, fill=c)


# ---------------------------------------------------------------- flower

def draw_flower(s, p):
    kind = p.get("kind", "crown")
    c = p["color"]
    acc = p.get("accent", "#ffffff")
    cols = p.get("colors", [c, acc, lighten(c, 0.35)])
    if kind == "crown":
        pts = smooth_path([(168, 226), (196, 176), (250, 150), (300, 144), (350, 150), (404, 176), (432, 226)], False).points()
        from .wear import _resample
        s.curve([(168, 226), (196, 176), (250, 150), (300, 144), (350, 150), (404, 176), (432, 226)], stroke="#5fa35a", sw=6)
        for i, (x, y) in enumerate(_resample(pts, 10)):
            if i % 2:
                s.ellipse(x, y + 10, 10, 5, fill="#7cc46e", stroke="#4a8a42", sw=1.5)
        for i, (x, y) in enumerate(_resample(pts, p.get("n", 7) - 1)):
            r = p.get("r", 18) * (1.2 if i == p.get("n", 7) // 2 else 1)
            _flower(s, x, y, r, cols[i % len(cols)], p.get("petals", 5))
        if p.get("ribbons"):
            for sg in (-1, 1):
                x = 300 + sg * 132
                s.curve([(x, 226), (x + sg * 16, 320), (x + sg * 4, 420)], stroke=p["ribbons"], sw=6)
    elif kind == "hair":
        x, y = 414, 206
        _flower(s, x, y, p.get("r", 30), c, p.get("petals", 5), big=True)
        for dx, dy, r in ((-30, 26, 14), (26, 30, 12)):
            s.ellipse(x + dx, y + dy, r * 1.4, r * 0.6, fill="#6abf69", stroke="#3f7f3e", sw=2)
        if p.get("second"):
            _flower(s, x - 34, y - 18, 16, p["second"], 5)
    elif kind == "bouquet":
        hx, hy = doll.HAND_L
        for dx in (-16, 0, 16):
            s.line(hx + dx * 0.3, hy + 20, hx + dx, hy - 50, "#5fa35a", 4)
        s.poly([(hx - 30, hy - 20), (hx + 30, hy - 20), (hx + 10, hy + 30), (hx - 10, hy + 30)], fill=p.get("wrap", "#ffffff"),
               stroke=darken(p.get("wrap", "#ffffff"), 0.3), sw=2.5)
        spots = [(-36, -70), (0, -84), (36, -70), (-20, -46), (20, -46), (-50, -40), (50, -40), (0, -58)]
        for i, (dx, dy) in enumerate(spots[:p.get("n", 7)]):
            _flower(s, hx + dx, hy + dy, p.get("r", 18), cols[i % len(cols)], p.get("petals", 6))
        for dx in (-56, 56):
            s.ellipse(hx + dx, hy - 20, 14, 7, fill="#7cc46e", stroke="#4a8a42", sw=1.5)
        bow(s, hx, hy - 10, p.get("ribbon", "#ffb3cf"), 0.5)
        doll.arm_overlay(s, 0, 830, hand=True)
    elif kind == "corsage":
        _flower(s, 340, 560, p.get("r", 22), c, 6, big=True)
        for dx in (-20, 20):
            s.ellipse(340 + dx, 584, 12, 6, fill="#7cc46e", stroke="#4a8a42", sw=1.5)


def _flower(s, x, y, r, color, petals=5, big=False):
    line = darken(color, 0.35)
    g = s.radial([(0, "#ffffff"), (0.4, lighten(color, 0.3)), (1, color)])
    for i in range(petals):
        a = math.radians(i * 360 / petals - 90)
        px, py = x + math.cos(a) * r * 0.62, y + math.sin(a) * r * 0.62
        s.ellipse(px, py, r * 0.56, r * 0.56, fill=g, stroke=line, sw=1.6)
    s.circle(x, y, r * 0.36, fill=s.radial([(0, "#fff6b0"), (1, "#f5b843")]), stroke="#c98a2a", sw=1.4)
    if big:
        for i in range(petals):
            a = math.radians(i * 360 / petals - 90)
            s.line(x, y, x + math.cos(a) * r * 0.5, y + math.sin(a) * r * 0.5, darken(color, 0.2), 1.5, 0.6)


# ---------------------------------------------------------------- effect (around the doll)

EFFECT_SPOTS = [(70, 180), (520, 150), (40, 430), (560, 400), (90, 660), (510, 640), (56, 900), (544, 880),
                (100, 1120), (500, 1100), (150, 60), (450, 60), (30, 1250), (570, 1240)]


def draw_effect(s, p):
    kind = p.get("kind", "sparkle")
    c = p["color"]
    acc = p.get("accent", "#ffffff")
    n = p.get("n", 10)
    if p.get("aura"):
        # a ring of small glints between the big motifs
        for i in range(len(EFFECT_SPOTS) - 1):
            (x0, y0), (x1, y1) = EFFECT_SPOTS[i], EFFECT_SPOTS[i + 1]
            s.poly(star_points((x0 + x1) / 2 + 10, (y0 + y1) / 2, 9, 2.5, 4, -90), fill="#ffffff", opacity=0.9)
    for i, (x, y) in enumerate(EFFECT_SPOTS[:n]):
        k = 0.7 + 0.5 * ((i * 7) % 5) / 4
        col = c if i % 2 == 0 else acc
        if kind == "sparkle":
            s.poly(star_points(x, y, 26 * k, 6 * k, 4, -90), fill=col, stroke=darken(col, 0.3), sw=1.5, opacity=0.95)
            s.circle(x + 24, y - 20, 4 * k, fill="#ffffff", opacity=0.9)
        elif kind == "stars":
            s.poly(star_points(x, y, 22 * k, 10 * k), fill=s.radial([(0, "#ffffff"), (1, col)]), stroke=darken(col, 0.35), sw=2)
        elif kind == "hearts":
            s.path(heart_path(x, y, 20 * k), fill=s.radial([(0, lighten(col, 0.6)), (1, col)], 0.4, 0.35, 0.7),
                   stroke=darken(col, 0.35), sw=2, opacity=0.95)
        elif kind == "bubbles":
            s.circle(x, y, 22 * k, fill=s.radial([(0, "#ffffff", 0.1), (0.8, col, 0.25), (1, col, 0.6)]),
                     stroke=lighten(col, 0.2), sw=2, opacity=0.9)
            s.ellipse(x - 8 * k, y - 8 * k, 6 * k, 4 * k, fill="#ffffff", opacity=0.9)
        elif kind == "petals":
            a = (i * 47) % 180
            pts = ellipse_pts(x, y, 16 * k, 8 * k, 16, a)
            s.poly(pts, fill=s.linear([(0, lighten(col, 0.5)), (1, col)]), stroke=darken(col, 0.3), sw=1.5)
        elif kind == "notes":
            motif(s, "notes", x, y, 22 * k, col, 1)
        elif kind == "butterflies":
            for sg in (-1, 1):
                s.ellipse(x + sg * 12 * k, y - 8 * k, 13 * k, 16 * k, fill=s.linear([(0, lighten(col, 0.5)), (1, col)]),
                          stroke=darken(col, 0.4), sw=1.5)
                s.ellipse(x + sg * 9 * k, y + 12 * k, 8 * k, 10 * k, fill=col, stroke=darken(col, 0.4), sw=1.5)
            s.line(x, y - 16 * k, x, y + 18 * k, darken(col, 0.5), 3)
        elif kind == "confetti":
            a = (i * 53) % 180
            pts = ellipse_pts(x, y, 14 * k, 5 * k, 4, a)
            s.poly(pts, fill=col, stroke=darken(col, 0.3), sw=1)
            s.circle(x + 20, y + 24, 6 * k, fill=acc if i % 3 else c)
        elif kind == "fireworks":
            for j in range(10):
                a = math.radians(j * 36)
                s.line(x + 10 * k * math.cos(a), y + 10 * k * math.sin(a), x + 34 * k * math.cos(a),
                       y + 34 * k * math.sin(a), col, 3.5)
            s.circle(x, y, 5 * k, fill="#ffffff")
        elif kind == "lanterns":
            s.ellipse(x, y, 18 * k, 24 * k, fill=s.radial([(0, "#fff3b0"), (1, col)]), stroke=darken(col, 0.35), sw=2)
            s.line(x, y - 24 * k, x, y - 40 * k, darken(col, 0.4), 2)


# ---------------------------------------------------------------- belt

def draw_belt(s, p):
    c = p["color"]
    line = outline_of(c)
    kind = p.get("kind", "buckle")
    y = p.get("y", 645)
    xl = doll.torso_at(y) - 8
    band = sym([(300, y - 12), (xl, y - 14), (xl - 2, y + 10), (300, y + 14)])
    if kind == "chain":
        s.curve([(xl, y), (300, y + 12), (W - xl, y)], stroke=darken(c, 0.45), sw=7)
        s.curve([(xl, y), (300, y + 12), (W - xl, y)], stroke=c, sw=4)
        for i in range(9):
            x = xl + (W - 2 * xl) * i / 8
            s.circle(x, y + 12 * math.sin(math.pi * i / 8), 4, fill=lighten(c, 0.3), stroke=line, sw=1)
        _pendant(s, p.get("charm", "heart"), 330, y + 30, p.get("accent", "#ff8fb8"), 0.6)
        return
    s.smooth(band, fill=body_fill(s, c), stroke=line, sw=3, tension=0.2)
    if kind == "buckle":
        s.rect(284, y - 14, 32, 28, 5, fill=None, stroke=darken(GOLD, 0.4), sw=7)
        s.rect(284, y - 14, 32, 28, 5, fill=None, stroke=p.get("metal", GOLD), sw=4)
    elif kind == "studs":
        for i in range(10):
            x = xl + 8 + (W - 2 * xl - 16) * i / 9
            s.circle(x, y + 2 + 4 * math.sin(math.pi * i / 9), 4, fill=SILVER, stroke="#6a7088", sw=1)
        s.rect(286, y - 12, 28, 26, 4, fill=None, stroke=SILVER, sw=4)
    elif kind == "bow":
        bow(s, 300, y, p.get("accent", lighten(c, 0.2)), 0.8)
    elif kind == "heart":
        s.path(heart_path(300, y + 2, 16), fill=p.get("accent", "#ff6f9a"), stroke=darken(p.get("accent", "#ff6f9a"), 0.4), sw=2)
    elif kind == "star":
        s.poly(star_points(300, y, 18, 8), fill=p.get("accent", GOLD), stroke=darken(p.get("accent", GOLD), 0.4), sw=2)


# ---------------------------------------------------------------- glasses

def draw_glasses(s, p):
    kind = p.get("kind", "round")
    c = p["color"]
    lens_c = p.get("lens", "#3a2a4a")
    tint = p.get("tint", 0.75)
    for side in (0, 1):
        ex, ey = doll.EYE_L if side == 0 else doll.EYE_R
        ey += 2
        sg = -1 if side == 0 else 1
        lg = s.linear([(0, lighten(lens_c, 0.35), tint), (1, lens_c, tint)])
        if kind == "heart":
            s.path(heart_path(ex, ey, 44), fill=lg, stroke=c, sw=6)
        elif kind == "star":
            s.poly(star_points(ex, ey + 2, 52, 28), fill=lg, stroke=c, sw=5)
        elif kind == "cateye":
            pts = [(ex - 44 * -sg * -1 if False else ex + sg * 50, ey - 26), (ex, ey - 30), (ex - sg * 38, ey - 20),
                   (ex - sg * 40, ey + 10), (ex, ey + 30), (ex + sg * 40, ey + 14)]
            s.smooth(pts, fill=lg, stroke=c, sw=6, tension=0.4)
        elif kind == "square":
            s.rect(ex - 44, ey - 32, 88, 64, 14, fill=lg, stroke=c, sw=6)
        else:
            s.ellipse(ex, ey, 44, 40, fill=lg, stroke=c, sw=6)
        s.ellipse(ex - 16, ey - 14, 10, 6, fill="#ffffff", opacity=0.55)
        # temple arm towards the ear
        s.line(ex + sg * 44, ey - 8, ex + sg * 72, ey - 14, c, 5)
    s.curve([(doll.EYE_L[0] + 42, doll.EYE_L[1] - 6), (300, doll.EYE_L[1] - 14), (doll.EYE_R[0] - 42, doll.EYE_R[1] - 6)],
            stroke=c, sw=5)
    if p.get("gems"):
        for x in (doll.EYE_L[0] - 40, doll.EYE_R[0] + 40):
            gem(s, x, doll.EYE_L[1] - 24, 6, p["gems"])


# ---------------------------------------------------------------- scarf

def draw_scarf(s, p):
    c = p["color"]
    line = outline_of(c)
    kind = p.get("kind", "knit")
    wrap = [(244, 470), (300, 488), (356, 470), (372, 500), (300, 530), (228, 500)]
    if kind == "neck":
        s.smooth(wrap, fill=body_fill(s, c), stroke=line, sw=3)
        s.poly([(318, 512), (352, 560), (330, 572), (308, 524)], fill=c, stroke=line, sw=3)
        s.poly([(306, 516), (300, 580), (282, 570), (294, 514)], fill=darken(c, 0.08), stroke=line, sw=3)
        pattern(s, smooth_path(wrap).points(), p.get("pattern", "dots"), p.get("pcolor", "#ffffff"), 0.45)
        return
    garment(s, wrap, c, "stripes" if kind == "knit" else p.get("pattern"), p.get("pcolor", lighten(c, 0.45)), 0.7, sw=3.5)
    tail = [(330, 500), (362, 510), (372, 660), (334, 664)]
    garment(s, tail, c, "stripes" if kind == "knit" else p.get("pattern"), p.get("pcolor", lighten(c, 0.45)), 0.7, sw=3.5,
            tension=0.2)
    for x in range(336, 372, 8):
        s.line(x, 664, x, 686, darken(c, 0.15), 4)


# ---------------------------------------------------------------- shawl

def draw_shawl(s, p):
    c = p["color"]
    sheer = p.get("sheer", 0.6)
    line = lighten(outline_of(c), 0.2)
    for side in (0, 1):
        X = (lambda x: x) if side == 0 else (lambda x: W - x)
        pts = [(X(272), 486), (X(224), 496), (X(184), 520), (X(162), 590), (X(152), 680), (X(168), 720),
               (X(200), 700), (X(214), 640), (X(232), 600), (X(250), 560), (X(262), 520)]
        g = s.linear([(0, lighten(c, 0.45), sheer + 0.2), (1, c, sheer)])
        s.smooth(pts, fill=g, stroke=line, sw=2.5)
        if p.get("pattern"):
            pattern(s, smooth_path(pts).points(), p["pattern"], p.get("pcolor", "#ffffff"), 0.5, opacity=0.7)
        if p.get("trim"):
            lace_edge(s, [(X(152), 680), (X(168), 720), (X(200), 700)], p["trim"], 6)
    if p.get("brooch"):
        gem(s, 300, 500, 8, p["brooch"])


# ---------------------------------------------------------------- cloak (behind the body)

def draw_cloak(s, p):
    c = p["color"]
    line = outline_of(c)
    hem = p.get("hem_y", 1250)
    lining = p.get("lining", lighten(c, 0.35))
    spread = p.get("spread", 1.0)
    # collar standing behind the neck
    if p.get("collar", True):
        col = [(220, 470), (196, 400), (230, 420), (262, 380), (300, 410), (338, 380), (370, 420), (404, 400), (380, 470)]
        s.smooth(col, fill=body_fill(s, p.get("collar_color", lining)), stroke=line, sw=3, tension=0.3)
    hx = 300 - 220 * spread
    pts = [(300, 478), (214, 488), (178, 520), (150, 640), (120 - 20 * spread, 900), (hx, hem - 30), (hx + 60, hem),
           (200, hem + 12), (300, hem + 18), (400, hem + 12), (W - hx - 60, hem), (W - hx, hem - 30),
           (480 + 20 * spread, 900), (450, 640), (422, 520), (386, 488)]
    garment(s, pts, c, p.get("pattern"), p.get("pcolor"), 1.0, sw=4, line=line)
    for k in (0.3, 0.6):
        for sg in (-1, 1):
            s.curve([(300 + sg * 90, 520), (300 + sg * (100 + 80 * k), 900), (300 + sg * (120 + 110 * k), hem)],
                    stroke=darken(c, 0.3), sw=3, opacity=0.35)
    if p.get("trim"):
        lace_edge(s, [(hx, hem - 30), (hx + 60, hem), (200, hem + 12), (300, hem + 18), (400, hem + 12),
                      (W - hx - 60, hem), (W - hx, hem - 30)], p["trim"], 10)
    if p.get("stars"):
        for x, y in ((140, 820), (460, 820), (110, 1040), (490, 1040), (160, 620), (440, 620)):
            s.poly(star_points(x, y, 12, 5), fill=p["stars"], opacity=0.9)
