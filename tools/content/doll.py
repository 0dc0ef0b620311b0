"""The doll: one set of body landmarks that every garment template is drawn against.

Canvas pixels: 600 x 1400, y down; the doll root (0, 0) in world units is the canvas centre
(300, 700) and 100 px make one unit, y up.
"""

from .svg import lighten, darken, mix

W, H = 600, 1400
CX = 300

SKIN = "#ffe0cf"
SKIN_SHADE = "#f7bfa8"
SKIN_LINE = "#c98571"


def to_world(px, py):
    return [round((px - W / 2) / 100.0, 2), round((H / 2 - py) / 100.0, 2)]


def mirror(pts):
    return [(W - x, y) for x, y in reversed(pts)]


def mx(x):
    return W - x


# ---------------------------------------------------------------- landmarks
HEAD_TOP = 148
HEAD_CY = 292
CHIN = 440
EYE_L = (236, 320)
EYE_R = (364, 320)
EYE_W, EYE_H = 34, 37
BROW_Y = 262
NOSE = (300, 360)
MOUTH = (300, 396)
CHEEK_L = (212, 370)
CHEEK_R = (388, 370)
EAR_L = (150, 322)
EARLOBE_L = (150, 346)
EAR_CENTER = (300, 346)
NECK_TOP, NECK_BOT = 420, 492
NECK_HW = 25

SHOULDER_Y = 505
SHOULDER_L = (214, 522)
CHEST_Y = 560
WAIST_Y = 645
HIP_Y = 730
CROTCH_Y = 790
KNEE_Y = 990
ANKLE_Y = 1238
SOLE_Y = 1292
WRIST_L = (181, 818)
HAND_L = (180, 848)

HEAD_PTS = [(300, 146), (374, 156), (430, 198), (455, 266), (451, 336), (428, 390),
            (380, 428), (300, 444), (220, 428), (172, 390), (149, 336), (145, 266),
            (170, 198), (226, 156)]

# Torso from the neck base down to the crotch (one closed outline, left half then mirrored).
TORSO_L = [(300, 478), (270, 482), (238, 490), (216, 502), (206, 524), (216, 566), (228, 604),
           (242, 645), (230, 690), (218, 734), (222, 782), (260, 804), (300, 796)]


def torso_pts():
    left = TORSO_L
    right = [(W - x, y) for x, y in reversed(left[1:-1])]
    return left + right


# Arm of the viewer-left side: outer edge top to bottom, then inner edge bottom to top.
ARM_OUT = [(210, 510), (193, 548), (185, 620), (179, 690), (172, 760), (167, 812)]
ARM_IN = [(195, 816), (201, 762), (209, 692), (219, 626), (232, 572)]


def arm_pts(side=0):
    pts = ARM_OUT + ARM_IN
    return pts if side == 0 else [(W - x, y) for x, y in pts]


def arm_lines(side=0):
    """Outer and inner edge of an arm (top to bottom) for sleeves and gloves."""
    out = ARM_OUT
    inn = list(reversed(ARM_IN))
    if side:
        out = [(W - x, y) for x, y in out]
        inn = [(W - x, y) for x, y in inn]
    return out, inn


def arm_at(y, side=0):
    """(outer x, inner x) of the arm at height y."""
    out, inn = arm_lines(0)
    xo = _interp(out, y)
    xi = _interp(inn, y)
    if side:
        return W - xo, W - xi
    return xo, xi


LEG_OUT = [(222, 770), (225, 860), (234, 945), (240, 990), (235, 1045), (240, 1115),
           (250, 1192), (255, 1236)]
LEG_IN = [(283, 1236), (285, 1192), (290, 1115), (293, 1045), (289, 990), (293, 900),
          (298, 802)]


def leg_pts(side=0):
    pts = LEG_OUT + LEG_IN
    return pts if side == 0 else [(W - x, y) for x, y in pts]


def leg_at(y, side=0):
    xo = _interp(LEG_OUT, y)
    xi = _interp(list(reversed(LEG_IN)), y)
    if side:
        return W - xo, W - xi
    return xo, xi


def _interp(pts, y):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 <= y <= y1 or y1 <= y <= y0:
            if y1 == y0:
                return x0
            t = (y - y0) / (y1 - y0)
            return x0 + (x1 - x0) * t
    if abs(y - pts[0][1]) < abs(y - pts[-1][1]):
        return pts[0][0]
    return pts[-1][0]


def torso_at(y):
    """Left x of the torso outline at height y (the right side mirrors it)."""
    return _interp(TORSO_L[1:11], y)


def hand_pts(side=0):
    cx, cy = HAND_L
    pts = [(cx - 6, cy - 32), (cx + 13, cy - 30), (cx + 21, cy - 12), (cx + 19, cy + 12),
           (cx + 9, cy + 29), (cx - 7, cy + 31), (cx - 19, cy + 16), (cx - 22, cy - 6),
           (cx - 17, cy - 26)]
    return pts if side == 0 else [(W - x, y) for x, y in pts]


def foot_pts(side=0):
    x0 = 268
    pts = [(x0 - 14, 1222), (x0 + 14, 1222), (x0 + 20, 1250), (x0 + 19, 1278), (x0 + 8, 1293),
           (x0 - 10, 1293), (x0 - 21, 1280), (x0 - 22, 1252)]
    return pts if side == 0 else [(W - x, y) for x, y in pts]


# ---------------------------------------------------------------- drawing

def draw_head_shape(s, skin=SKIN, line=SKIN_LINE, with_ears=True, with_neck=False):
    shade = mix(skin, SKIN_SHADE, 0.9) if skin == SKIN else darken(skin, 0.12)
    grad = s.radial([(0, lighten(skin, 0.25)), (0.7, skin), (1, shade)], 0.45, 0.4, 0.62)
    ear = [(EAR_L[0] + 6, EAR_L[1] - 26), (EAR_L[0] - 10, EAR_L[1] - 20), (EAR_L[0] - 16, EAR_L[1]),
           (EAR_L[0] - 10, EAR_L[1] + 20), (EAR_L[0] + 6, EAR_L[1] + 26)]
    shapes = []
    if with_ears:
        shapes.append(ear)
        shapes.append(mirror(ear))
    if with_neck:
        shapes.append([(CX - NECK_HW, NECK_TOP), (CX + NECK_HW, NECK_TOP),
                       (CX + NECK_HW, NECK_BOT), (CX - NECK_HW, NECK_BOT)])
    for sh in shapes:
        s.smooth(sh, fill=skin, stroke=line, sw=4)
    s.smooth(HEAD_PTS, fill=grad, stroke=line, sw=4)
    if with_ears:
        for e in (EAR_L, (W - EAR_L[0], EAR_L[1])):
            sgn = 1 if e[0] < CX else -1
            s.curve([(e[0] - 2 * sgn, e[1] - 12), (e[0] - 8 * sgn, e[1]), (e[0] - 2 * sgn, e[1] + 12)],
                    stroke=shade, sw=4)
    # cheeks' glow and a soft forehead light
    s.ellipse(300, 205, 80, 34, fill=lighten(skin, 0.6), opacity=0.35)


def draw_eyes_white(s):
    for ex, ey in (EYE_L, EYE_R):
        pts = _eye_pts(ex, ey, EYE_W, EYE_H)
        g = s.linear([(0, "#e6e3f2"), (0.35, "#ffffff"), (1, "#ffffff")])
        s.smooth(pts, fill=g, stroke="#7a4a5e", sw=2.5)


def _eye_pts(ex, ey, w, h):
    return [(ex - w, ey - h * 0.30), (ex - w * 0.55, ey - h * 0.92), (ex, ey - h),
            (ex + w * 0.62, ey - h * 0.88), (ex + w, ey - h * 0.25), (ex + w * 0.86, ey + h * 0.45),
            (ex + w * 0.4, ey + h * 0.9), (ex - w * 0.2, ey + h * 0.95), (ex - w * 0.75, ey + h * 0.6)]


def eye_pts(side=0, grow=0):
    ex, ey = EYE_L if side == 0 else EYE_R
    pts = _eye_pts(ex, ey, EYE_W + grow, EYE_H + grow)
    if side == 1:
        # keep the mirrored eye's inner corner shape consistent
        pts = [(2 * ex - x, y) for x, y in pts]
    return pts


def draw_nose(s, skin=SKIN):
    s.curve([(NOSE[0] - 5, NOSE[1] - 8), (NOSE[0] + 2, NOSE[1] + 2), (NOSE[0] - 4, NOSE[1] + 6)],
            stroke=darken(skin, 0.28), sw=3)


def limb_fill(s, kind, side, skin=SKIN):
    """The skin gradient of one limb in drawing coordinates, so a garment can redraw a piece of
    arm over itself and match the body underneath exactly."""
    shade = SKIN_SHADE
    if kind == "arm":
        x0, x1 = 160, 240
    else:
        x0, x1 = 218, 300
    if side:
        x0, x1 = W - x1, W - x0
    return s.linear_abs([(0, shade), (0.3, skin), (0.75, lighten(skin, 0.15)), (1, shade)], x0, 0, x1, 0)


def hand_fill(s, side, skin=SKIN):
    cx, cy = HAND_L
    if side:
        cx = W - cx
    return s.radial_abs([(0, lighten(skin, 0.25)), (1, skin)], cx - 6, cy - 8, 34)


def draw_body(s, skin=SKIN, line=SKIN_LINE):
    """Body with head, neck, arms and legs: fills drawn over a wider outline layer so the
    silhouette reads as one shape."""
    shade = SKIN_SHADE
    parts = [arm_pts(0), arm_pts(1), leg_pts(0), leg_pts(1), torso_pts(), hand_pts(0), hand_pts(1),
             foot_pts(0), foot_pts(1)]
    neck = [(CX - NECK_HW, NECK_TOP), (CX + NECK_HW, NECK_TOP), (CX + NECK_HW + 2, NECK_BOT),
            (CX - NECK_HW - 2, NECK_BOT)]
    for p in parts:
        s.smooth(p, fill=line, stroke=line, sw=7, tension=0.45)
    s.poly(neck, fill=line, stroke=line, sw=7)
    for i, p in enumerate(parts[:4]):
        s.smooth(p, fill=limb_fill(s, "arm" if i < 2 else "leg", i % 2, skin), tension=0.45)
    s.poly(neck, fill=s.linear([(0, darken(skin, 0.16)), (0.45, skin), (1, skin)]))
    tor = s.linear([(0, mix(skin, shade, 0.6)), (0.25, skin), (0.6, lighten(skin, 0.2)), (1, mix(skin, shade, 0.6))],
                   0, 0, 1, 0)
    s.smooth(parts[4], fill=tor, tension=0.45)
    for i, p in enumerate(parts[5:7]):
        s.smooth(p, fill=hand_fill(s, i, skin), tension=0.45)
    for p in parts[7:]:
        s.smooth(p, fill=s.radial([(0, lighten(skin, 0.2)), (1, skin)]), tension=0.45)
    # knee and collarbone hints
    for side in (0, 1):
        xo, xi = leg_at(KNEE_Y, side)
        c = (xo + xi) / 2
        s.curve([(c - 8, KNEE_Y + 2), (c, KNEE_Y + 7), (c + 8, KNEE_Y + 2)], stroke=shade, sw=3)
    s.curve([(262, 500), (282, 506), (296, 502)], stroke=shade, sw=2.5, opacity=0.8)
    s.curve([(338, 500), (318, 506), (304, 502)], stroke=shade, sw=2.5, opacity=0.8)
    # shadow under the chin
    s.ellipse(300, 440, 30, 10, fill=darken(skin, 0.2), opacity=0.35)
    draw_head_shape(s, skin, line)
    draw_eyes_white(s)
    draw_nose(s, skin)


def arm_overlay(s, side, y_from, skin=SKIN, line=SKIN_LINE, hand=True):
    """Redraw the arm below y_from and the hand on top of a garment that covers them."""
    from .svg import clip_halfplane, smooth_path as _sp
    arm = _sp(arm_pts(side), True, 0.45).points()
    part = clip_halfplane(arm, 0, -1, -y_from)
    if len(part) >= 3:
        s.poly(part, fill=limb_fill(s, "arm", side, skin))
        out, inn = arm_lines(side)
        for edge in (out, inn):
            e = [(x, y) for x, y in _sp(edge, False, 0.45).points() if y >= y_from]
            if len(e) >= 2:
                s.poly(e, None, stroke=line, sw=3.5, closed=False)
    if hand:
        s.smooth(hand_pts(side), fill=hand_fill(s, side, skin), stroke=line, sw=3.5, tension=0.45)


def closed_eyes(s, skin=SKIN):
    for side in (0, 1):
        ex, ey = EYE_L if side == 0 else EYE_R
        pts = eye_pts(side, grow=5)
        s.smooth(pts, fill=s.linear([(0, darken(skin, 0.08)), (1, skin)]))
        sgn = 1 if side == 0 else -1
        lash = [(ex - EYE_W * sgn, ey + 4), (ex - EYE_W * 0.3 * sgn, ey + 16), (ex + EYE_W * 0.5 * sgn, ey + 14),
                (ex + EYE_W * 0.95 * sgn, ey + 2)]
        s.curve(lash, stroke="#5a2a3e", sw=5)
        for t in (0.15, 0.45):
            x = ex - EYE_W * sgn + (2 * EYE_W * sgn) * t
            s.line(x, ey + 11, x - 6 * sgn, ey + 20, "#5a2a3e", 3)
