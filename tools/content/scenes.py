"""Duel backgrounds (1080 x 1920, portrait) and topic cards.

Backgrounds keep their middle calm: the dolls stand there on their podiums.
"""

import math

from .svg import Svg, Path, lighten, darken, outline_of, smooth_path, star_points, heart_path
from .wear import gem, _tiny_flower, motif
from . import acc as acc_mod

BW, BH = 1080, 1920


def sky(s, top, bottom, h=BH):
    s.rect(0, 0, BW, h, fill=s.linear([(0, top), (1, bottom)]))


def cloud(s, x, y, k=1.0, color="#ffffff", opacity=0.9):
    for i, (dx, dy, r) in enumerate([(-60, 10, 40), (-20, -14, 52), (34, -6, 46), (70, 14, 34), (0, 22, 44)]):
        s.circle(x + dx * k, y + dy * k, r * k, fill=color, opacity=opacity)


def sparkles(s, spots, color="#ffffff", k=1.0, opacity=0.85):
    for i, (x, y) in enumerate(spots):
        r = (14 + (i * 7) % 12) * k
        s.poly(star_points(x, y, r, r * 0.25, 4, -90), fill=color, opacity=opacity)


def floor_band(s, y, top, bottom):
    s.rect(0, y, BW, BH - y, fill=s.linear([(0, top), (1, bottom)]))


def arch_window(s, x, y, w, h, frame, glass_top, glass_bot):
    p = Path().M(x, y + h).L(x, y + w / 2).C(x, y - w * 0.15, x + w, y - w * 0.15, x + w, y + w / 2).L(x + w, y + h).Z()
    s.path(p, fill=s.linear([(0, glass_top), (1, glass_bot)]), stroke=frame, sw=14)
    s.line(x + w / 2, y + 6, x + w / 2, y + h, frame, 8)
    s.line(x, y + h * 0.55, x + w, y + h * 0.55, frame, 8)
    s.path(Path().M(x + 18, y + h - 20).L(x + 18, y + w / 2).C(x + 18, y + w * 0.1, x + w * 0.35, y + 14, x + w * 0.45, y + 12),
           fill=None, stroke="#ffffff", sw=6, opacity=0.5)


def curtain(s, x, y, w, h, color, side):
    sg = 1 if side == 0 else -1
    pts = [(x, y), (x + sg * w, y), (x + sg * w * 0.55, y + h * 0.45), (x + sg * w * 0.75, y + h), (x, y + h)]
    s.smooth(pts, fill=s.linear([(0, lighten(color, 0.3)), (0.5, color), (1, darken(color, 0.25))], 0, 0, 1, 0),
             stroke=outline_of(color), sw=5, tension=0.35)
    for k in (0.3, 0.6):
        s.curve([(x + sg * w * k, y + 10), (x + sg * w * k * 0.7, y + h * 0.5), (x + sg * w * k * 0.9, y + h - 10)],
                stroke=darken(color, 0.3), sw=4, opacity=0.5)
    s.ellipse(x + sg * w * 0.58, y + h * 0.45, 24, 12, fill="#f2c14e", stroke="#a07a2a", sw=3)


def column(s, x, y, w, h, color):
    s.rect(x, y, w, h, 8, fill=s.linear([(0, darken(color, 0.1)), (0.4, lighten(color, 0.35)), (1, darken(color, 0.15))], 0, 0, 1, 0),
           stroke=outline_of(color), sw=4)
    s.rect(x - 14, y - 24, w + 28, 30, 8, fill=lighten(color, 0.2), stroke=outline_of(color), sw=4)
    s.rect(x - 14, y + h - 6, w + 28, 30, 8, fill=lighten(color, 0.2), stroke=outline_of(color), sw=4)


def tower(s, x, y, w, h, wall, roof, flag=None):
    s.rect(x, y, w, h, 0, fill=s.linear([(0, lighten(wall, 0.2)), (1, darken(wall, 0.12))], 0, 0, 1, 0), stroke=outline_of(wall), sw=4)
    s.poly([(x - 14, y), (x + w / 2, y - w * 1.1), (x + w + 14, y)], fill=s.linear([(0, lighten(roof, 0.3)), (1, roof)]),
           stroke=outline_of(roof), sw=4)
    arch_window(s, x + w * 0.3, y + h * 0.25, w * 0.4, w * 0.55, outline_of(wall), "#fff3c4", "#ffd27a")
    if flag:
        s.line(x + w / 2, y - w * 1.1, x + w / 2, y - w * 1.1 - 60, "#8a5a3a", 4)
        s.poly([(x + w / 2, y - w * 1.1 - 60), (x + w / 2 + 46, y - w * 1.1 - 46), (x + w / 2, y - w * 1.1 - 32)], fill=flag,
               stroke=outline_of(flag), sw=3)


def tree(s, x, y, k=1.0, leaf="#7cc46e", trunk="#a0714a"):
    s.rect(x - 18 * k, y - 20 * k, 36 * k, 140 * k, 10 * k, fill=trunk, stroke=outline_of(trunk), sw=4)
    for dx, dy, r in ((-50, -60, 70), (50, -60, 70), (0, -120, 86), (0, -40, 80)):
        s.circle(x + dx * k, y + dy * k, r * k, fill=s.radial([(0, lighten(leaf, 0.3)), (1, leaf)], 0.4, 0.35, 0.7),
                 stroke=outline_of(leaf), sw=4)


def bunting(s, x0, x1, y, sag, colors):
    pts = smooth_path([(x0, y), ((x0 + x1) / 2, y + sag), (x1, y)], False).points()
    s.curve([(x0, y), ((x0 + x1) / 2, y + sag), (x1, y)], stroke="#8a6a5a", sw=4)
    from .wear import _resample
    rs = _resample([(x0, y)] + pts, 12)
    for i, (a, b) in enumerate(zip(rs, rs[1:])):
        c = colors[i % len(colors)]
        mxp = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 54)
        s.poly([a, b, mxp], fill=c, stroke=outline_of(c), sw=3)


def lantern(s, x, y, color, k=1.0):
    s.line(x, y - 40 * k, x, y - 70 * k, "#5a3a2a", 3)
    s.ellipse(x, y, 34 * k, 42 * k, fill=s.radial([(0, "#fff6c0"), (0.55, color), (1, darken(color, 0.3))]),
              stroke=outline_of(color), sw=3)
    for dx in (-16, 0, 16):
        s.curve([(x + dx * 0.5 * k, y - 40 * k), (x + dx * k, y), (x + dx * 0.5 * k, y + 40 * k)], stroke=darken(color, 0.3), sw=2)
    s.rect(x - 16 * k, y - 48 * k, 32 * k, 10 * k, 3, fill="#f2c14e")
    s.rect(x - 16 * k, y + 38 * k, 32 * k, 10 * k, 3, fill="#f2c14e")
    s.circle(x, y, 70 * k, fill=s.radial([(0, "#fff3b0", 0.35), (1, "#fff3b0", 0)]))


def firework(s, x, y, r, color):
    for j in range(16):
        a = math.radians(j * 22.5)
        s.line(x + r * 0.25 * math.cos(a), y + r * 0.25 * math.sin(a), x + r * math.cos(a), y + r * math.sin(a), color, 6)
        s.circle(x + r * 1.08 * math.cos(a), y + r * 1.08 * math.sin(a), 6, fill="#ffffff")
    s.circle(x, y, r * 0.5, fill=s.radial([(0, color, 0.5), (1, color, 0)]))


def chandelier(s, x, y, k=1.0):
    s.line(x, 0, x, y - 40 * k, "#b8912f", 5)
    s.ellipse(x, y, 120 * k, 30 * k, fill=s.linear([(0, "#ffe9a8"), (1, "#c99a3a")]), stroke="#8a6a2a", sw=4)
    for i in range(7):
        px = x - 100 * k + i * 33 * k
        s.line(px, y + 10, px, y + 60 * k, "#e8d8a8", 3)
        acc_mod._pendant(s, "drop", px, y + 70 * k, "#d9f2ff", 0.9 * k)
    for i in range(5):
        px = x - 80 * k + i * 40 * k
        s.rect(px - 6, y - 50 * k, 12, 30 * k, 3, fill="#fff6e0")
        s.ellipse(px, y - 58 * k, 8, 14, fill="#ffd36e")
    s.circle(x, y, 200 * k, fill=s.radial([(0, "#fff3c4", 0.35), (1, "#fff3c4", 0)]))


def stage_light(s, x, y, tx, color):
    s.poly([(x - 20, y), (x + 20, y), (tx + 180, 1500), (tx - 180, 1500)], fill=s.linear([(0, color, 0.55), (1, color, 0)]))
    s.rect(x - 34, y - 30, 68, 50, 12, fill="#3a3a4a", stroke="#1a1a2a", sw=4)
    s.circle(x, y + 12, 18, fill="#fff6d8")


def building(s, x, y, w, h, color, win="#fff3c4", lit=0.5, seed=1):
    s.rect(x, y, w, h, 6, fill=s.linear([(0, lighten(color, 0.2)), (1, darken(color, 0.12))], 0, 0, 1, 0),
           stroke=outline_of(color), sw=4)
    cols = max(2, int(w / 70))
    rows = max(2, int(h / 90))
    for r in range(rows):
        for c in range(cols):
            wx = x + 20 + c * (w - 40) / cols
            wy = y + 30 + r * (h - 60) / rows
            on = ((r * 7 + c * 3 + seed) % 10) / 10.0 < lit
            s.rect(wx, wy, (w - 40) / cols - 16, (h - 60) / rows - 24, 5, fill=win if on else darken(color, 0.25),
                   opacity=0.95)


# ---------------------------------------------------------------- backgrounds

def bg_princess_1(s):
    sky(s, "#f9d8ef", "#e9c8f4")
    for x in (140, 940):
        column(s, x - 40, 300, 80, 900, "#f3e6ff")
    arch_window(s, 330, 240, 420, 620, "#c9a7e0", "#bfe6ff", "#fff0fb")
    sparkles(s, [(420, 420), (660, 380), (540, 560), (460, 700), (640, 720)], "#ffffff", 1.3)
    curtain(s, 230, 180, 230, 760, "#ff8fb8", 0)
    curtain(s, 850, 180, 230, 760, "#ff8fb8", 1)
    s.rect(0, 140, BW, 70, 0, fill=s.linear([(0, "#ffb3cf"), (1, "#ff8fb8")]), stroke="#c0507a", sw=5)
    for i in range(12):
        x = 45 + i * 90
        s.poly([(x - 45, 210), (x + 45, 210), (x, 260)], fill="#ffc2d6", stroke="#c0507a", sw=3)
    floor_band(s, 1200, "#f5e3f7", "#e2c6ee")
    for i in range(9):
        y = 1200 + i * 80
        s.line(0, y, BW, y, "#d9b8e8", 3, 0.6)
    s.poly([(440, 1200), (640, 1200), (900, 1920), (180, 1920)], fill=s.linear([(0, "#ff8fb8"), (1, "#e05a8a")]),
           stroke="#b0406a", sw=5)
    s.poly([(470, 1200), (610, 1200), (820, 1920), (260, 1920)], fill=None, stroke="#ffd36e", sw=6)
    for x, y in ((120, 1300), (960, 1300)):
        s.ellipse(x, y + 120, 90, 24, fill="#c9a7e0", opacity=0.5)
        s.rect(x - 50, y - 60, 100, 180, 20, fill=s.linear([(0, "#fff3c4"), (1, "#f2c14e")], 0, 0, 1, 0), stroke="#a07a2a", sw=4)
        for dx in (-30, 0, 30):
            _tiny_flower(s, x + dx, y - 80, 22, "#ff8fb8")


def bg_princess_2(s):
    sky(s, "#bfe6ff", "#fff0fb", 1300)
    for x, y, k in ((200, 260, 1.2), (820, 200, 1.0), (560, 420, 0.8)):
        cloud(s, x, y, k)
    # a rainbow behind the castle
    for i, c in enumerate(["#ff9aa8", "#ffc88a", "#fff08a", "#a8e6a0", "#9fd0ff", "#c9a7f0"]):
        r = 620 - i * 34
        s.path(Path().M(540 - r, 1000).C(540 - r, 1000 - r * 1.33, 540 + r, 1000 - r * 1.33, 540 + r, 1000), None, stroke=c, sw=34,
               opacity=0.55)
    s.smooth([(0, 1000), (300, 900), (600, 940), (1080, 880), (1080, 1300), (0, 1300)], fill="#a8e6a0", stroke="#6ab06a", sw=4)
    tower(s, 300, 620, 120, 380, "#fff0fb", "#ff8fb8", "#ff6f9a")
    tower(s, 660, 620, 120, 380, "#fff0fb", "#ff8fb8", "#8ad8ff")
    s.rect(400, 720, 280, 280, 0, fill=s.linear([(0, "#fff6fb"), (1, "#f2dcef")], 0, 0, 1, 0), stroke="#c8a0c0", sw=4)
    for i in range(7):
        s.rect(400 + i * 40, 690, 28, 34, 0, fill="#fff6fb", stroke="#c8a0c0", sw=3)
    tower(s, 480, 480, 120, 520, "#fff6fb", "#c9a7f0", "#ffd36e")
    s.path(Path().M(500, 1000).L(500, 900).C(500, 840, 580, 840, 580, 900).L(580, 1000).Z(), fill="#c98a5a", stroke="#8a5a3a", sw=4)
    floor_band(s, 1300, "#a8e6a0", "#7ccf84")
    for x, y in ((90, 1400), (1000, 1420), (160, 1700), (930, 1700), (60, 1850), (1020, 1860)):
        for dx, dy in ((-24, 0), (24, 0), (0, -26)):
            _tiny_flower(s, x + dx, y + dy, 22, ["#ff8fb8", "#ffd36e", "#c9a7f0"][(x + dy) % 3])
    sparkles(s, [(150, 500), (940, 560), (760, 330), (330, 380)], "#ffffff", 1.2)


def bg_wedding_1(s):
    sky(s, "#fff8f0", "#f6e6dc")
    arch_window(s, 290, 200, 500, 760, "#d8b88a", "#ffe6f0", "#e8f4ff")
    for i, (x, y) in enumerate([(400, 420), (540, 360), (680, 420), (470, 560), (610, 560), (540, 700)]):
        s.circle(x, y, 46, fill=["#ffc2d6", "#bfe8ff", "#fff3c4"][i % 3], opacity=0.7)
    # flower arch
    for i in range(19):
        a = math.radians(180 + i * 10)
        x, y = 540 + 420 * math.cos(a), 1160 + 560 * math.sin(a)
        _tiny_flower(s, x, y, 34, ["#ffffff", "#ffc2d6", "#ffe3ee"][i % 3])
        if i % 2:
            s.ellipse(x + 22, y + 20, 20, 10, fill="#9ad48a", stroke="#5a9a4a", sw=2)
    for x in (120, 960):
        s.rect(x - 20, 1160, 40, 240, 8, fill="#ffffff", stroke="#d8c8b8", sw=4)
    floor_band(s, 1300, "#f4e4d8", "#e6cfc0")
    s.poly([(430, 1300), (650, 1300), (860, 1920), (220, 1920)], fill="#ffffff", stroke="#e0c8b8", sw=4)
    for x, y in ((330, 1500), (700, 1560), (420, 1760), (640, 1820), (520, 1420)):
        s.ellipse(x, y, 14, 8, fill="#ffb3cf", opacity=0.9)
    sparkles(s, [(160, 300), (920, 340), (200, 900), (880, 880)], "#f2c14e", 1.1)


def bg_wedding_2(s):
    sky(s, "#dff1ff", "#fff4f8", 1250)
    for x, y, k in ((180, 240, 1.1), (880, 300, 1.0), (520, 160, 0.8)):
        cloud(s, x, y, k)
    s.smooth([(0, 1100), (360, 1020), (720, 1060), (1080, 1000), (1080, 1300), (0, 1300)], fill="#bfe8b0", stroke="#8ac07a", sw=4)
    for x in (110, 970):
        tree(s, x, 1080, 1.3, "#a8dca0")
    # white arch with roses
    s.path(Path().M(250, 1400).L(250, 760).C(250, 380, 830, 380, 830, 760).L(830, 1400), None, stroke="#d8d0c8", sw=46)
    s.path(Path().M(250, 1400).L(250, 760).C(250, 380, 830, 380, 830, 760).L(830, 1400), None, stroke="#ffffff", sw=34)
    for i in range(22):
        t = i / 21.0
        if t < 0.5:
            a = math.radians(180 + t * 2 * 180)
            x, y = 540 + 290 * math.cos(a), 760 + 330 * math.sin(a)
        else:
            x, y = (250 if i % 2 else 830), 760 + (t - 0.5) * 1100
        _tiny_flower(s, x, y, 26, ["#ff9ec4", "#ffffff", "#ffc2d6"][i % 3])
    floor_band(s, 1300, "#bfe8b0", "#98d48c")
    for i in range(10):
        s.path(heart_path(120 + i * 95, 1500 + (i % 3) * 130, 18), fill="#ffc2d6", opacity=0.8)
    sparkles(s, [(540, 320), (300, 620), (780, 620)], "#ffffff", 1.2)


def bg_casual_1(s):
    sky(s, "#bfe6ff", "#e8f6ff", 1250)
    cloud(s, 240, 200, 1.0)
    cloud(s, 820, 280, 0.8)
    building(s, -20, 420, 300, 840, "#ffb3a0", seed=1)
    building(s, 250, 620, 240, 640, "#a8d8ff", seed=2)
    building(s, 600, 520, 260, 740, "#ffe08a", seed=3)
    building(s, 830, 380, 280, 880, "#c9a7f0", seed=4)
    for x in (160, 930):
        tree(s, x, 1160, 0.9)
    floor_band(s, 1250, "#d8d8e4", "#c0c0d0")
    s.rect(0, 1250, BW, 60, 0, fill="#b0b0c4")
    for i in range(8):
        s.rect(40 + i * 140, 1500, 80, 18, 6, fill="#ffffff", opacity=0.7)
    s.rect(0, 1700, BW, 220, 0, fill="#c8c8d8")
    sparkles(s, [(540, 320), (700, 160)], "#ffffff", 1.0)


def bg_casual_2(s):
    sky(s, "#cdeeff", "#f2fbff", 1200)
    s.circle(880, 260, 110, fill=s.radial([(0, "#fff6c0"), (0.6, "#ffe14d"), (1, "#ffe14d", 0)]))
    cloud(s, 260, 280, 1.1)
    s.smooth([(0, 1000), (260, 880), (560, 960), (860, 860), (1080, 920), (1080, 1300), (0, 1300)], fill="#a6e39a", stroke="#6ab06a", sw=4)
    s.smooth([(0, 1160), (400, 1080), (800, 1140), (1080, 1090), (1080, 1920), (0, 1920)], fill=s.linear([(0, "#b8ec9e"), (1, "#86cf7c")]),
             stroke="#6ab06a", sw=4)
    for x, k in ((120, 1.2), (360, 0.8), (780, 0.9), (980, 1.3)):
        tree(s, x, 1060 if k < 1 else 1120, k)
    # a bench and a path
    s.poly([(440, 1160), (640, 1160), (900, 1920), (180, 1920)], fill="#f2e0c0", stroke="#d0b890", sw=4)
    s.rect(720, 1300, 260, 30, 8, fill="#c98a5a", stroke="#8a5a3a", sw=4)
    s.rect(720, 1250, 260, 30, 8, fill="#c98a5a", stroke="#8a5a3a", sw=4)
    for x in (740, 950):
        s.rect(x, 1330, 16, 80, 4, fill="#8a5a3a")
    for x, y in ((100, 1500), (200, 1750), (960, 1600), (880, 1820)):
        _tiny_flower(s, x, y, 24, "#ffffff")


def bg_beach_1(s):
    sky(s, "#7fd6ff", "#d8f6ff", 1000)
    s.circle(830, 300, 120, fill=s.radial([(0, "#fffbe0"), (0.55, "#ffe14d"), (1, "#ffe14d", 0)]))
    cloud(s, 220, 260, 1.0)
    cloud(s, 560, 180, 0.7)
    s.rect(0, 900, BW, 400, 0, fill=s.linear([(0, "#3ccfe0"), (1, "#1fa8c8")]))
    for i in range(6):
        y = 940 + i * 55
        s.curve([(0, y), (270, y - 14), (540, y), (810, y - 14), (1080, y)], stroke="#ffffff", sw=5, opacity=0.5)
    s.smooth([(0, 1240), (300, 1200), (700, 1230), (1080, 1190), (1080, 1920), (0, 1920)], fill=s.linear([(0, "#ffe8b0"), (1, "#f5d08a")]),
             stroke="#e0b870", sw=4)
    # palm tree
    s.smooth([(120, 1500), (150, 1200), (190, 900), (230, 700), (250, 710), (220, 900), (185, 1200), (160, 1500)],
             fill="#c98a5a", stroke="#8a5a3a", sw=4)
    for a in (-160, -120, -70, -30, 10):
        r = math.radians(a)
        ex, ey = 240 + 240 * math.cos(r), 700 + 140 * math.sin(r) + 60
        s.smooth([(240, 700), ((240 + ex) / 2, min(700, ey) - 60), (ex, ey), ((240 + ex) / 2, min(700, ey) - 10)],
                 fill="#5fc46e", stroke="#3a8a4a", sw=4)
    # umbrella
    s.line(880, 1500, 900, 1150, "#ffffff", 8)
    s.path(Path().M(700, 1190).C(720, 1010, 1080, 1010, 1100, 1190).Z(), fill=s.linear([(0, "#ff8a7a"), (1, "#ff5f6f")]),
           stroke="#b0404a", sw=5)
    for x in (800, 900, 1000):
        s.line(900, 1060, x, 1190, "#ffffff", 6, 0.8)
    for x, y in ((400, 1600), (700, 1750), (250, 1820)):
        acc_mod._pendant(s, "shell", x, y, "#ffb3c6", 2.2)
    s.poly(star_points(860, 1700, 40, 18), fill="#ff9a5a", stroke="#c0603a", sw=3)


def bg_beach_2(s):
    sky(s, "#ff9a8a", "#ffe0a0", 1050)
    s.circle(540, 980, 200, fill=s.radial([(0, "#fff6c0"), (0.5, "#ffb84d"), (1, "#ff8a5a", 0)]))
    s.rect(0, 980, BW, 320, 0, fill=s.linear([(0, "#c86aa8"), (1, "#6a5ab8")]))
    for i in range(6):
        y = 1010 + i * 45
        s.line(360 + i * 20, y, 720 - i * 20, y, "#ffd08a", 6, 0.7)
    s.smooth([(0, 1260), (360, 1220), (760, 1250), (1080, 1210), (1080, 1920), (0, 1920)], fill=s.linear([(0, "#f0c090"), (1, "#d8a070")]),
             stroke="#b88050", sw=4)
    for x, sg in ((80, 1), (1000, -1)):
        s.smooth([(x - 20, 1500), (x + sg * 20, 1100), (x + sg * 80, 700), (x + sg * 100, 710), (x + sg * 40, 1100), (x + 20, 1500)],
                 fill="#4a2a4a", sw=0)
        for a in (-150, -110, -60, -20, 20):
            r = math.radians(a if sg > 0 else 180 - a)
            cx, cy = x + sg * 90, 700
            ex, ey = cx + 220 * math.cos(r), cy + 120 * math.sin(r) + 50
            s.smooth([(cx, cy), ((cx + ex) / 2, min(cy, ey) - 50), (ex, ey), ((cx + ex) / 2, min(cy, ey) - 8)], fill="#4a2a4a")
    for x, y in ((300, 300), (760, 240), (540, 420)):
        s.curve([(x - 20, y), (x, y - 12), (x + 20, y)], stroke="#6a3a5a", sw=4)
        s.curve([(x + 20, y), (x + 40, y - 12), (x + 60, y)], stroke="#6a3a5a", sw=4)
    sparkles(s, [(200, 200), (900, 160), (640, 300)], "#fff6d8", 0.9)


def bg_evening_1(s):
    sky(s, "#3a1f5a", "#1f1238")
    for x in (0, 1080):
        curtain(s, x, 0, 300, 1300, "#8a1f3d", 0 if x == 0 else 1)
    s.rect(0, 0, BW, 90, 0, fill="#6a1530", stroke="#3a0a1a", sw=4)
    for x in (320, 760):
        chandelier(s, x, 300, 0.9)
    chandelier(s, 540, 420, 1.2)
    floor_band(s, 1250, "#5a3a7a", "#2a1a3e")
    for i in range(12):
        x = i * 100
        s.poly([(x, 1250), (x + 50, 1250), (x - 200, 1920), (x - 300, 1920)], fill="#ffffff", opacity=0.05)
    s.ellipse(540, 1560, 460, 120, fill=s.radial([(0, "#f2c14e", 0.35), (1, "#f2c14e", 0)]))
    sparkles(s, [(150, 600), (930, 640), (420, 900), (680, 860), (240, 1000), (860, 1020)], "#ffe9a8", 1.0)


def bg_evening_2(s):
    sky(s, "#141a3a", "#3a2a6a", 1300)
    s.circle(820, 280, 90, fill="#fff6d8")
    s.circle(850, 260, 80, fill="#1a2048")
    for i in range(40):
        x = (i * 137) % 1080
        y = (i * 251) % 900
        s.circle(x, y, 2 + i % 3, fill="#ffffff", opacity=0.8)
    for i, (x, w, h) in enumerate([(0, 160, 520), (140, 120, 680), (250, 180, 420), (420, 140, 760), (550, 200, 500),
                                    (740, 130, 640), (860, 220, 460)]):
        building(s, x, 1300 - h, w, h, "#2a2a5a", win="#ffd36e", lit=0.35, seed=i)
    s.rect(0, 1200, BW, 40, 0, fill="#d9dde8", stroke="#8a90a8", sw=4)
    for x in range(20, 1080, 70):
        s.rect(x, 1240, 24, 180, 6, fill="#d9dde8", stroke="#8a90a8", sw=3)
    floor_band(s, 1420, "#4a3a6a", "#2a1f48")
    sparkles(s, [(200, 200), (540, 140), (400, 380), (640, 420)], "#ffffff", 0.8)


def bg_music_1(s):
    sky(s, "#1a1030", "#2a1848")
    for x, tx, c in ((180, 360, "#ff3c8e"), (540, 540, "#8ad8ff"), (900, 720, "#e6ff4d")):
        stage_light(s, x, 120, tx, c)
    s.rect(0, 60, BW, 40, 0, fill="#3a3a4a", stroke="#1a1a2a", sw=4)
    for x in (60, 900):
        s.rect(x, 900, 140, 340, 14, fill="#2a2a38", stroke="#0a0a18", sw=5)
        for cy, r in ((980, 40), (1120, 56)):
            s.circle(x + 70, cy, r, fill="#4a4a5a", stroke="#0a0a18", sw=4)
            s.circle(x + 70, cy, r * 0.35, fill="#1a1a2a")
    floor_band(s, 1240, "#3a2a5a", "#1a1030")
    s.rect(0, 1240, BW, 30, 0, fill="#ff3c8e")
    for i in range(8):
        motif(s, "notes", 150 + i * 115, 500 + (i % 3) * 140, 34, ["#ff3c8e", "#8ad8ff", "#e6ff4d"][i % 3], 0.8)
    sparkles(s, [(300, 300), (780, 320), (540, 720)], "#ffffff", 1.0)


def bg_music_2(s):
    sky(s, "#5a1f8a", "#ff5fa8")
    for i, c in enumerate(["#ff3cf0", "#3cf0ff", "#ffe14d"]):
        r = 360 - i * 70
        s.circle(540, 640, r, fill=None, stroke=c, sw=14, opacity=0.85)
        s.circle(540, 640, r, fill=None, stroke="#ffffff", sw=4, opacity=0.8)
    for i in range(14):
        h = 120 + (i * 53) % 240
        x = 40 + i * 75
        s.rect(x, 1240 - h, 50, h, 8, fill=s.linear([(0, "#3cf0ff"), (1, "#ff3cf0")]), opacity=0.8)
    floor_band(s, 1240, "#2a1048", "#140828")
    for i in range(10):
        s.line(0, 1260 + i * 70, BW, 1260 + i * 70, "#ff3cf0", 3, 0.3)
    for i in range(8):
        x = i * 150
        s.line(540, 1240, x - 300, 1920, "#3cf0ff", 3, 0.3)
    for i in range(6):
        motif(s, "notes", 140 + i * 160, 260 + (i % 2) * 80, 36, "#ffffff", 0.9)


def bg_festival_1(s):
    sky(s, "#141a4a", "#4a2a7a", 1300)
    for x, y, r, c in ((220, 300, 140, "#ff4fa8"), (820, 240, 160, "#ffd23c"), (560, 520, 110, "#3cb8ff"), (160, 720, 90, "#7ed957")):
        firework(s, x, y, r, c)
    for i in range(30):
        s.circle((i * 173) % 1080, (i * 97) % 1100, 2 + i % 2, fill="#ffffff", opacity=0.7)
    s.curve([(0, 900), (540, 1020), (1080, 900)], stroke="#3a2a2a", sw=4)
    for i, c in enumerate(["#ff7a3c", "#ff4fa8", "#ffd23c", "#1fc8b0", "#9b5cff", "#ff6f6f", "#3cb8ff"]):
        t = (i + 0.5) / 7
        x = t * 1080
        y = 900 + 120 * 4 * t * (1 - t)
        lantern(s, x, y + 60, c, 1.0)
    floor_band(s, 1300, "#3a2a5a", "#1a1030")
    for x in (150, 930):
        s.poly([(x - 120, 1360), (x + 120, 1360), (x, 1180)], fill="#ff6f6f", stroke="#a03a3a", sw=4)
        s.rect(x - 110, 1360, 220, 160, 6, fill="#fff0d8", stroke="#c0a080", sw=4)
        for k in range(4):
            s.rect(x - 110 + k * 55, 1360, 28, 160, 0, fill="#ff6f6f", opacity=0.8)


def bg_festival_2(s):
    sky(s, "#8ad8ff", "#fff6d0", 1250)
    cloud(s, 200, 240, 1.0)
    cloud(s, 860, 180, 0.9)
    for i, (x, c) in enumerate(((180, "#ff4fa8"), (300, "#ffd23c"), (780, "#3cb8ff"), (900, "#7ed957"))):
        y = 420 + (i % 2) * 120
        s.curve([(x, y + 90), (x - 20, y + 200), (x + 10, y + 320)], stroke="#9a8aa8", sw=2)
        s.ellipse(x, y, 58, 74, fill=s.radial([(0, lighten(c, 0.6)), (1, c)], 0.35, 0.3, 0.8), stroke=outline_of(c), sw=4)
        s.ellipse(x - 20, y - 26, 12, 20, fill="#ffffff", opacity=0.6)
    bunting(s, -20, 1100, 120, 160, ["#ff7a3c", "#ff4fa8", "#ffd23c", "#1fc8b0", "#9b5cff"])
    s.smooth([(0, 1060), (340, 990), (700, 1040), (1080, 980), (1080, 1920), (0, 1920)], fill=s.linear([(0, "#b8ec7e"), (1, "#7ed957")]),
             stroke="#5aa84a", sw=4)
    cols = ["#ff7a3c", "#ff4fa8", "#ffd23c", "#ffffff", "#9b5cff"]
    for i in range(28):
        x = (i * 211) % 1040 + 20
        y = 1100 + (i * 137) % 800
        if 330 < x < 750 and y < 1700:
            continue
        _tiny_flower(s, x, y, 20 + (i % 3) * 4, cols[i % len(cols)])
    for x in (120, 960):
        s.poly([(x - 100, 1120), (x + 100, 1120), (x, 960)], fill="#ff4fa8", stroke="#a02a6a", sw=4)
        s.rect(x - 90, 1120, 180, 140, 6, fill="#fff6e0", stroke="#c0a080", sw=4)


BACKGROUNDS = {
    "Princess": (bg_princess_1, bg_princess_2), "Wedding": (bg_wedding_1, bg_wedding_2),
    "Casual": (bg_casual_1, bg_casual_2), "Beach": (bg_beach_1, bg_beach_2),
    "Evening": (bg_evening_1, bg_evening_2), "Music": (bg_music_1, bg_music_2),
    "Festival": (bg_festival_1, bg_festival_2),
}


# ---------------------------------------------------------------- topic cards (300 x 380)

CARD_COLORS = {
    "Princess": ("#ffb3cf", "#c9a7f0"), "Wedding": ("#fff4f8", "#f2d8c8"), "Casual": ("#9fd0ff", "#7bd3a8"),
    "Beach": ("#7fe0ff", "#ffe08a"), "Evening": ("#5a2a8a", "#23305a"), "Music": ("#ff3c8e", "#5a1f8a"),
    "Festival": ("#ffd23c", "#ff4fa8"),
}


def topic_card(s, topic):
    a, b = CARD_COLORS[topic]
    s.rect(6, 6, 288, 368, 36, fill=s.linear([(0, lighten(a, 0.2)), (1, b)]), stroke=darken(b, 0.35), sw=6)
    s.rect(22, 22, 256, 336, 26, fill=None, stroke="#ffffff", sw=4, opacity=0.7)
    s.ellipse(150, 180, 110, 110, fill=s.radial([(0, "#ffffff", 0.9), (1, "#ffffff", 0)]))
    cx, cy = 150, 180
    if topic == "Princess":
        g = Svg("t")
        acc_mod.draw_hat(g, {"kind": "crown", "color": "#f2c14e", "accent": "#ff6f9a"})
        s.group(g, "translate(-117 42) scale(0.9)")
    elif topic == "Wedding":
        for dx, c in ((-28, "#f2c14e"), (28, "#d9dde8")):
            s.circle(cx + dx, cy + 10, 52, fill=None, stroke=darken(c, 0.35), sw=18)
            s.circle(cx + dx, cy + 10, 52, fill=None, stroke=c, sw=12)
        gem(s, cx - 28, cy - 46, 16, "#bfe8ff")
        s.path(heart_path(cx, cy - 90, 20), fill="#ff8fb8", stroke="#c0507a", sw=3)
    elif topic == "Casual":
        pts = [(cx - 40, cy - 70), (cx - 96, cy - 40), (cx - 74, cy), (cx - 50, cy - 12), (cx - 50, cy + 80),
               (cx + 50, cy + 80), (cx + 50, cy - 12), (cx + 74, cy), (cx + 96, cy - 40), (cx + 40, cy - 70),
               (cx + 20, cy - 50), (cx - 20, cy - 50)]
        s.poly(pts, fill=s.linear([(0, "#ffe38a"), (1, "#ffc84d")]), stroke="#a07a2a", sw=5)
        s.path(heart_path(cx, cy + 12, 22), fill="#ff6f9a", stroke="#b0405a", sw=3)
    elif topic == "Beach":
        s.circle(cx + 40, cy - 40, 50, fill=s.radial([(0, "#fff6c0"), (1, "#ffc84d")]), stroke="#d09a2a", sw=4)
        for i in range(8):
            an = math.radians(i * 45)
            s.line(cx + 40 + 62 * math.cos(an), cy - 40 + 62 * math.sin(an), cx + 40 + 82 * math.cos(an),
                   cy - 40 + 82 * math.sin(an), "#ffb84d", 6)
        s.path(Path().M(cx - 100, cy + 70).C(cx - 60, cy + 40, cx - 30, cy + 90, cx, cy + 60).C(cx + 30, cy + 30, cx + 60, cy + 90,
                                                                                             cx + 100, cy + 60), None,
               stroke="#3ccfe0", sw=14)
        acc_mod._pendant(s, "shell", cx - 50, cy - 10, "#ffb3c6", 2.4)
    elif topic == "Evening":
        s.path(Path().M(cx + 20, cy - 90).C(cx - 80, cy - 80, cx - 80, cy + 60, cx + 20, cy + 70).C(cx - 30, cy + 30, cx - 30, cy - 50,
                                                                                                cx + 20, cy - 90).Z(),
               fill="#fff3c4", stroke="#d0a84a", sw=4)
        for x, y in ((cx + 60, cy - 60), (cx + 80, cy + 20), (cx + 30, cy + 10)):
            s.poly(star_points(x, y, 18, 7), fill="#ffffff")
        gem(s, cx + 10, cy + 100, 18, "#c9b6ff")
    elif topic == "Music":
        s.poly([(cx - 10, cy + 90), (cx + 10, cy + 90), (cx + 14, cy - 10), (cx - 14, cy - 10)], fill="#d9dde8", stroke="#5a607a", sw=4)
        s.circle(cx, cy - 40, 42, fill=s.radial([(0, "#ffffff"), (1, "#9aa0b8")]), stroke="#5a607a", sw=4)
        motif(s, "notes", cx - 70, cy - 70, 30, "#ffffff", 1)
        motif(s, "notes", cx + 72, cy - 20, 26, "#e6ff4d", 1)
    else:
        lantern(s, cx - 40, cy + 10, "#ff7a3c", 1.1)
        lantern(s, cx + 50, cy - 20, "#ff4fa8", 0.9)
        firework(s, cx + 60, cy + 80, 30, "#ffffff")
    sparkles(s, [(50, 60), (250, 80), (60, 320), (246, 300)], "#ffffff", 0.8)
    s.rect(40, 300, 220, 48, 24, fill="#ffffff", opacity=0.85, stroke=darken(b, 0.2), sw=3)


def build_scenes(w):
    """Topic list, backgrounds and cards; returns the topic records."""
    from .catalog import TOPICS
    recs = []
    for topic in TOPICS:
        bgs = []
        for i, fn in enumerate(BACKGROUNDS[topic]):
            s = Svg("bg")
            fn(s)
            bgs.append({"bg": w.svg_full(f"Sprites/Backgrounds/{topic}_{i + 1}", s, BW, BH)})
        s = Svg("tc")
        topic_card(s, topic)
        card = w.svg_full(f"Sprites/Topics/{topic}", s, 300, 380)
        key = topic.lower()
        recs.append({"typeTopic": topic, "sprite": card, "s_key_localize": f"s_topic_{key}_des",
                     "s_name": f"s_topic_{key}", "dataBGs": bgs})
    return recs
