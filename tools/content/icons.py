"""Category thumbnails, makeup tool icons and avatars."""

import copy

from . import doll, hair, makeup
from .svg import Svg, lighten, darken, mix, heart_path


THUMB = 128


def fit_group(dst, src, box, size, pad=10):
    """Place drawing `src` (bounds in doll px) centred and scaled into a size x size square."""
    x0, y0, x1, y1 = box
    k = min((size - 2 * pad) / max(1, x1 - x0), (size - 2 * pad) / max(1, y1 - y0))
    tx = size / 2 - k * (x0 + x1) / 2
    ty = size / 2 - k * (y0 + y1) / 2
    dst.group(src, f"translate({tx:.1f} {ty:.1f}) scale({k:.4f})")


def thumb_base(s, color):
    s.rect(4, 4, THUMB - 8, THUMB - 8, 28, fill=s.linear([(0, lighten(color, 0.75)), (1, lighten(color, 0.45))]),
           stroke=darken(color, 0.2), sw=4)
    s.ellipse(THUMB / 2, THUMB / 2, 46, 46, fill="#ffffff", opacity=0.55)


def wear_thumb(draw_fn, look, color, with_face=False, one_side=False, with_hair=False):
    s = Svg("t")
    thumb_base(s, color)
    g = Svg("i")
    if with_face:
        doll.draw_head_shape(g, with_ears=True)
        doll.draw_eyes_white(g)
        makeup.base_lens(g)
        makeup.base_eyeliner(g)
        makeup.base_brows(g)
        makeup.base_blush(g)
        makeup.base_lip(g)
        if with_hair:
            hair.draw_hair(g, hair.BASE)
    look = dict(look) if isinstance(look, dict) else look
    if isinstance(look, dict):
        look["arms_over"] = False
    draw_fn(g, look)
    box = (g.x0, g.y0, g.x1, g.y1)
    if with_face:
        box = (max(g.x0, 90), max(g.y0, 60), min(g.x1, 510), min(g.y1, 480))
    if one_side:
        box = (box[0], box[1], min(box[2], doll.W / 2 - 6), box[3])
    fit_group(s, g, box, THUMB)
    return s


# ---------------------------------------------------------------- makeup tools

def lipstick_tool(s, color):
    s.rect(34, 100, 52, 96, 12, fill=s.linear([(0, "#fff3c4"), (0.5, "#f2c14e"), (1, "#c08a2a")], 0, 0, 1, 0),
           stroke="#8a5a1a", sw=4)
    s.rect(38, 70, 44, 36, 8, fill=s.linear([(0, "#e8e8f4"), (0.5, "#ffffff"), (1, "#b8b8c8")], 0, 0, 1, 0), stroke="#7a7a8a", sw=4)
    s.path(smooth_tip(40, 72, 80), fill=s.linear([(0, lighten(color, 0.3)), (0.5, color), (1, darken(color, 0.2))], 0, 0, 1, 0),
           stroke=darken(color, 0.45), sw=4)
    s.ellipse(50, 40, 5, 14, fill="#ffffff", opacity=0.6)


def smooth_tip(x0, y, x1):
    from .svg import Path
    return Path().M(x0, y).L(x0, 30).C(x0, 12, x1 - 6, 6, x1, 14).L(x1, y).Z()


def brush_tool(s, color, wide):
    from .svg import Path
    s.poly([(54, 196), (66, 196), (70, 96), (50, 96)], fill=s.linear([(0, "#f0c8a0"), (1, "#b07a4a")], 0, 0, 1, 0),
           stroke="#6a4a2a", sw=4)
    s.rect(46, 80, 28, 24, 5, fill=s.linear([(0, "#ffffff"), (1, "#b8b8c8")], 0, 0, 1, 0), stroke="#7a7a8a", sw=4)
    w = 24 if wide else 14
    s.path(Path().M(60 - w, 84).C(60 - w - 4, 40, 60 - 6, 8, 60, 6).C(60 + 6, 8, 60 + w + 4, 40, 60 + w, 84).Z(),
           fill=s.linear([(0, "#fff0e0"), (0.55, "#e0b890"), (1, color)]), stroke="#8a6a4a", sw=4)
    s.ellipse(60, 24, w * 0.5, 14, fill=color, opacity=0.85)


def pencil_tool(s, color):
    s.poly([(48, 196), (72, 196), (72, 60), (48, 60)], fill=s.linear([(0, lighten(color, 0.3)), (0.5, color), (1, darken(color, 0.3))], 0, 0, 1, 0),
           stroke=darken(color, 0.5), sw=4)
    s.poly([(48, 60), (72, 60), (60, 18)], fill="#f0d0a8", stroke="#8a6a4a", sw=4)
    s.poly([(55, 34), (65, 34), (60, 18)], fill=color)
    s.rect(46, 176, 28, 20, 4, fill="#d9dde8", stroke="#7a7a8a", sw=3)


def make_thumb(cat, color):
    s = Svg("m")
    thumb_base(s, color)
    g = Svg("k")
    if cat == "Lipstick":
        lipstick_tool(g, color)
        box = (30, 4, 90, 198)
    elif cat in ("EyeShadow", "Blush"):
        g.circle(60, 60, 52, fill=g.linear([(0, "#ffffff"), (1, "#e0d8e8")]), stroke="#8a7a9a", sw=5)
        cols = [color, lighten(color, 0.35), darken(color, 0.15), mix(color, "#ffffff", 0.6)]
        if cat == "EyeShadow":
            for i, c in enumerate(cols):
                g.circle(40 + (i % 2) * 40, 40 + (i // 2) * 40, 16, fill=g.radial([(0, lighten(c, 0.4)), (1, c)]),
                         stroke=darken(c, 0.3), sw=2)
        else:
            g.circle(60, 60, 34, fill=g.radial([(0, lighten(color, 0.45)), (1, color)]), stroke=darken(color, 0.3), sw=2)
            g.path(heart_path(60, 62, 12), fill="#ffffff", opacity=0.6)
        box = (6, 6, 114, 114)
    elif cat == "Eyeliner":
        pencil_tool(g, color)
        box = (44, 14, 76, 198)
    elif cat == "Eyebrow":
        pencil_tool(g, color)
        g.curve([(14, 40), (40, 24), (70, 30)], stroke=color, sw=10)
        box = (10, 14, 80, 198)
    elif cat == "Lens":
        g.ellipse(60, 60, 54, 36, fill="#ffffff", stroke="#4a2236", sw=5)
        g.circle(60, 62, 28, fill=g.linear([(0, darken(color, 0.5)), (0.5, color), (1, lighten(color, 0.5))]),
                 stroke=darken(color, 0.5), sw=2)
        g.circle(60, 62, 12, fill=darken(color, 0.7))
        g.circle(50, 52, 7, fill="#ffffff")
        box = (4, 22, 116, 100)
    else:
        box = (0, 0, 120, 120)
    fit_group(s, g, box, THUMB, 16)
    return s


def tool_icon(cat, color):
    s = Svg("o")
    if cat == "Lipstick":
        lipstick_tool(s, color)
    elif cat == "EyeShadow":
        brush_tool(s, color, False)
    elif cat == "Blush":
        brush_tool(s, color, True)
    else:
        pencil_tool(s, color)
    return s


# ---------------------------------------------------------------- avatars

SKINS = ["#ffe0cf", "#f6cfb4", "#e8b48f", "#c98e68", "#a86f4e", "#ffe8dc"]
AVATARS = [  # hair style index, hair colour, skin, lens colour, background, lip
    (0, "#7a4a33", 0, "#9a5a34", "#ffd6e6", "#f19a9a"),
    (3, "#f2c46d", 1, "#3f8ad8", "#d8ecff", "#ff7aa0"),
    (5, "#b79be0", 0, "#8a5ad8", "#f0e6ff", "#ff9a7a"),
    (10, "#2a1a2a", 3, "#6a3a2a", "#ffe8c0", "#c2185b"),
    (11, "#2d3a5a", 2, "#3fae6a", "#dff7ea", "#e8435a"),
    (14, "#ff9a8a", 5, "#d89a2a", "#fff3c4", "#ff5fa0"),
    (0, "#e8b95a", 4, "#9a5a34", "#e0f4ff", "#f19a9a"),
    (3, "#f48fb1", 1, "#ff6fa8", "#ffe6f2", "#ff7aa0"),
    (5, "#5a3a2a", 3, "#3f8ad8", "#e8f0ff", "#c2185b"),
    (11, "#b5552f", 0, "#3fae6a", "#fff0e0", "#e8435a"),
]


def avatar(s, idx):
    style_i, hcol, skin_i, lens_c, bgc, lip = AVATARS[idx]
    size = 180
    s.circle(90, 90, 86, fill=s.radial([(0, "#ffffff"), (1, bgc)]), stroke=darken(bgc, 0.35), sw=6)
    g = Svg("v")
    skin = SKINS[skin_i]
    # shoulders, kept inside the circle
    g.smooth([(200, 560), (230, 500), (300, 486), (370, 500), (400, 560)], fill=lighten(bgc, 0.1) if False else darken(bgc, 0.15),
             stroke=darken(bgc, 0.45), sw=5)
    g.rect(274, 420, 52, 80, 10, fill=skin, stroke=darken(skin, 0.3), sw=4)
    doll.draw_head_shape(g, skin, darken(skin, 0.35))
    doll.draw_eyes_white(g)
    makeup.lens(g, lens_c)
    makeup.base_eyeliner(g)
    makeup.brows(g, darken(hcol, 0.2), 5, 7)
    makeup.blush(g, "#ff9aa8", "soft", 0.4)
    makeup.lips(g, lip, "smile", True)
    st = copy.copy(hair.STYLES[style_i])
    st.color = hcol
    hair.draw_hair(g, st)
    fit_group(s, g, (120, 60, 480, 560), size, 14)
    s.circle(90, 90, 86, fill=None, stroke="#ffffff", sw=6)
    s.circle(90, 90, 89, fill=None, stroke=darken(bgc, 0.35), sw=3)
