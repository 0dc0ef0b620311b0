"""Face layers: the bare base pictures and the makeup items share these templates.

Each function draws both sides of the face in doll canvas pixels, so a sprite cropped to what it
draws lands on the face when placed at its centre.
"""

import math

from . import doll
from .svg import lighten, darken, clip_convex, ellipse_pts, heart_path, star_points, smooth_path

EYE_LINE = "#4a2236"


def _upper_lid(side, lift=0.0, grow=0):
    """Outer corner -> top -> inner corner along the upper edge of an eye."""
    pts = doll.eye_pts(side, grow)
    ex, ey = doll.EYE_L if side == 0 else doll.EYE_R
    # points 0..4 of the eye outline are the upper lid (outer corner first on both sides)
    upper = pts[0:5]
    return [(x, y - lift) for x, y in upper]


def _lid_curve(side, lift=0.0, grow=0, samples=16):
    p = smooth_path(_upper_lid(side, lift, grow), closed=False)
    return p.points()


# ---------------------------------------------------------------- lens (iris)

def lens(s, color, style="plain", pupil=None):
    for side in (0, 1):
        ex, ey = doll.EYE_L if side == 0 else doll.EYE_R
        cx, cy = ex + (2 if side == 0 else -2), ey + 5
        eye = doll.eye_pts(side, grow=-1)
        iris = ellipse_pts(cx, cy, 22, 28, 32)
        iris = clip_convex(iris, eye)
        g = s.linear([(0, darken(color, 0.55)), (0.45, color), (1, lighten(color, 0.55))])
        s.poly(iris, fill=g, stroke=darken(color, 0.6), sw=2)
        pup = clip_convex(ellipse_pts(cx, cy + 1, 11, 15, 24), eye)
        s.poly(pup, fill=pupil or darken(color, 0.75))
        if style == "ring":
            ring = clip_convex(ellipse_pts(cx, cy + 2, 18, 23, 28), eye)
            s.poly(ring, fill=None, stroke=lighten(color, 0.4), sw=2.5, opacity=0.8)
        # highlights: a big one top-left, a small one lower right
        if style == "heart":
            s.path(heart_path(cx - 8, cy - 10, 7), fill="#ffffff", opacity=0.95)
        elif style == "star":
            s.poly(star_points(cx - 8, cy - 10, 9, 4), fill="#ffffff", opacity=0.95)
        else:
            s.ellipse(cx - 8, cy - 11, 7, 8, fill="#ffffff", opacity=0.95)
        s.circle(cx + 8, cy + 12, 3.5, fill="#ffffff", opacity=0.85)
        s.ellipse(cx, cy + 16, 12, 5, fill=lighten(color, 0.7), opacity=0.5)


# ---------------------------------------------------------------- eyeliner

def eyeliner(s, color, width=5, wing=0, lashes=3):
    for side in (0, 1):
        ex, ey = doll.EYE_L if side == 0 else doll.EYE_R
        sgn = -1 if side == 0 else 1  # direction towards the outer corner
        pts = _lid_curve(side, lift=1, grow=1)
        s.curve(pts[::3] + [pts[-1]], stroke=color, sw=width, tension=0.6)
        ox, oy = pts[0]
        if wing:
            w = [(ox + 4 * -sgn, oy + 2), (ox + sgn * wing, oy - wing * 0.6), (ox + 10 * -sgn, oy - 4)]
            s.poly(w, fill=color, stroke=color, sw=2)
        for i in range(lashes):
            bx, by = pts[i * 2]
            s.curve([(bx, by), (bx + sgn * (6 + i * 2), by - 4 - i), (bx + sgn * (11 + i * 3), by - 5 - i * 2)],
                    stroke=color, sw=2.5)


# ---------------------------------------------------------------- eye shadow

def eyeshadow(s, color, height=18, color2=None, glitter=False, opacity=0.9):
    for side in (0, 1):
        ex, ey = doll.EYE_L if side == 0 else doll.EYE_R
        low = _lid_curve(side, lift=-1, grow=1)
        high = [(x, y - height * (0.55 + 0.45 * math.sin(math.pi * i / (len(low) - 1))))
                for i, (x, y) in enumerate(low)]
        poly = low + list(reversed(high))
        # strongest along the lid, fading towards the brow: a radial gradient about the eye
        r = doll.EYE_H + height + 6
        k = (doll.EYE_H + 6) / r
        g = s.radial_abs([(0, color, opacity), (k, color, opacity), (k + (1 - k) * 0.5, color2 or color, opacity * 0.6),
                          (1, color2 or lighten(color, 0.4), 0.0)], ex, ey + 4, r)
        s.poly(poly, fill=g)
        # a soft touch of colour under the lower lid, from the outer corner halfway in
        eye = doll.eye_pts(side, 2)
        lower = smooth_path(eye[5:] + [eye[0]], closed=False).points()
        lower = [(x, y + 3) for x, y in lower]
        under = [(x, y + 6 + 3 * math.sin(math.pi * i / max(1, len(lower) - 1))) for i, (x, y) in enumerate(lower)]
        s.poly(lower + list(reversed(under)), fill=color2 or color, opacity=opacity * 0.55)
        if glitter:
            for i in range(5):
                x, y = high[2 + i * 3]
                yy = (y + low[2 + i * 3][1]) / 2
                s.circle(x, yy, 1.6 + (i % 2), fill="#ffffff", opacity=0.9)


# ---------------------------------------------------------------- brows

def brows(s, color, thick=6, arch=8, length=1.0, lift=0):
    for side in (0, 1):
        ex, _ = doll.EYE_L if side == 0 else doll.EYE_R
        sgn = -1 if side == 0 else 1
        y = doll.BROW_Y - lift
        inner = (ex - sgn * 24 * length, y)
        top = (ex + sgn * 4, y - arch)
        outer = (ex + sgn * 32 * length, y + 3)
        upper = smooth_path([inner, top, outer], closed=False).points()
        lower = smooth_path([(outer[0], outer[1] + 1), (top[0], top[1] + thick * 0.8),
                             (inner[0] - sgn * 2, inner[1] + thick)], closed=False).points()
        poly = [inner] + upper + lower
        s.smooth(poly[::2], fill=color, stroke=darken(color, 0.25), sw=1.5, tension=0.5)


# ---------------------------------------------------------------- blush

def blush(s, color, style="soft", opacity=0.55):
    for cx, cy in (doll.CHEEK_L, doll.CHEEK_R):
        g = s.radial([(0, color, opacity), (0.6, color, opacity * 0.6), (1, color, 0)])
        s.ellipse(cx, cy, 34, 20, fill=g)
        if style == "lines":
            for i in range(3):
                x = cx - 12 + i * 11
                s.line(x + 4, cy - 6, x - 3, cy + 6, darken(color, 0.2), 2.5, opacity=0.8)
        elif style == "hearts":
            s.path(heart_path(cx + 10, cy - 2, 6), fill=darken(color, 0.05), opacity=0.8)
        elif style == "stars":
            s.poly(star_points(cx - 10, cy - 2, 7, 3), fill="#ffffff", opacity=0.8)
        elif style == "freckles":
            for dx, dy in ((-12, -4), (-3, 4), (6, -5), (12, 5)):
                s.circle(cx + dx, cy + dy, 2, fill=darken(color, 0.35), opacity=0.7)


# ---------------------------------------------------------------- lips

def lips(s, color, style="smile", gloss=True, outline=None):
    mx_, my = doll.MOUTH
    line = outline or darken(color, 0.45)
    if style == "o":
        s.ellipse(mx_, my + 2, 9, 8, fill=s.linear([(0, darken(color, 0.2)), (1, color)]), stroke=line, sw=2)
        s.ellipse(mx_, my + 3, 4, 3.5, fill=darken(color, 0.5))
        return
    w = {"smile": 19, "wide": 23, "small": 14, "pout": 16}.get(style, 19)
    h = {"smile": 10, "wide": 10, "small": 8, "pout": 12}.get(style, 10)
    lift = {"smile": 5, "wide": 6, "small": 3, "pout": 1}.get(style, 5)
    # a small smiling mouth: corners lifted, a soft cupid's bow, a fuller lower lip
    top = [(mx_ - w, my - lift), (mx_ - w * 0.5, my - 4), (mx_ - 3, my - 5), (mx_, my - 3),
           (mx_ + 3, my - 5), (mx_ + w * 0.5, my - 4), (mx_ + w, my - lift)]
    bot = [(mx_ + w * 0.55, my + h * 0.7), (mx_, my + h), (mx_ - w * 0.55, my + h * 0.7)]
    g = s.linear([(0, lighten(color, 0.1)), (0.5, color), (1, darken(color, 0.18))])
    s.smooth(top + bot, fill=g, stroke=line, sw=2, tension=0.45)
    s.curve([(mx_ - w + 1, my - lift + 1), (mx_ - w * 0.4, my + 2), (mx_, my + 3), (mx_ + w * 0.4, my + 2),
             (mx_ + w - 1, my - lift + 1)], stroke=line, sw=2)
    if gloss:
        s.ellipse(mx_ - 4, my + h * 0.62, 5, 2, fill="#ffffff", opacity=0.7)


# ---------------------------------------------------------------- the makeup catalogue's looks

LIPSTICKS = [("#f19a9a", "smile", True), ("#ff7aa0", "smile", True), ("#ff9a7a", "wide", True),
             ("#e8435a", "smile", True), ("#c2185b", "pout", True), ("#b06ad8", "smile", True),
             ("#ff5fa0", "o", True), ("#9a1f3a", "pout", True)]
SHADOWS = [("#ffb3c6", None, 16, False), ("#ffc8a0", None, 18, False), ("#c9a7f0", None, 18, False),
           ("#9fd0ff", "#e8f6ff", 20, False), ("#8fe0c0", "#fff3c4", 20, True), ("#f2c14e", "#fff3c4", 22, True),
           ("#7a4fa8", "#ff9ec4", 24, True), ("#ff6fd8", "#8ad8ff", 24, True)]
BLUSHES = [("#ff9aa8", "soft", 0.5), ("#ffb08a", "soft", 0.6), ("#ff7a8a", "lines", 0.6), ("#ff8fb8", "hearts", 0.6),
           ("#ff9a7a", "freckles", 0.6), ("#c98bff", "stars", 0.55), ("#ff5f8a", "hearts", 0.7), ("#ff6f6f", "lines", 0.75)]
LINERS = [("#6b3a2a", 4, 0, 2), ("#2a1a2a", 5, 0, 2), ("#2a1a2a", 5, 10, 2), ("#23305a", 6, 12, 3),
          ("#5a2a8a", 6, 14, 3), ("#1f6b5a", 6, 14, 3), ("#2a1a2a", 7, 18, 3), ("#c2185b", 7, 18, 3)]
BROWS = [("#7a4a33", 5, 7, 1.0, 0), ("#4a2e22", 6, 6, 1.05, 0), ("#2a1a1a", 6, 9, 1.0, 2), ("#a0522d", 5, 8, 0.95, 0),
         ("#c9a46a", 5, 7, 1.0, 1), ("#e07aa8", 6, 10, 1.05, 2)]
LENSES = [("#9a5a34", "plain"), ("#3f8ad8", "plain"), ("#3fae6a", "ring"), ("#8a5ad8", "ring"), ("#ff6fa8", "heart"),
          ("#d89a2a", "star"), ("#7a8aa8", "ring"), ("#d8304a", "heart")]


def draw_make_item(s, cat, r):
    if cat == "Lipstick":
        c, st, g = LIPSTICKS[r]
        lips(s, c, st, g)
    elif cat == "EyeShadow":
        c, c2, h, gl = SHADOWS[r]
        eyeshadow(s, c, h, c2, gl)
    elif cat == "Blush":
        c, st, op = BLUSHES[r]
        blush(s, c, st, op)
    elif cat == "Eyeliner":
        c, w, wing, lashes = LINERS[r]
        eyeliner(s, c, w, wing, lashes)
    elif cat == "Eyebrow":
        c, th, arch, ln, lift = BROWS[r]
        brows(s, c, th, arch, ln, lift)
    elif cat == "Lens":
        c, st = LENSES[r]
        lens(s, c, st)


def make_color(cat, r):
    return {"Lipstick": LIPSTICKS, "EyeShadow": SHADOWS, "Blush": BLUSHES, "Eyeliner": LINERS, "Eyebrow": BROWS,
            "Lens": LENSES}[cat][r][0]


# bare looks for the doll template
def base_lip(s):
    lips(s, "#f0a8a0", "smile", True, outline="#c06a6a")


def base_eyeshadow(s):
    eyeshadow(s, "#f0b8a8", 12, None, False, opacity=0.28)


def base_eyeliner(s):
    eyeliner(s, EYE_LINE, 4.5, 0, 2)


def base_brows(s):
    brows(s, "#7a4a33", 5, 7)


def base_blush(s):
    blush(s, "#ff9aa8", "soft", 0.32)


def base_lens(s):
    lens(s, "#9a5a34", "plain")
