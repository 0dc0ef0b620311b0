"""Interface art under Sprites/UI: currency icons, badges, buttons, panels, bars, podiums, the
logo and the loading background. Every function draws into a fixed-size canvas given in UI_ART."""

import math

from .svg import Path, lighten, darken, star_points, heart_path
from .wear import bow, gem, _tiny_flower

PINK = "#ff7aa8"
PLUM = "#6a2a5a"


def coin(s, w=128, h=128):
    c = w / 2
    s.circle(c, c + 4, c - 8, fill="#c98a1a")
    s.circle(c, c, c - 8, fill=s.radial([(0, "#fff3a8"), (0.6, "#ffd23c"), (1, "#e8a41a")], 0.38, 0.32, 0.75),
             stroke="#a0620a", sw=5)
    s.circle(c, c, c - 24, fill=None, stroke="#e8a41a", sw=5)
    s.poly(star_points(c, c + 2, c * 0.42, c * 0.18), fill="#fff6c8", stroke="#c98a1a", sw=3)
    s.ellipse(c - c * 0.35, c - c * 0.45, c * 0.18, c * 0.1, fill="#ffffff", opacity=0.8)


def light(s, w=128, h=128):
    c = w / 2
    s.circle(c, c, c - 4, fill=s.radial([(0, "#fff6c0", 0.9), (0.6, "#ffe680", 0.4), (1, "#ffe680", 0)]))
    for i in range(8):
        a = math.radians(i * 45)
        s.line(c + 34 * math.cos(a), c + 34 * math.sin(a), c + 54 * math.cos(a), c + 54 * math.sin(a), "#ffd23c", 6)
    s.poly(star_points(c, c + 2, 40, 18), fill=s.radial([(0, "#ffffff"), (0.5, "#fff08a"), (1, "#ffc23c")]),
           stroke="#d08a1a", sw=4)
    s.circle(c - 10, c - 8, 6, fill="#ffffff", opacity=0.9)


def heart(s, w=128, h=128):
    c = w / 2
    s.path(heart_path(c, c + 8, 54), fill=s.radial([(0, "#ffb3cf"), (0.6, "#ff5f8f"), (1, "#e8356a")], 0.38, 0.35, 0.7),
           stroke="#a01a4a", sw=5)
    s.ellipse(c - 24, c - 12, 12, 8, fill="#ffffff", opacity=0.85)


def lock(s, w=96, h=112):
    s.path(Path().M(24, 52).L(24, 36).C(24, 6, 72, 6, 72, 36).L(72, 52), None, stroke="#6a6a7a", sw=12)
    s.path(Path().M(24, 52).L(24, 36).C(24, 6, 72, 6, 72, 36).L(72, 52), None, stroke="#c0c4d4", sw=6)
    s.rect(10, 48, 76, 58, 14, fill=s.linear([(0, "#ffe08a"), (1, "#f2a81a")]), stroke="#a0620a", sw=5)
    s.circle(48, 72, 9, fill="#7a4a1a")
    s.rect(44, 74, 8, 18, 3, fill="#7a4a1a")


def video(s, w=112, h=84):
    s.rect(4, 4, 104, 76, 20, fill=s.linear([(0, "#b58cff"), (1, "#7a4ae0")]), stroke="#4a2a8a", sw=5)
    s.poly([(44, 24), (44, 60), (76, 42)], fill="#ffffff", stroke="#ffffff", sw=4)
    s.ellipse(30, 18, 14, 6, fill="#ffffff", opacity=0.5)


def tick(s, w=112, h=112):
    s.circle(56, 56, 50, fill=s.radial([(0, "#b8f5a8"), (1, "#4ac45a")], 0.4, 0.35, 0.7), stroke="#2a7a3a", sw=5)
    s.poly([(30, 58), (48, 76), (82, 38)], None, stroke="#ffffff", sw=13, closed=False)


def pill(color):
    def draw(s, w=360, h=120):
        s.rect(4, 10, w - 8, h - 14, (h - 14) / 2, fill=darken(color, 0.35))
        s.rect(4, 4, w - 8, h - 14, (h - 14) / 2, fill=s.linear([(0, lighten(color, 0.35)), (0.5, color), (1, darken(color, 0.1))]),
               stroke=darken(color, 0.45), sw=5)
        s.rect(28, 14, w - 56, (h - 14) * 0.32, (h - 14) * 0.16, fill="#ffffff", opacity=0.45)
    return draw


def panel(s, w=720, h=900):
    s.rect(8, 18, w - 16, h - 26, 60, fill="#d88ab8", opacity=0.6)
    s.rect(8, 8, w - 16, h - 26, 60, fill=s.linear([(0, "#fff7fb"), (1, "#ffe6f2")]), stroke="#c0508a", sw=8)
    s.rect(30, 30, w - 60, h - 70, 44, fill=None, stroke="#ffb3d2", sw=5)
    for x, y in ((70, 70), (w - 70, 70), (70, h - 90), (w - 70, h - 90)):
        s.poly(star_points(x, y, 16, 6), fill="#ffd36e", stroke="#c0902a", sw=2)


def panel_header(s, w=560, h=130):
    s.path(Path().M(0, 30).L(60, 30).L(40, 70).L(60, 110).L(0, 110).Z(), fill="#e85a8f", stroke="#a02a5a", sw=4)
    s.path(Path().M(w, 30).L(w - 60, 30).L(w - 40, 70).L(w - 60, 110).L(w, 110).Z(), fill="#e85a8f", stroke="#a02a5a", sw=4)
    s.rect(40, 10, w - 80, 100, 30, fill=s.linear([(0, "#ffa8c8"), (1, "#ff6f9f")]), stroke="#a02a5a", sw=5)
    s.rect(66, 20, w - 132, 24, 12, fill="#ffffff", opacity=0.4)


def tab_bar(s, w=1080, h=200):
    s.rect(0, 20, w, h - 20, 0, fill=s.linear([(0, "#ffe6f2"), (1, "#ffc8e0")]), stroke="#d07aa8", sw=6)
    s.rect(0, 14, w, 14, 0, fill="#ffffff", opacity=0.8)
    for i in (1, 2):
        s.line(w * i / 3, 50, w * i / 3, h - 30, "#e8a8c8", 4)


def tab_highlight(s, w=300, h=170):
    s.rect(8, 8, w - 16, h - 16, 50, fill=s.linear([(0, "#ffffff"), (1, "#ffd6e8")]), stroke="#ff7aa8", sw=6)


def progress_frame(s, w=640, h=72):
    s.rect(4, 4, w - 8, h - 8, (h - 8) / 2, fill="#6a3a5a", stroke="#3a1a30", sw=5)
    s.rect(12, 12, w - 24, h - 24, (h - 24) / 2, fill="#f4e0ee")


def progress_fill(s, w=616, h=48):
    s.rect(0, 0, w, h, h / 2, fill=s.linear([(0, "#ffb3d2"), (0.5, "#ff6f9f"), (1, "#e8457a")]))
    s.rect(14, 6, w - 28, h * 0.3, h * 0.15, fill="#ffffff", opacity=0.5)


def heart_gauge(s, w=128, h=128):
    s.path(heart_path(64, 72, 54), fill="#ffffff", opacity=0.75)


def sparkle(s, w=128, h=128):
    s.poly(star_points(64, 64, 60, 12, 4, -90), fill=s.radial([(0, "#ffffff"), (0.6, "#fff3a8"), (1, "#ffd23c")]),
           stroke="#e8b83c", sw=2)
    s.poly(star_points(64, 64, 30, 8, 4, -45), fill="#ffffff", opacity=0.9)


def podium(color, w, h):
    def draw(s, w=w, h=h):
        s.ellipse(w / 2, h * 0.62, w / 2 - 6, h * 0.34, fill=darken(color, 0.3))
        s.rect(6, h * 0.3, w - 12, h * 0.32, 0, fill=s.linear([(0, darken(color, 0.1)), (0.5, lighten(color, 0.2)),
                                                              (1, darken(color, 0.15))], 0, 0, 1, 0))
        s.ellipse(w / 2, h * 0.62, w / 2 - 6, h * 0.34, fill=None, stroke=darken(color, 0.45), sw=5)
        s.ellipse(w / 2, h * 0.3, w / 2 - 6, h * 0.26, fill=s.radial([(0, lighten(color, 0.55)), (1, color)]),
                  stroke=darken(color, 0.4), sw=5)
        s.ellipse(w / 2, h * 0.3, w / 2 - 40, h * 0.15, fill=None, stroke="#ffffff", sw=4, opacity=0.7)
        for i in range(7):
            x = 30 + i * (w - 60) / 6
            s.poly(star_points(x, h * 0.48, 9, 4), fill="#ffffff", opacity=0.8)
    return draw


def frame_highlight(s, w=330, h=410):
    s.rect(8, 8, w - 16, h - 16, 42, fill=None, stroke="#fff3a8", sw=18, opacity=0.6)
    s.rect(8, 8, w - 16, h - 16, 42, fill=None, stroke="#ffd23c", sw=8)
    for x, y in ((12, 12), (w - 12, 12), (12, h - 12), (w - 12, h - 12), (w / 2, 8), (w / 2, h - 8)):
        s.poly(star_points(x, y, 20, 7), fill="#ffffff", stroke="#e8b83c", sw=2)


def price_tag(s, w=200, h=84):
    s.rect(4, 4, w - 8, h - 8, (h - 8) / 2, fill=s.linear([(0, "#fff6d8"), (1, "#ffe08a")]), stroke="#c0902a", sw=4)


def close(s, w=104, h=104):
    s.circle(52, 52, 46, fill=s.radial([(0, "#ffb3cf"), (1, "#ff5f8f")], 0.4, 0.35, 0.7), stroke="#a01a4a", sw=5)
    s.line(34, 34, 70, 70, "#ffffff", 12)
    s.line(70, 34, 34, 70, "#ffffff", 12)


def arrow(s, w=80, h=110):
    s.poly([(40, 106), (6, 46), (26, 46), (26, 6), (54, 6), (54, 46), (74, 46)], fill=s.linear([(0, "#ffe08a"), (1, "#ff9a3c")]),
           stroke="#a0520a", sw=5)


def back(s, w=104, h=104):
    s.circle(52, 52, 46, fill=s.radial([(0, "#bfe8ff"), (1, "#5aaaf0")], 0.4, 0.35, 0.7), stroke="#2a5a9a", sw=5)
    s.poly([(62, 28), (36, 52), (62, 76)], None, stroke="#ffffff", sw=12, closed=False)


def crown(s, w=180, h=130):
    s.poly([(14, 110), (8, 30), (52, 70), (90, 12), (128, 70), (172, 30), (166, 110)], fill=s.linear([(0, "#fff3a8"), (1, "#f2a81a")]),
           stroke="#a0620a", sw=6)
    for x, y in ((8, 30), (90, 12), (172, 30)):
        s.circle(x, y, 10, fill="#ff6f9a", stroke="#a0205a", sw=3)
    gem(s, 90, 84, 14, "#8ad8ff")
    s.rect(14, 100, 152, 18, 6, fill="#f2a81a", stroke="#a0620a", sw=4)


def loser(s, w=160, h=140):
    s.path(heart_path(80, 78, 62), fill=s.linear([(0, "#c8c8d8"), (1, "#9a9ab0")]), stroke="#5a5a70", sw=5)
    s.poly([(80, 30), (66, 62), (92, 84), (72, 118)], None, stroke="#5a5a70", sw=6, closed=False)


def gear(s, w=110, h=110):
    pts = []
    for i in range(16):
        r = 50 if i % 2 == 0 else 38
        a = math.radians(i * 22.5)
        pts.append((55 + r * math.cos(a), 55 + r * math.sin(a)))
    s.poly(pts, fill=s.linear([(0, "#d8d0f0"), (1, "#9a8ad0")]), stroke="#4a3a8a", sw=5)
    s.circle(55, 55, 16, fill="#ffffff", stroke="#4a3a8a", sw=5)


def home_icon(s, w=110, h=110):
    s.poly([(55, 10), (102, 52), (88, 52), (88, 100), (22, 100), (22, 52), (8, 52)], fill=s.linear([(0, "#ffb3cf"), (1, "#ff7aa8")]),
           stroke="#a02a5a", sw=5)
    s.rect(44, 66, 22, 34, 6, fill="#ffffff")


def hanger(s, w=120, h=100):
    s.path(Path().M(60, 30).C(60, 10, 84, 14, 76, 28).L(60, 40), None, stroke="#8a5a3a", sw=6)
    s.poly([(60, 40), (112, 84), (8, 84)], None, stroke="#c98a5a", sw=9)
    s.poly([(60, 40), (112, 84), (8, 84)], None, stroke="#8a5a3a", sw=3)


def dress_icon(s, w=110, h=120):
    s.poly([(40, 8), (70, 8), (74, 40), (104, 110), (6, 110), (36, 40)], fill=s.linear([(0, "#ffb3cf"), (1, "#ff6f9f")]),
           stroke="#a02a5a", sw=5)
    bow(s, 55, 42, "#ffffff", 0.5, tails=False)


def brush_icon(s, w=110, h=120):
    s.poly([(70, 10), (86, 26), (44, 80), (30, 66)], fill=s.linear([(0, "#d8b08a"), (1, "#a0714a")]), stroke="#5a3a2a", sw=4)
    s.smooth([(30, 66), (44, 80), (26, 108), (6, 112), (12, 90)], fill="#ff7aa8", stroke="#a02a5a", sw=4)


def play_icon(s, w=110, h=110):
    s.circle(55, 55, 50, fill=s.radial([(0, "#b8f5a8"), (1, "#4ac45a")], 0.4, 0.35, 0.7), stroke="#2a7a3a", sw=5)
    s.poly([(44, 32), (44, 78), (80, 55)], fill="#ffffff", stroke="#ffffff", sw=4)


def sound_icon(on):
    def draw(s, w=110, h=110):
        s.poly([(14, 42), (34, 42), (58, 20), (58, 90), (34, 68), (14, 68)], fill="#ffffff", stroke="#4a3a8a", sw=5)
        if on:
            for r in (18, 32):
                s.path(Path().M(66, 55 - r).C(66 + r * 0.9, 55 - r * 0.5, 66 + r * 0.9, 55 + r * 0.5, 66, 55 + r), None,
                       stroke="#4a3a8a", sw=6)
        else:
            s.line(70, 38, 100, 72, "#e8435a", 8)
            s.line(100, 38, 70, 72, "#e8435a", 8)
    return draw


def hand(s, w=110, h=140):
    """Tutorial pointer: index finger up, the other fingers folded, thumb across."""
    skin, line = "#ffe0cf", "#c98571"
    s.rect(34, 6, 26, 76, 13, fill=skin, stroke=line, sw=5)
    s.smooth([(30, 60), (64, 58), (92, 66), (100, 92), (92, 124), (60, 134), (30, 124), (18, 96)], fill=skin, stroke=line, sw=5)
    for y in (74, 94, 112):
        s.ellipse(82, y, 16, 11, fill=skin, stroke=line, sw=4)
    s.smooth([(20, 92), (36, 84), (58, 92), (50, 104), (26, 106)], fill=skin, stroke=line, sw=4)
    s.rect(38, 10, 18, 14, 7, fill="#ffffff", opacity=0.5)


def search(s, w=120, h=120):
    s.circle(50, 50, 34, fill="#e8f6ff", stroke="#4a6aa8", sw=9)
    s.line(76, 76, 108, 108, "#4a6aa8", 14)
    s.ellipse(40, 38, 10, 6, fill="#ffffff")


def coming_soon(s, w=300, h=380):
    s.rect(6, 6, 288, 368, 36, fill=s.linear([(0, "#f0eaf4"), (1, "#d8d0e0")]), stroke="#9a90a8", sw=6)
    s.circle(150, 170, 70, fill="#ffffff", opacity=0.7)
    s.path(Path().M(118, 148).C(118, 110, 182, 110, 182, 148).C(182, 176, 150, 176, 150, 206), None, stroke="#9a90a8", sw=18)
    s.circle(150, 240, 11, fill="#9a90a8")


def chest(open_):
    def draw(s, w=260, h=230):
        if open_:
            s.poly([(30, 96), (230, 96), (250, 30), (10, 30)], fill=s.linear([(0, "#ffb36a"), (1, "#d0702a")]), stroke="#7a3a1a", sw=6)
            s.ellipse(130, 100, 100, 24, fill=s.radial([(0, "#fff6c0"), (1, "#ffd23c", 0.2)]))
            for i in range(6):
                a = math.radians(-150 + i * 24)
                s.line(130 + 40 * math.cos(a), 90 + 40 * math.sin(a), 130 + 90 * math.cos(a), 90 + 90 * math.sin(a), "#fff3a8", 6)
        else:
            s.path(Path().M(20, 110).L(20, 80).C(20, 20, 240, 20, 240, 80).L(240, 110).Z(),
                   fill=s.linear([(0, "#ffb36a"), (1, "#d0702a")]), stroke="#7a3a1a", sw=6)
        s.rect(20, 106, 220, 110, 14, fill=s.linear([(0, "#e8904a"), (1, "#a0501a")]), stroke="#7a3a1a", sw=6)
        for x in (60, 200):
            s.rect(x - 12, 106 if open_ else 40, 24, 110 if open_ else 176, 4, fill="#f2c14e", stroke="#a0620a", sw=4)
        s.rect(112, 118, 36, 44, 8, fill="#f2c14e", stroke="#a0620a", sw=4)
        s.circle(130, 136, 6, fill="#7a3a1a")
    return draw


def gacha_bar(s, w=900, h=110):
    cols = ["#ff9aa8", "#ffc88a", "#fff08a", "#b8f5a8", "#fff08a", "#ffc88a", "#ff9aa8"]
    s.rect(4, 4, w - 8, h - 8, 30, fill="#6a3a5a", stroke="#3a1a30", sw=5)
    seg = (w - 40) / 7.0
    for i, c in enumerate(cols):
        s.rect(20 + i * seg + 3, 18, seg - 6, h - 36, 16, fill=s.linear([(0, lighten(c, 0.3)), (1, c)]))


def gacha_arrow(s, w=70, h=90):
    s.poly([(35, 86), (6, 30), (20, 30), (20, 4), (50, 4), (50, 30), (64, 30)], fill="#ffffff", stroke="#6a3a5a", sw=5)


def star_icon(s, w=110, h=110):
    s.poly(star_points(55, 58, 50, 22), fill=s.radial([(0, "#fff6c0"), (1, "#ffc23c")]), stroke="#c07a1a", sw=5)


# -- the logo, drawn with round bubble strokes (no text in the renderer)

LETTERS = {
    # strokes in a 100-high box (baseline 100, x-height 34), and the advance width
    "T": ([[(8, 12), (88, 12)], [(48, 12), (48, 100)]], 92),
    "e": ([[(18, 70), (80, 70), (78, 48), (60, 34), (36, 36), (18, 56), (18, 82), (36, 98), (62, 100), (80, 90)]], 96),
    "s": ([[(74, 42), (56, 34), (34, 36), (24, 50), (34, 62), (62, 70), (74, 84), (62, 98), (38, 100), (18, 90)]], 90),
    "a": ([[(72, 52), (56, 36), (32, 38), (18, 62), (24, 90), (46, 100), (66, 88), (72, 64)], [(74, 38), (74, 100)]], 96),
    "l": ([[(16, 4), (16, 86), (26, 100), (40, 96)]], 50),
    "i": ([[(22, 40), (22, 100)]], 46),
    "n": ([[(20, 38), (20, 100)], [(20, 62), (34, 40), (56, 36), (72, 50), (74, 100)]], 96),
}


def logo(s, w=960, h=340):
    word = "Tessaline"
    k = 1.2
    total = sum(LETTERS[c][1] for c in word) * k
    x = (w - total) / 2
    y0 = (h - 100 * k) / 2 + 6
    strokes = []
    for c in word:
        segs, adv = LETTERS[c]
        for seg in segs:
            strokes.append([(x + px * k, y0 + py * k) for px, py in seg])
        if c == "i":
            dot = (x + 22 * k, y0 + 14 * k)
        x += adv * k
    for st in strokes:
        s.curve(st, stroke=PLUM, sw=44, tension=0.55)
    for st in strokes:
        s.curve(st, stroke="#ffffff", sw=34, tension=0.55)
    grad = s.linear_abs([(0, "#ffb3d6"), (0.5, "#ff5f9f"), (1, "#b05ae0")], 0, y0, 0, y0 + 100 * k)
    for st in strokes:
        s.curve(st, stroke=grad, sw=22, tension=0.55)
    for st in strokes:
        s.curve([(px - 5, py - 5) for px, py in st[: max(2, len(st) // 2)]], stroke="#ffffff", sw=6, tension=0.55,
                opacity=0.6)
    s.path(heart_path(dot[0], dot[1] - 6, 26), fill="#ff5f9f", stroke=PLUM, sw=6)
    s.ellipse(dot[0] - 8, dot[1] - 14, 7, 4, fill="#ffffff", opacity=0.8)
    for px, py, r in ((60, 60, 26), (w - 60, 80, 22), (w - 120, h - 40, 16), (110, h - 50, 18)):
        s.poly(star_points(px, py, r, r * 0.4), fill="#ffd36e", stroke="#c0902a", sw=3)


def loading_bg(s, w=1080, h=1920):
    s.rect(0, 0, w, h, 0, fill=s.linear([(0, "#ffe6f2"), (0.5, "#f4e0ff"), (1, "#dff0ff")]))
    for i in range(9):
        x = (i * 271) % w
        y = (i * 467) % h
        s.circle(x, y, 140 + (i % 3) * 60, fill="#ffffff", opacity=0.35)
    for i in range(24):
        x = (i * 173 + 60) % w
        y = (i * 311 + 90) % h
        if i % 3 == 0:
            s.path(heart_path(x, y, 20), fill="#ffb3d2", opacity=0.8)
        elif i % 3 == 1:
            s.poly(star_points(x, y, 18, 7), fill="#fff3a8", opacity=0.9)
        else:
            _tiny_flower(s, x, y, 16, "#d8c0ff")
    s.ellipse(w / 2, 1560, 330, 80, fill="#ffffff", opacity=0.5)


UI_ART = [
    # (name, draw, width, height)
    ("Coin", coin, 128, 128), ("Light", light, 128, 128), ("Heart", heart, 128, 128), ("HeartGauge", heart_gauge, 128, 128),
    ("Lock", lock, 96, 112), ("Video", video, 112, 84), ("Tick", tick, 112, 112),
    ("ButtonPink", pill("#ff7aa8"), 360, 120), ("ButtonBlue", pill("#5aaaf0"), 360, 120),
    ("ButtonGreen", pill("#4ac45a"), 360, 120), ("ButtonYellow", pill("#ffc23c"), 360, 120),
    ("ButtonPurple", pill("#9a6ae0"), 360, 120), ("ButtonGrey", pill("#a8a8b8"), 360, 120),
    ("Panel", panel, 720, 900), ("PanelHeader", panel_header, 560, 130), ("TabBar", tab_bar, 1080, 200),
    ("TabHighlight", tab_highlight, 300, 170), ("ProgressFrame", progress_frame, 640, 72),
    ("ProgressFill", progress_fill, 616, 48), ("Sparkle", sparkle, 128, 128),
    ("PodiumHome", podium("#ffb3d2", 440, 150), 440, 150), ("PodiumDuel", podium("#c9b6ff", 400, 140), 400, 140),
    ("Logo", logo, 960, 340), ("LoadingBackground", loading_bg, 1080, 1920), ("RouletteFrame", frame_highlight, 330, 410),
    ("PriceTag", price_tag, 200, 84), ("Close", close, 104, 104), ("Back", back, 104, 104), ("Arrow", arrow, 80, 110),
    ("WinnerCrown", crown, 180, 130), ("LoserMark", loser, 160, 140), ("Settings", gear, 110, 110),
    ("Home", home_icon, 110, 110), ("Wardrobe", hanger, 120, 100), ("TabWear", dress_icon, 110, 120),
    ("TabMake", brush_icon, 110, 120), ("Play", play_icon, 110, 110), ("SoundOn", sound_icon(True), 110, 110),
    ("SoundOff", sound_icon(False), 110, 110), ("Hand", hand, 110, 140), ("Search", search, 120, 120),
    ("ComingSoon", coming_soon, 300, 380), ("ChestClosed", chest(False), 260, 230), ("ChestOpen", chest(True), 260, 230),
    ("GachaBar", gacha_bar, 900, 110), ("GachaArrow", gacha_arrow, 70, 90), ("Star", star_icon, 110, 110),
]
