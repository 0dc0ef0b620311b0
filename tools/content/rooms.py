"""The two home rooms: one picture per decoration slot, decorated and bare.

Rooms are 1080 x 1920 px (10.8 x 19.2 units), centre (0, 0). A slot's bare picture is the same
drawing passed through `BareSvg`: pale, greyed colours and soft outlines, the "to be decorated"
look (undashed: nanosvg's dashing leaves stray strokes). Furniture is sized for the home doll drawn
at about 0.45 scale.
"""

import math

from .svg import Svg, Path, lighten, darken, outline_of, grey_of, heart_path
from .wear import bow, _tiny_flower, pattern, motif

RW, RH = 1080, 1920


class BareSvg(Svg):
    """Draws everything pale grey with a soft outline: the undecorated state of a slot.
    (Dashed outlines would read better, but nanosvg's dashing leaves stray strokes.)"""
    bare = True

    def _conv(self, c):
        if isinstance(c, str) and c.startswith("#") and len(c) == 7:
            return lighten(grey_of(c, 0.92), 0.45)
        return c

    def _paint(self, fill, stroke, sw, opacity, extra):
        fill = self._conv(fill)
        if stroke:
            stroke = "#c2b9c9"
        return super()._paint(fill, stroke, sw, opacity, extra)

    def linear(self, stops, *a, **k):
        return super().linear([(s[0], self._conv(s[1])) + tuple(s[2:]) for s in stops], *a, **k)

    def radial(self, stops, *a, **k):
        return super().radial([(s[0], self._conv(s[1])) + tuple(s[2:]) for s in stops], *a, **k)

    def linear_abs(self, stops, *a, **k):
        return super().linear_abs([(s[0], self._conv(s[1])) + tuple(s[2:]) for s in stops], *a, **k)

    def radial_abs(self, stops, *a, **k):
        return super().radial_abs([(s[0], self._conv(s[1])) + tuple(s[2:]) for s in stops], *a, **k)


def shade(s, c):
    return s.linear([(0, lighten(c, 0.3)), (0.5, c), (1, darken(c, 0.15))], 0.2, 0, 0.8, 1)


def box(s, x, y, w, h, c, r=14, sw=5):
    s.rect(x, y, w, h, r, fill=shade(s, c), stroke=outline_of(c), sw=sw)


def fancy(s):
    return not getattr(s, "bare", False)


# ---------------------------------------------------------------- room 1: bedroom

def r1_bg(s):
    wall = "#ffe3ee"
    s.rect(0, 0, RW, 1160, 0, fill=s.linear([(0, "#fff0f6"), (1, wall)]))
    if fancy(s):
        for i in range(14):
            x = 40 + i * 80
            s.rect(x, 0, 34, 1160, 0, fill="#ffd0e2", opacity=0.6)
        for i in range(7):
            for j in range(5):
                _tiny_flower(s, 80 + i * 160 + (j % 2) * 80, 120 + j * 220, 12, "#ffffff")
    s.rect(0, 1130, RW, 40, 0, fill="#f2c7da", stroke="#c98aa8", sw=4)
    s.rect(0, 1170, RW, 750, 0, fill=s.linear([(0, "#f2d2b0"), (1, "#e0b890")]))
    for i in range(9):
        y = 1170 + i * 90
        s.line(0, y, RW, y, "#c89a70", 4, 0.7)
        for k in range(4):
            x = ((i * 173 + k * 290) % RW)
            s.line(x, y, x, y + 90, "#c89a70", 3, 0.5)


def r1_window(s):
    x, y, w, h = 140, 260, 320, 400
    s.rect(x - 20, y - 20, w + 40, h + 40, 24, fill="#ffffff", stroke="#c9a7c0", sw=6)
    s.rect(x, y, w, h, 12, fill=s.linear([(0, "#8ad0ff"), (1, "#e8f6ff")]), stroke="#c9a7c0", sw=5)
    if fancy(s):
        s.circle(x + 230, y + 110, 46, fill="#fff6c0")
        for cx, cy in ((x + 90, y + 120), (x + 200, y + 260)):
            for dx, dy, r in ((-26, 6, 24), (0, -8, 30), (28, 4, 22)):
                s.circle(cx + dx, cy + dy, r, fill="#ffffff", opacity=0.9)
    s.line(x + w / 2, y, x + w / 2, y + h, "#c9a7c0", 8)
    s.line(x, y + h / 2, x + w, y + h / 2, "#c9a7c0", 8)
    s.rect(x - 40, y + h + 10, w + 80, 30, 10, fill="#ffffff", stroke="#c9a7c0", sw=5)
    if fancy(s):
        for side in (0, 1):
            cx = x - 30 if side == 0 else x + w + 30
            sg = 1 if side == 0 else -1
            pts = [(cx - sg * 30, y - 50), (cx + sg * 90, y - 50), (cx + sg * 40, y + 200), (cx + sg * 70, y + h + 60),
                   (cx - sg * 30, y + h + 60)]
            s.smooth(pts, fill=s.linear([(0, "#ffb3cf"), (1, "#ff8fb8")], 0, 0, 1, 0), stroke="#c0507a", sw=4, tension=0.35)
            s.ellipse(cx + sg * 40, y + 200, 22, 12, fill="#f2c14e", stroke="#a07a2a", sw=3)
        s.rect(x - 60, y - 66, w + 120, 22, 10, fill="#e8c8a0", stroke="#a07a50", sw=4)
        s.rect(x + 40, y + h - 30, 70, 50, 10, fill="#ff9a7a", stroke="#b05a4a", sw=4)
        for dx in (-14, 14, 0):
            _tiny_flower(s, x + 75 + dx, y + h - 50 - (12 if dx == 0 else 0), 16, "#ff6f9a")


def r1_clock(s):
    x, y = 820, 300
    s.circle(x, y, 84, fill=shade(s, "#ffb3cf"), stroke="#c0507a", sw=6)
    s.circle(x, y, 64, fill="#ffffff", stroke="#e0a0bf", sw=4)
    for i in range(12):
        a = math.radians(i * 30)
        s.circle(x + 52 * math.cos(a), y + 52 * math.sin(a), 4, fill="#c0507a")
    s.line(x, y, x, y - 42, "#5a2a3e", 6)
    s.line(x, y, x + 30, y + 10, "#5a2a3e", 6)
    s.circle(x, y, 7, fill="#5a2a3e")
    if fancy(s):
        for sg in (-1, 1):
            s.circle(x + sg * 58, y - 72, 24, fill=shade(s, "#ffd36e"), stroke="#a07a2a", sw=4)
        bow(s, x, y + 92, "#ff8fb8", 0.8, tails=False)


def r1_shelf(s):
    x, y, w = 650, 560, 330
    s.rect(x, y, w, 26, 8, fill=shade(s, "#e8c8a0"), stroke="#a07a50", sw=5)
    for bx in (x + 40, x + w - 60):
        s.poly([(bx, y + 26), (bx + 20, y + 26), (bx + 20, y + 70)], fill="#c9a070", stroke="#a07a50", sw=3)
    if fancy(s):
        cols = ["#ff8fb8", "#9fd0ff", "#ffd36e", "#a8e6cf", "#c9a7f0"]
        for i, c in enumerate(cols):
            h = 90 + (i * 17) % 40
            s.rect(x + 20 + i * 34, y - h, 30, h, 5, fill=shade(s, c), stroke=outline_of(c), sw=3)
        s.rect(x + 220, y - 70, 60, 70, 12, fill="#ffffff", stroke="#c0a0b0", sw=4)
        for dx, dy, r in ((-14, -90, 22), (14, -96, 22), (0, -110, 24)):
            s.circle(x + 250 + dx, y + dy, r, fill="#7cc46e", stroke="#4a8a42", sw=3)
        # a little bear
        s.circle(x + 300, y - 40, 26, fill="#e0b080", stroke="#8a5a3a", sw=3)
        s.circle(x + 300, y - 82, 22, fill="#e0b080", stroke="#8a5a3a", sw=3)
        for sg in (-1, 1):
            s.circle(x + 300 + sg * 16, y - 100, 9, fill="#e0b080", stroke="#8a5a3a", sw=3)
        s.circle(x + 293, y - 84, 3, fill="#3a2a2a")
        s.circle(x + 307, y - 84, 3, fill="#3a2a2a")
    else:
        for i in range(4):
            s.rect(x + 30 + i * 60, y - 80, 40, 80, 5, fill="#ffffff", stroke="#c0c0c0", sw=3)


def r1_bed(s):
    """The bed frame and mattress (the blanket is its own picture)."""
    x0, x1 = 90, 560
    s.smooth([(x0 - 10, 1110), (x0, 1000), (325, 960), (x1, 1000), (x1 + 10, 1110)], fill=shade(s, "#ffb3cf"),
             stroke="#c0507a", sw=6, tension=0.4)
    if fancy(s):
        for hx in (200, 325, 450):
            s.path(heart_path(hx, 1040, 22), fill="#ffffff", opacity=0.9)
    box(s, x0, 1100, x1 - x0, 430, "#ffffff", 28)
    s.rect(x0 + 40, 1120, 180, 90, 40, fill=shade(s, "#fff0f6"), stroke="#e0a0bf", sw=4)
    s.rect(x1 - 220, 1120, 180, 90, 40, fill=shade(s, "#fff0f6"), stroke="#e0a0bf", sw=4)
    s.rect(x0 - 10, 1500, x1 - x0 + 20, 70, 20, fill=shade(s, "#ff8fb8"), stroke="#c0507a", sw=6)
    for lx in (x0 + 10, x1 - 40):
        s.rect(lx, 1560, 30, 40, 6, fill="#c0507a")


def r1_blanket(s):
    x0, x1 = 70, 580
    pts = [(x0, 1250), (325, 1236), (x1, 1250), (x1 + 6, 1500), (325, 1520), (x0 - 6, 1500)]
    s.smooth(pts, fill=shade(s, "#c9a7f0"), stroke="#7a5aa8", sw=6, tension=0.25)
    if fancy(s):
        from .svg import smooth_path as sp
        poly = sp(pts).points()
        pattern(s, poly, "hearts", "#ffffff", 1.1)
        s.rect(x0, 1250, x1 - x0, 40, 16, fill="#ffffff", opacity=0.85)
    else:
        s.rect(x0, 1250, x1 - x0, 40, 16, fill="#ffffff", opacity=0.85)


def r1_drawer(s):
    x, y, w, h = 640, 880, 270, 320
    box(s, x, y, w, h, "#fff0e0", 18)
    for i in range(3):
        box(s, x + 18, y + 22 + i * 96, w - 36, 82, "#ffd6e6" if fancy(s) else "#ffffff", 12, 4)
        s.circle(x + w / 2, y + 63 + i * 96, 9, fill="#f2c14e", stroke="#a07a2a", sw=3)
    for lx in (x + 14, x + w - 34):
        s.rect(lx, y + h, 20, 26, 5, fill="#c9a070")
    if fancy(s):
        # a lamp on top
        s.rect(x + 190, y - 90, 12, 90, 4, fill="#c9a070")
        s.poly([(x + 150, y - 90), (x + 242, y - 90), (x + 222, y - 160), (x + 170, y - 160)], fill=shade(s, "#ffd36e"),
               stroke="#a07a2a", sw=4)
        s.circle(x + 196, y - 120, 80, fill=s.radial([(0, "#fff6c0", 0.5), (1, "#fff6c0", 0)]))
        s.rect(x + 40, y - 60, 90, 60, 10, fill="#ffffff", stroke="#c0a0b0", sw=4)
        s.path(heart_path(x + 85, y - 30, 14), fill="#ff8fb8")


def r1_makeup_table(s):
    x, y, w = 700, 1380, 340
    s.ellipse(x + w / 2, 1250, 120, 150, fill=s.linear([(0, "#e8f6ff"), (1, "#bfe0f0")]), stroke="#c0a070", sw=10)
    if fancy(s):
        s.path(Path().M(x + 120, 1160).C(x + 140, 1140, x + 170, 1150, x + 180, 1170), None, stroke="#ffffff", sw=8, opacity=0.8)
        for i in range(8):
            a = math.radians(-90 + i * 45)
            s.circle(x + w / 2 + 132 * math.cos(a), 1250 + 162 * math.sin(a), 8, fill="#fff6c0", stroke="#c0a070", sw=2)
    box(s, x, y, w, 60, "#ffffff", 14)
    box(s, x + 20, y + 60, w - 40, 120, "#ffd6e6" if fancy(s) else "#ffffff", 10, 4)
    s.circle(x + w / 2, y + 120, 8, fill="#f2c14e")
    for lx in (x + 20, x + w - 44):
        s.rect(lx, y + 180, 24, 200, 8, fill=shade(s, "#ffffff"), stroke="#c0a0b0", sw=4)
    if fancy(s):
        for i, c in enumerate(("#ff6f9a", "#c9a7f0", "#ffd36e")):
            s.rect(x + 40 + i * 50, y - 60, 30, 60, 8, fill=shade(s, c), stroke=outline_of(c), sw=3)
        s.circle(x + 260, y - 20, 26, fill=shade(s, "#ffb3cf"), stroke="#c0507a", sw=3)
    # the stool
    s.ellipse(x + w / 2, y + 420, 90, 30, fill=shade(s, "#ff8fb8"), stroke="#c0507a", sw=4)
    s.rect(x + w / 2 - 60, y + 420, 120, 90, 20, fill=shade(s, "#ffb3cf"), stroke="#c0507a", sw=4)


def r1_sofa(s):
    x, y, w = 50, 1600, 420
    box(s, x + 20, y, w - 40, 150, "#9fd0ff", 40)
    box(s, x, y + 90, w, 130, "#7fbcf0", 30)
    for ax in (x - 10, x + w - 60):
        box(s, ax, y + 60, 70, 170, "#9fd0ff", 30)
    for lx in (x + 30, x + w - 60):
        s.rect(lx, y + 220, 30, 34, 6, fill="#5a8ac0")
    if fancy(s):
        for cx, c in ((x + 130, "#ffd36e"), (x + 290, "#ff8fb8")):
            s.rect(cx - 50, y + 40, 100, 90, 26, fill=shade(s, c), stroke=outline_of(c), sw=4)
            motif(s, "hearts", cx, y + 84, 14, "#ffffff", 0.9)
        pattern(s, [(x + 30, y + 100), (x + w - 30, y + 100), (x + w - 30, y + 210), (x + 30, y + 210)], "dots", "#ffffff", 0.6)


def r1_carpet(s):
    s.ellipse(560, 1560, 300, 130, fill=shade(s, "#c9a7f0"), stroke="#7a5aa8", sw=6)
    s.ellipse(560, 1560, 240, 96, fill=None, stroke="#ffffff", sw=8, opacity=0.8)
    if fancy(s):
        for i in range(12):
            a = math.radians(i * 30)
            _tiny_flower(s, 560 + 270 * math.cos(a), 1560 + 116 * math.sin(a), 12, "#ffd6e6")
        s.path(heart_path(560, 1560, 40), fill="#ff8fb8", opacity=0.9)


def r1_cat(s):
    x, y = 600, 1800
    s.ellipse(x, y + 40, 130, 40, fill=shade(s, "#ff8fb8"), stroke="#c0507a", sw=5)
    s.ellipse(x, y - 10, 80, 60, fill=shade(s, "#ffd08a"), stroke="#b07a3a", sw=5)
    s.circle(x + 50, y - 60, 48, fill=shade(s, "#ffd08a"), stroke="#b07a3a", sw=5)
    for sg in (-1, 1):
        s.poly([(x + 50 + sg * 20, y - 96), (x + 50 + sg * 42, y - 132), (x + 50 + sg * 44, y - 80)], fill="#ffd08a",
               stroke="#b07a3a", sw=4)
    s.curve([(x - 70, y + 10), (x - 130, y - 30), (x - 110, y - 90)], stroke="#b07a3a", sw=20)
    s.curve([(x - 70, y + 10), (x - 130, y - 30), (x - 110, y - 90)], stroke="#ffd08a", sw=12)
    if fancy(s):
        for dx in (-16, 16):
            s.curve([(x + 50 + dx - 8, y - 62), (x + 50 + dx, y - 56), (x + 50 + dx + 8, y - 62)], stroke="#3a2a2a", sw=4)
        s.ellipse(x + 50, y - 44, 6, 4, fill="#ff6f9a")
        bow(s, x + 50, y - 14, "#ff6f9a", 0.5, tails=False)
        for dx in (-30, 30):
            s.ellipse(x + 50 + dx, y - 40, 10, 6, fill="#ff9aa8", opacity=0.6)


# ---------------------------------------------------------------- room 2: living room and kitchen

def r2_bg(s):
    s.rect(0, 0, RW, 1160, 0, fill=s.linear([(0, "#eafff6"), (1, "#c8f0e0")]))
    if fancy(s):
        for i in range(9):
            for j in range(6):
                x, y = 60 + i * 120 + (j % 2) * 60, 80 + j * 170
                s.poly([(x, y - 20), (x + 16, y), (x, y + 20), (x - 16, y)], fill="#ffffff", opacity=0.6)
        for i in range(18):
            s.rect(i * 60, 900, 60, 60, 0, fill="#ffffff" if i % 2 else "#bfe8ff", stroke="#9ac8d8", sw=2)
    s.rect(0, 1130, RW, 40, 0, fill="#9ad8c0", stroke="#5aa888", sw=4)
    s.rect(0, 1170, RW, 750, 0, fill=s.linear([(0, "#e8c89a"), (1, "#c89a6a")]))
    for i in range(9):
        y = 1170 + i * 90
        s.line(0, y, RW, y, "#a07a50", 4, 0.7)
        for k in range(3):
            x = (i * 211 + k * 353) % RW
            s.line(x, y, x, y + 90, "#a07a50", 3, 0.5)


def r2_window(s):
    x, y, w, h = 380, 240, 320, 360
    s.rect(x - 18, y - 18, w + 36, h + 36, 30, fill="#ffffff", stroke="#8ab8a8", sw=6)
    s.path(Path().M(x, y + h).L(x, y + 140).C(x, y - 30, x + w, y - 30, x + w, y + 140).L(x + w, y + h).Z(),
           fill=s.linear([(0, "#ffc8a0"), (1, "#fff0d0")]), stroke="#8ab8a8", sw=5)
    if fancy(s):
        s.circle(x + 160, y + 250, 60, fill="#fff6c0")
        s.smooth([(x, y + h), (x + 80, y + 270), (x + 180, y + 300), (x + w, y + 240), (x + w, y + h)], fill="#9ad88a")
    s.line(x + w / 2, y + 30, x + w / 2, y + h, "#8ab8a8", 8)
    s.rect(x - 30, y + h + 10, w + 60, 28, 10, fill="#ffffff", stroke="#8ab8a8", sw=5)
    if fancy(s):
        for i, c in enumerate(("#ff8fb8", "#ffd36e", "#9fd0ff")):
            s.rect(x + 30 + i * 100, y + h - 40, 60, 50, 10, fill=shade(s, c), stroke=outline_of(c), sw=3)
            for dy in (-60, -80):
                s.circle(x + 60 + i * 100, y + h + dy + 20, 20, fill="#7cc46e", stroke="#4a8a42", sw=3)


def r2_cabinet(s):
    x, y, w, h = 40, 200, 300, 260
    box(s, x, y, w, h, "#fff6e0", 14)
    for i in range(2):
        box(s, x + 16 + i * (w / 2 - 8), y + 16, w / 2 - 24, h - 32, "#ffe3b8" if fancy(s) else "#ffffff", 10, 4)
        s.circle(x + w / 2 + (-20 if i == 0 else 20), y + h / 2, 8, fill="#c0a070")
    if fancy(s):
        for i, c in enumerate(("#ff8fb8", "#9fd0ff", "#ffd36e", "#a8e6cf")):
            s.rect(x + 30 + i * 64, y - 50, 44, 50, 10, fill=shade(s, c), stroke=outline_of(c), sw=3)
            s.rect(x + 38 + i * 64, y - 64, 28, 14, 4, fill="#ffffff", stroke=outline_of(c), sw=2)


def r2_shelf(s):
    x, y, w = 760, 560, 300
    for k in range(2):
        yy = y + k * 180
        s.rect(x, yy, w, 24, 8, fill=shade(s, "#c9a070"), stroke="#8a6a40", sw=5)
    if fancy(s):
        for i, c in enumerate(("#ff9a7a", "#ffd36e", "#9fd0ff")):
            s.rect(x + 30 + i * 90, y - 80, 60, 80, 12, fill=shade(s, c), stroke=outline_of(c), sw=3)
            s.rect(x + 30 + i * 90, y - 96, 60, 18, 6, fill="#ffffff", stroke=outline_of(c), sw=2)
        for i in range(3):
            s.circle(x + 60 + i * 90, y + 140, 30, fill=shade(s, "#ffffff"), stroke="#9ab0c0", sw=3)
    else:
        for i in range(3):
            s.rect(x + 30 + i * 90, y - 70, 60, 70, 10, fill="#ffffff", stroke="#c0c0c0", sw=3)


def r2_fridge(s):
    x, y, w, h = 30, 620, 260, 660
    box(s, x, y, w, h, "#bfe8ff", 30)
    s.line(x + 10, y + 230, x + w - 10, y + 230, "#6a9ab8", 5)
    for hy in (y + 80, y + 300):
        s.rect(x + w - 44, hy, 16, 110, 8, fill="#ffffff", stroke="#6a9ab8", sw=3)
    if fancy(s):
        for (mx_, my), c in (((x + 70, y + 100), "#ff6f9a"), ((x + 140, y + 380), "#ffd36e"), ((x + 80, y + 480), "#7cc46e")):
            s.path(heart_path(mx_, my, 22), fill=c, stroke=darken(c, 0.35), sw=3)
        s.rect(x + 120, y + 120, 70, 90, 6, fill="#ffffff", stroke="#c0c0d0", sw=3)
        for k in range(3):
            s.line(x + 130, y + 140 + k * 22, x + 180, y + 140 + k * 22, "#9fd0ff", 4)


def r2_bar(s):
    x, y, w, h = 330, 960, 480, 340
    box(s, x, y, w, 50, "#ffffff", 14)
    box(s, x + 20, y + 50, w - 40, h - 50, "#ffd36e", 16)
    if fancy(s):
        for i in range(4):
            s.rect(x + 46 + i * 104, y + 80, 80, h - 110, 12, fill=shade(s, "#ffe9a8"), stroke="#c09a3a", sw=4)
        # cakes and a teapot on top
        s.rect(x + 60, y - 70, 120, 70, 18, fill=shade(s, "#ffb3cf"), stroke="#c0507a", sw=4)
        s.rect(x + 60, y - 86, 120, 26, 12, fill="#ffffff", stroke="#c0507a", sw=3)
        s.circle(x + 120, y - 100, 12, fill="#e8435a")
        s.ellipse(x + 340, y - 50, 70, 50, fill=shade(s, "#9fd0ff"), stroke="#4a7aa8", sw=4)
        s.curve([(x + 410, y - 60), (x + 450, y - 80), (x + 460, y - 110)], stroke="#4a7aa8", sw=8)
        s.circle(x + 340, y - 104, 12, fill="#4a7aa8")
    # stools
    for sx in (x + 80, x + w - 80):
        s.ellipse(sx, y + h + 30, 56, 20, fill=shade(s, "#ff8fb8"), stroke="#c0507a", sw=4)
        s.rect(sx - 8, y + h + 40, 16, 120, 6, fill="#c0507a")


def r2_tree(s):
    x, y = 950, 1200
    s.poly([(x - 80, y), (x + 80, y), (x + 60, y + 120), (x - 60, y + 120)], fill=shade(s, "#ff9a7a"), stroke="#b05a4a", sw=5)
    s.rect(x - 10, y - 200, 20, 200, 6, fill="#a0714a")
    for dx, dy, r in ((-70, -260, 70), (60, -280, 70), (0, -360, 84), (-30, -180, 60), (50, -190, 56)):
        s.circle(x + dx, y + dy, r, fill=s.radial([(0, "#a6e39a"), (1, "#5fae5a")], 0.4, 0.35, 0.7), stroke="#3f7f3e", sw=4)
    if fancy(s):
        for dx, dy in ((-60, -300), (40, -340), (70, -220), (-20, -200)):
            s.circle(x + dx, y + dy, 12, fill="#ff6f6f", stroke="#a03a3a", sw=2)


def r2_carpet(s):
    x, y, w, h = 270, 1450, 540, 260
    s.rect(x, y, w, h, 40, fill=shade(s, "#9fd0ff"), stroke="#4a7aa8", sw=6)
    s.rect(x + 30, y + 30, w - 60, h - 60, 26, fill=None, stroke="#ffffff", sw=8, opacity=0.8)
    if fancy(s):
        pattern(s, [(x + 50, y + 50), (x + w - 50, y + 50), (x + w - 50, y + h - 50), (x + 50, y + h - 50)], "stars",
                "#ffffff", 1.2)
        for i in range(10):
            s.line(x + 30 + i * 54, y + h, x + 30 + i * 54, y + h + 24, "#4a7aa8", 5)


def r2_playground(s):
    x, y = 880, 1650
    box(s, x - 140, y + 150, 280, 60, "#c9a070", 16)
    s.rect(x - 20, y - 200, 40, 360, 10, fill=s.linear([(0, "#e8d0a8"), (1, "#c9a070")], 0, 0, 1, 0), stroke="#8a6a40", sw=4)
    for i in range(5):
        s.line(x - 20, y - 170 + i * 70, x + 20, y - 150 + i * 70, "#a07a50", 4, 0.8)
    box(s, x - 120, y - 40, 240, 40, "#ff8fb8", 16)
    box(s, x - 100, y - 240, 200, 40, "#9fd0ff", 16)
    if fancy(s):
        s.line(x + 80, y - 200, x + 80, y - 120, "#8a6a5a", 3)
        s.circle(x + 80, y - 110, 18, fill="#ffd36e", stroke="#a07a2a", sw=3)
        s.circle(x - 70, y + 130, 20, fill="#ff6f9a", stroke="#a0405a", sw=3)
        s.line(x - 86, y + 122, x - 54, y + 138, "#ffffff", 3)


def r2_dog(s):
    x, y = 240, 1720
    s.ellipse(x, y + 70, 170, 56, fill=shade(s, "#c9a7f0"), stroke="#7a5aa8", sw=5)
    s.ellipse(x, y + 52, 140, 36, fill="#efe6ff")
    s.ellipse(x - 10, y + 20, 100, 56, fill=shade(s, "#ffffff"), stroke="#9a8a8a", sw=5)
    s.circle(x + 80, y - 30, 54, fill=shade(s, "#ffffff"), stroke="#9a8a8a", sw=5)
    for sg in (-1, 1):
        s.ellipse(x + 80 + sg * 44, y - 20, 18, 36, fill="#c8a080", stroke="#8a6a4a", sw=4)
    s.circle(x + 80, y - 16, 10, fill="#3a2a2a")
    if fancy(s):
        for dx in (-18, 18):
            s.circle(x + 80 + dx, y - 40, 6, fill="#3a2a2a")
            s.circle(x + 80 + dx + 2, y - 42, 2, fill="#ffffff")
        s.curve([(x + 70, y + 2), (x + 80, y + 8), (x + 90, y + 2)], stroke="#3a2a2a", sw=3)
        s.rect(x + 44, y + 10, 72, 14, 7, fill="#ff6f9a", stroke="#a0405a", sw=2)
        s.circle(x + 80, y + 30, 8, fill="#f2c14e", stroke="#a07a2a", sw=2)
        s.ellipse(x - 120, y + 70, 40, 16, fill="#ffffff", stroke="#c0c0d0", sw=3)
        s.path(Path().M(x - 150, y + 80).L(x - 90, y + 80), None, stroke="#c0c0d0", sw=2)


ROOM1 = [  # (slot, price in Light, draw, sort order in the room: lower draws first)
    ("Window", 3, r1_window, 2), ("Clock", 3, r1_clock, 2), ("Carpet", 4, r1_carpet, 1), ("Shelf", 5, r1_shelf, 2),
    ("Drawer", 6, r1_drawer, 3), ("Below", 8, r1_bed, 4), ("Cat", 6, r1_cat, 6), ("MakeupTable", 10, r1_makeup_table, 5),
    ("Sofa", 12, r1_sofa, 6), ("BG", 15, r1_bg, 0),
]
ROOM2 = [
    ("Window", 4, r2_window, 2), ("Carpet_B", 5, r2_carpet, 1), ("Shefl", 6, r2_shelf, 2), ("Tree", 6, r2_tree, 4),
    ("Carbinet", 7, r2_cabinet, 2), ("Dog", 8, r2_dog, 6), ("Bar", 10, r2_bar, 4), ("Freeze", 11, r2_fridge, 3),
    ("Playground", 13, r2_playground, 5), ("BG", 15, r2_bg, 0),
]

BED_SLEEP_PX = (325, 1290)
BED_DROP_PX = ((110, 1100), (540, 1520))


def to_room(px, py):
    return [round((px - RW / 2) / 100.0, 2), round((RH / 2 - py) / 100.0, 2)]
