"""Garment templates: dresses, tops, bottoms, shoes and socks.

Every template takes a look dict (see catalog.py for how looks are made) and draws in doll canvas
pixels against the landmarks of doll.py. Shared look: gradient fill lit from the top left,
pattern motifs fitted inside the outline, soft folds, and an outline in a darker shade.
"""

import math

from . import doll
from .doll import W
from .svg import (lighten, darken, outline_of, smooth_path, point_in_poly, dist_to_poly, clip_band, star_points, heart_path, clip_halfplane)


def sym(left):
    """A closed outline from its left half (top centre ... bottom centre)."""
    right = [(W - x, y) for x, y in reversed(left[1:-1])]
    return left + right


# ---------------------------------------------------------------- fills and patterns

def body_fill(s, base, x0=None, x1=None, y0=None, y1=None):
    return s.linear([(0, lighten(base, 0.38)), (0.45, base), (1, darken(base, 0.16))], 0.25, 0, 0.75, 1)


def pattern(s, poly, kind, color, size=1.0, opacity=0.9, margin=None):
    """Fit motifs of a pattern inside a polygon (no clip paths in our renderer)."""
    if not kind or kind == "plain" or len(poly) < 3:
        return
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    if kind in ("stripes", "vstripes", "dstripes"):
        ang = {"stripes": 0, "vstripes": 90, "dstripes": 35}[kind]
        step = 30 * size
        a = math.radians(ang)
        nx, ny = -math.sin(a), math.cos(a)
        vals = [nx * x + ny * y for x, y in poly]
        lo, hi = min(vals), max(vals)
        v = lo + step * 0.35
        while v < hi:
            band = clip_band(poly, ang, v, v + step * 0.42)
            if band:
                s.poly(band, fill=color, opacity=opacity)
            v += step
        return
    step = {"dots": 34, "stars": 44, "hearts": 44, "flowers": 52, "sparkle": 40, "notes": 54,
            "diamonds": 40}.get(kind, 40) * size
    r = step * 0.22
    m = margin if margin is not None else r * 1.4
    row = 0
    y = y0 + step * 0.5
    while y < y1:
        off = step * 0.5 if row % 2 else 0
        x = x0 + step * 0.3 + off
        while x < x1:
            if point_in_poly(x, y, poly) and dist_to_poly(x, y, poly) > m:
                motif(s, kind, x, y, r, color, opacity)
            x += step
        y += step * 0.86
        row += 1


def motif(s, kind, x, y, r, color, opacity=0.9):
    if kind == "dots":
        s.circle(x, y, r * 0.8, fill=color, opacity=opacity)
    elif kind == "stars":
        s.poly(star_points(x, y, r * 1.3, r * 0.55), fill=color, opacity=opacity)
    elif kind == "hearts":
        s.path(heart_path(x, y, r * 1.1), fill=color, opacity=opacity)
    elif kind == "flowers":
        for i in range(5):
            a = math.radians(i * 72 - 90)
            s.circle(x + math.cos(a) * r * 0.75, y + math.sin(a) * r * 0.75, r * 0.55, fill=color, opacity=opacity)
        s.circle(x, y, r * 0.45, fill="#ffe28a", opacity=opacity)
    elif kind == "sparkle":
        s.poly(star_points(x, y, r * 1.3, r * 0.3, 4, -90), fill=color, opacity=opacity)
    elif kind == "diamonds":
        s.poly([(x, y - r), (x + r * 0.7, y), (x, y + r), (x - r * 0.7, y)], fill=color, opacity=opacity)
    elif kind == "notes":
        s.ellipse(x - r * 0.3, y + r * 0.6, r * 0.55, r * 0.42, fill=color, opacity=opacity)
        s.line(x + r * 0.2, y + r * 0.55, x + r * 0.2, y - r, color, r * 0.3, opacity)
        s.line(x + r * 0.2, y - r, x + r * 0.8, y - r * 0.6, color, r * 0.3, opacity)


def soft_light(s, poly, side_light=True):
    """A highlight band down the lit side and a shadow band down the far side, cut to the outline."""
    xs = [p[0] for p in poly]
    x0, x1 = min(xs), max(xs)
    w = x1 - x0
    hb = clip_band(poly, 90, -(x0 + w * 0.36), -(x0 + w * 0.10))
    if hb:
        s.poly(hb, fill=s.linear([(0, "#ffffff", 0), (0.5, "#ffffff", 0.26), (1, "#ffffff", 0)], 0, 0, 1, 0))
    sb = clip_band(poly, 90, -(x1 + 1), -(x1 - w * 0.22))
    if sb:
        s.poly(sb, fill=s.linear([(0, "#3a1838", 0), (1, "#3a1838", 0.16)], 0, 0, 1, 0))


def garment(s, pts, base, pat=None, pcolor=None, psize=1.0, sw=4, tension=0.45, light=True, fill=None,
            line=None):
    """Fill, pattern, light and outline of one closed piece; returns its flattened outline."""
    p = smooth_path(pts, True, tension)
    poly = p.points()
    s.path(p, fill=fill or body_fill(s, base))
    if pat:
        pattern(s, poly, pat, pcolor or lighten(base, 0.6), psize)
    if light:
        soft_light(s, poly)
    s.path(p, fill=None, stroke=line or outline_of(base), sw=sw)
    return poly


def folds(s, lines, base, opacity=0.35, sw=3):
    for ln in lines:
        s.curve(ln, stroke=darken(base, 0.3), sw=sw, opacity=opacity)


def lace_edge(s, pts, color, r=9, line=None):
    """Scallops along an open edge (left to right), with eyelets."""
    line = line or darken(color, 0.25)
    p = smooth_path(pts, False).points()
    # resample evenly
    total = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(p, p[1:]))
    n = max(2, int(total / (r * 1.6)))
    samples = _resample(p, n)
    for x, y in samples:
        s.circle(x, y + r * 0.3, r, fill=color, stroke=line, sw=1.5)
    for x, y in samples:
        s.circle(x, y + r * 0.3, r * 0.32, fill=darken(color, 0.15), opacity=0.6)


def ruffle_edge(s, pts, color, r=12):
    p = smooth_path(pts, False).points()
    total = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(p, p[1:]))
    n = max(2, int(total / (r * 1.5)))
    for x, y in _resample(p, n):
        s.ellipse(x, y, r, r * 0.75, fill=s.linear([(0, lighten(color, 0.3)), (1, darken(color, 0.1))]),
                  stroke=outline_of(color), sw=2)


def _resample(p, n):
    d = [0.0]
    for a, b in zip(p, p[1:]):
        d.append(d[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = d[-1] or 1
    out = []
    j = 0
    for i in range(n + 1):
        t = total * i / n
        while j < len(d) - 2 and d[j + 1] < t:
            j += 1
        seg = (d[j + 1] - d[j]) or 1
        u = (t - d[j]) / seg
        a, b = p[j], p[j + 1]
        out.append((a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u))
    return out


def bow(s, x, y, color, k=1.0, tails=True):
    line = outline_of(color)
    g = s.linear([(0, lighten(color, 0.4)), (1, darken(color, 0.1))])
    if tails:
        s.poly([(x - 5 * k, y + 4 * k), (x - 20 * k, y + 40 * k), (x - 8 * k, y + 36 * k), (x, y + 8 * k)],
               fill=color, stroke=line, sw=2.5)
        s.poly([(x + 5 * k, y + 4 * k), (x + 20 * k, y + 40 * k), (x + 8 * k, y + 36 * k), (x, y + 8 * k)],
               fill=color, stroke=line, sw=2.5)
    s.smooth([(x, y), (x - 30 * k, y - 20 * k), (x - 38 * k, y + 2 * k), (x - 28 * k, y + 18 * k)], fill=g,
             stroke=line, sw=2.5, tension=0.3)
    s.smooth([(x, y), (x + 30 * k, y - 20 * k), (x + 38 * k, y + 2 * k), (x + 28 * k, y + 18 * k)], fill=g,
             stroke=line, sw=2.5, tension=0.3)
    s.ellipse(x, y, 8 * k, 9 * k, fill=lighten(color, 0.25), stroke=line, sw=2.5)


def gem(s, x, y, r, color):
    s.poly([(x, y - r), (x + r * 0.85, y - r * 0.2), (x + r * 0.5, y + r), (x - r * 0.5, y + r),
            (x - r * 0.85, y - r * 0.2)], fill=s.linear([(0, lighten(color, 0.6)), (1, darken(color, 0.2))]),
           stroke=darken(color, 0.5), sw=1.8)
    s.poly([(x - r * 0.3, y - r * 0.5), (x + r * 0.1, y - r * 0.55), (x - r * 0.1, y)], fill="#ffffff", opacity=0.8)


def pearl(s, x, y, r, color="#fff6f0"):
    s.circle(x, y, r, fill=s.radial([(0, "#ffffff"), (0.6, color), (1, darken(color, 0.2))], 0.35, 0.3, 0.7),
             stroke=darken(color, 0.4), sw=1.2)


# ---------------------------------------------------------------- bodices and sleeves

NECKLINES = ("round", "sweetheart", "vneck", "square", "offshoulder", "halter", "strapless", "high")


def bodice_top(neck):
    """Left half of the top edge: neckline centre first, ending at the armhole."""
    if neck == "round":
        return [(300, 500), (270, 496), (244, 494), (222, 502), (206, 520)]
    if neck == "vneck":
        return [(300, 556), (282, 526), (262, 500), (228, 500), (206, 520)]
    if neck == "square":
        return [(300, 530), (256, 530), (252, 500), (226, 502), (206, 520)]
    if neck == "high":
        return [(300, 468), (276, 470), (272, 488), (238, 494), (206, 520)]
    if neck == "halter":
        return [(300, 530), (280, 500), (284, 470), (270, 472), (246, 540), (216, 562)]
    if neck == "offshoulder":
        return [(300, 532), (262, 526), (214, 524), (190, 532)]
    # sweetheart and strapless: the top sits on the chest
    if neck == "sweetheart":
        return [(300, 540), (286, 526), (262, 520), (240, 528), (220, 546)]
    return [(300, 532), (262, 528), (232, 532), (218, 548)]


def sleeve(s, side, kind, base, pat=None, pcolor=None, cuff=None, line=None):
    """Sleeves follow the arm; the arm's hand end is redrawn by callers that need it."""
    if kind in (None, "none"):
        return
    out, inn = doll.arm_lines(side)
    sg = 1 if side == 0 else -1
    X = (lambda x: x) if side == 0 else (lambda x: W - x)
    if kind == "cap":
        pts = [(X(204), 508), (X(186), 530), (X(182), 566), (X(204), 574), (X(226), 560), (X(232), 530)]
        garment(s, pts, base, pat, pcolor, sw=3.5, line=line)
    elif kind == "puff":
        pts = [(X(212), 500), (X(186), 506), (X(168), 530), (X(166), 566), (X(182), 590), (X(214), 592),
               (X(236), 572), (X(236), 532)]
        garment(s, pts, base, pat, pcolor, sw=3.5, line=line)
        for k in (0.3, 0.55, 0.8):
            s.curve([(X(176 + 50 * k), 512), (X(178 + 40 * k), 552), (X(186 + 34 * k), 586)],
                    stroke=darken(base, 0.25), sw=2.5, opacity=0.5)
        s.curve([(X(184), 590), (X(200), 596), (X(216), 592)], stroke=cuff or lighten(base, 0.5), sw=6)
    elif kind in ("short", "long", "elbow", "bell"):
        end = {"short": 600, "elbow": 690, "long": 800, "bell": 760}[kind]
        o = [(x - 7 * sg if True else x, y) for x, y in out if y <= end + 1]
        i = [(x + 6 * sg, y) for x, y in inn if y <= end + 1]
        xo = doll.arm_at(end, side)[0]
        xi = doll.arm_at(end, side)[1]
        o_end = (xo - 8 * sg, end)
        i_end = (xi + 7 * sg, end)
        if kind == "bell":
            o_end = (xo - 34 * sg, end + 20)
            i_end = (xi + 20 * sg, end + 10)
        top = [(X(226), 500), (X(206), 506)]
        pts = top + [p for p in o if p[1] > 512] + [o_end, i_end] + list(reversed([p for p in i if p[1] > 575])) + \
            [(X(232), 572), (X(236), 540)]
        garment(s, pts, base, pat, pcolor, sw=3.5, tension=0.35, line=line)
        if cuff:
            s.curve([o_end, ((o_end[0] + i_end[0]) / 2, end + 5), i_end], stroke=cuff, sw=8)


# ---------------------------------------------------------------- dress

def draw_dress(s, p):
    base = p["color"]
    line = outline_of(base)
    neck = p.get("neck", "round")
    hem = p.get("hem_y", 1000)
    shape = p.get("skirt", "aline")
    flare = p.get("flare", 1.0)
    waist = doll.WAIST_Y
    top = bodice_top(neck)
    side = [(218, 566), (232, 606), (238, waist)]
    if neck in ("offshoulder",):
        side = [(204, 552), (216, 575), (232, 606), (238, waist)]
    if neck == "halter":
        side = [(226, 600), (238, waist)]
    # skirt outline (left side), below the waist
    if shape == "aline":
        hx = 300 - min(250, (hem - waist) * 0.33 * flare + 70)
        skirt = [(224, 700), (210, 760), ((210 + hx) / 2 - 6, (760 + hem) / 2), (hx, hem)]
    elif shape == "ballgown":
        hx = max(28, 300 - (hem - waist) * 0.42 * flare - 40)
        skirt = [(220, 690), (200, 760), (186, 840), (hx + 60, 980), (hx + 18, 1120), (hx, hem)]
        skirt = [q for q in skirt if q[1] < hem] + [(hx, hem)]
    elif shape == "mermaid":
        skirt = [(220, 720), (222, 800), (232, 900), (238, 1010), (220, 1090), (max(60, 180 - 60 * flare), hem)]
        skirt = [q for q in skirt if q[1] < hem] + [(max(60, 180 - 60 * flare), hem)]
    elif shape == "bubble":
        skirt = [(214, 690), (186, 760), (176, hem - 40), (214, hem)]
    else:  # straight / pencil
        skirt = [(220, 720), (222, 800), (228, hem - 20), (232, hem)]
    hx_end = skirt[-1][0]
    # hem: a soft curve dipping at the centre
    hem_pts = [(hx_end + (300 - hx_end) * 0.5, hem + 12), (300, hem + 16)]
    if p.get("hem") == "wavy":
        hem_pts = [(hx_end + (300 - hx_end) * t, hem + 16 * math.sin(t * 1.6) + (10 if i % 2 else -4))
                   for i, t in enumerate((0.25, 0.5, 0.75))] + [(300, hem + 14)]
    left = top + side + skirt + hem_pts
    pts = sym(left)
    poly = garment(s, pts, base, p.get("pattern"), p.get("pcolor"), p.get("psize", 1.0), sw=4, line=line)
    # skirt folds
    fl = []
    hxm = 300 - hx_end
    if shape in ("mermaid", "straight"):
        hxm = 60
    for k in (0.35, 0.7):
        for sg in (-1, 1):
            fl.append([(300 + sg * 30 * k, waist + 60), (300 + sg * hxm * k * 0.8, (waist + hem) / 2 + 30),
                       (300 + sg * hxm * k, hem - 6)])
    folds(s, fl, base, 0.3)
    # tiers / overlays
    for ty in p.get("tiers", ()):
        frac = (ty - waist) / max(1, hem - waist)
        xw = 300 - (238 + (hx_end - 238) * frac)
        tier = [(300 - xw - 4, ty), (300 - xw * 0.5, ty + 14), (300, ty + 16), (300 + xw * 0.5, ty + 14),
                (300 + xw + 4, ty)]
        s.curve(tier, stroke=line, sw=3.5)
        if p.get("trim"):
            lace_edge(s, tier, p["trim"], 7)
    if p.get("overlay"):
        # a sheer overskirt in a lighter colour
        ov = sym([(300, waist + 8)] + [(x + (300 - x) * 0.12, y + 10) for x, y in skirt[:-1]] +
                 [(hx_end + (300 - hx_end) * 0.12, hem - 60), (300, hem - 44)])
        s.smooth(ov, fill=s.linear([(0, "#ffffff", 0.5), (1, p["overlay"], 0.45)]), stroke=lighten(p["overlay"], 0.3),
                 sw=2)
    if p.get("trim"):
        hem_line = [(hx_end - 4, hem - 2)] + hem_pts[:-1] + [(300, hem + 16)] + \
            [(W - x, y) for x, y in reversed(hem_pts[:-1])] + [(W - hx_end + 4, hem - 2)]
        lace_edge(s, hem_line, p["trim"], 9 if hem > 1000 else 7)
    # waist seam and sash
    wl = [(238, waist), (270, waist + 6), (300, waist + 7), (330, waist + 6), (362, waist)]
    if p.get("sash"):
        sash = [(236, waist - 14), (300, waist - 8), (364, waist - 14), (366, waist + 12), (300, waist + 18),
                (234, waist + 12)]
        garment(s, sash, p["sash"], sw=3)
        if p.get("bow", True):
            bow(s, 300 + p.get("bow_dx", 0), waist + 4, p["sash"], 0.9)
    else:
        s.curve(wl, stroke=line, sw=3)
    # neckline details
    if p.get("neck_trim"):
        lace_edge(s, top[::-1][1:] + [(W - x, y) for x, y in top[1:]], p["neck_trim"], 5)
    if neck in ("sweetheart", "strapless", "square") and p.get("straps", True) and neck != "strapless":
        for sg in (0, 1):
            X = (lambda x: x) if sg == 0 else (lambda x: W - x)
            if neck == "square":
                continue
            s.poly([(X(248), 524), (X(240), 498), (X(232), 498), (X(236), 528)], fill=base, stroke=line, sw=2.5)
    if neck == "offshoulder":
        band = [(186, 530), (240, 518), (300, 528), (360, 518), (414, 530), (416, 556), (360, 546), (300, 552),
                (240, 546), (184, 556)]
        garment(s, band, p.get("band", lighten(base, 0.3)), sw=3)
    # hands and sleeves over the skirt
    if p.get("arms_over", True):
        for side_ in (0, 1):
            doll.arm_overlay(s, side_, 700)
    for side_ in (0, 1):
        sleeve(s, side_, p.get("sleeve"), p.get("sleeve_color", base), None, None, p.get("cuff"), line)
    for g in p.get("gems", ()):
        gem(s, g[0], g[1], g[2], p.get("gem_color", "#9be7ff"))
    for g in p.get("bows", ()):
        bow(s, g[0], g[1], p.get("bow_color", lighten(base, 0.2)), g[2], tails=False)
    return poly


# ---------------------------------------------------------------- tops

def draw_top(s, p):
    base = p["color"]
    line = outline_of(base)
    neck = p.get("neck", "round")
    hem = p.get("hem_y", 690)
    kind = p.get("kind", "tee")
    top = bodice_top(neck)
    loose = p.get("loose", 8)
    side = [(212 - loose * 0.3, 560), (224 - loose * 0.6, 604), (234 - loose, 645)]
    if hem > 700:
        side += [(222 - loose, 720), (216 - loose, hem - 10)]
    else:
        side += [(232 - loose, hem - 6)]
    hx = side[-1][0]
    hem_pts = [(hx + 4, hem), (270, hem + 6), (300, hem + 6)]
    left = top + side + hem_pts
    pts = sym(left)
    if kind == "jacket":
        # the inner shirt shows between open fronts
        inner = sym([(300, 494), (270, 494), (262, 520), (258, hem - 4), (300, hem)])
        garment(s, inner, p.get("inner", "#ffffff"), p.get("inner_pattern"), p.get("pcolor"), sw=3)
        for sg in (0, 1):
            X = (lambda x: x) if sg == 0 else (lambda x: W - x)
            half = [(X(x), y) for x, y in ([(268, 494), (240, 494), (216, 504)] + side + [(hx + 4, hem), (276, hem + 4),
                                                                                             (274, 600), (256, 540)])]
            garment(s, half, base, p.get("pattern"), p.get("pcolor"), sw=3.5, line=line)
            lap = [(X(268), 494), (X(256), 540), (X(274), 600), (X(262), 560), (X(248), 520)]
            s.poly(lap, fill=darken(base, 0.12), stroke=line, sw=2.5)
        poly = smooth_path(pts).points()
    else:
        poly = garment(s, pts, base, p.get("pattern"), p.get("pcolor"), p.get("psize", 1.0), sw=4, line=line)
    if kind == "hoodie":
        s.curve([(262, 500), (280, 520), (300, 524), (320, 520), (338, 500)], stroke=line, sw=3)
        for sg in (-1, 1):
            s.line(300 + sg * 12, 520, 300 + sg * 14, 580, lighten(base, 0.6), 3.5)
            s.circle(300 + sg * 14, 584, 4, fill=lighten(base, 0.6))
        pk = [(252, hem - 60), (348, hem - 60), (360, hem - 10), (240, hem - 10)]
        s.poly(pk, fill=darken(base, 0.08), stroke=line, sw=3)
    if kind == "collar":
        for sg in (0, 1):
            X = (lambda x: x) if sg == 0 else (lambda x: W - x)
            s.smooth([(X(300), 500), (X(262), 492), (X(246), 500), (X(258), 530), (X(296), 520)],
                     fill=p.get("collar", "#ffffff"), stroke=line, sw=2.5)
        for by in range(530, hem - 10, 36):
            s.circle(300, by, 4, fill=lighten(base, 0.6), stroke=line, sw=1.5)
    if kind == "sweater":
        rib = [(hx + 2, hem - 16), (300, hem - 10), (W - hx - 2, hem - 16)]
        s.curve(rib, stroke=darken(base, 0.2), sw=3)
        for x in range(int(hx) + 12, int(W - hx) - 6, 14):
            s.line(x, hem - 12, x, hem + 2, darken(base, 0.18), 2, 0.6)
    if kind == "crop" and p.get("knot"):
        bow(s, 300, hem - 2, base, 0.6)
    if p.get("trim"):
        lace_edge(s, [(hx + 4, hem - 2), (300, hem + 6), (W - hx - 4, hem - 2)], p["trim"], 6)
    if p.get("print"):
        pr = p["print"]
        cy = 590
        if pr == "heart":
            s.path(heart_path(300, cy, 26), fill=p.get("pcolor", "#ff6f9a"), stroke=darken(p.get("pcolor", "#ff6f9a"), 0.3), sw=2)
        elif pr == "star":
            s.poly(star_points(300, cy, 30, 13), fill=p.get("pcolor", "#ffd34e"), stroke=darken(p.get("pcolor", "#ffd34e"), 0.3), sw=2)
        elif pr == "note":
            motif(s, "notes", 300, cy, 24, p.get("pcolor", "#ffffff"), 1)
        elif pr == "bolt":
            c = p.get("pcolor", "#ffe14d")
            s.poly([(306, 556), (282, 596), (298, 596), (290, 628), (318, 584), (302, 584), (312, 556)], fill=c,
                   stroke=darken(c, 0.35), sw=2)
        elif pr == "cherry":
            for dx in (-12, 12):
                s.circle(300 + dx, cy + 10, 11, fill="#e8435a", stroke="#8a1f33", sw=2)
            s.curve([(288, cy), (300, cy - 28), (312, cy)], stroke="#4a8a3a", sw=3)
    if p.get("arms_over") and hem > 700:
        for side_ in (0, 1):
            doll.arm_overlay(s, side_, 700)
    for side_ in (0, 1):
        sleeve(s, side_, p.get("sleeve", "short"), p.get("sleeve_color", base),
               p.get("pattern") if p.get("sleeve_pattern", True) else None, p.get("pcolor"), p.get("cuff"), line)
    if kind == "jacket" and p.get("buttons", True):
        for by in (560, 610):
            s.circle(270, by, 5, fill=lighten(base, 0.5), stroke=line, sw=1.5)
    return poly


# ---------------------------------------------------------------- bottoms

def draw_bottom(s, p):
    base = p["color"]
    line = outline_of(base)
    kind = p.get("kind", "jeans")
    top_y = p.get("top_y", 640)
    if kind in ("skirt", "pleated", "tutu", "bubble"):
        hem = p.get("hem_y", 880)
        flare = p.get("flare", 1.0)
        hx = 300 - (80 + (hem - top_y) * 0.30 * flare)
        if kind == "tutu":
            hx = 300 - 170 * flare
        left = [(300, top_y), (240, top_y), (224, 720), (hx, hem), (300, hem + 10)]
        if kind == "bubble":
            left = [(300, top_y), (240, top_y), (206, 720), (196, hem - 30), (230, hem), (300, hem + 4)]
        pts = sym(left)
        if kind == "tutu":
            for layer, k in ((0, 1.0), (1, 0.86)):
                lay = sym([(300, top_y + 10), (236, top_y + 10), (hx * k + 300 * (1 - k) - 6, hem - 20 * layer),
                           (300, hem + 8 - 20 * layer)])
                wav = []
                for i, (x, y) in enumerate(lay):
                    wav.append((x, y + (6 if i % 2 else 0)))
                s.smooth(lay, fill=s.linear([(0, lighten(base, 0.5), 0.9), (1, base, 0.85)]), stroke=line, sw=2.5)
            poly = smooth_path(pts).points()
        else:
            poly = garment(s, pts, base, p.get("pattern"), p.get("pcolor"), p.get("psize", 1.0), sw=4, line=line)
        if kind == "pleated":
            for k in (-0.66, -0.33, 0, 0.33, 0.66):
                s.line(300 + k * 60, top_y + 30, 300 + k * (300 - hx), hem + 4, darken(base, 0.28), 3, 0.6)
        if p.get("trim"):
            lace_edge(s, [(hx + 2, hem - 2), (300, hem + 10), (W - hx - 2, hem - 2)], p["trim"], 7)
        _waistband(s, top_y, base, line, p)
        if hx < 200 or kind == "tutu":
            for side_ in (0, 1):
                doll.arm_overlay(s, side_, 700)
        return poly
    hem = p.get("hem_y", 1228)
    widen = p.get("widen", 4)
    flare = p.get("flare", 0)
    out = [(x - widen, y) for x, y in doll.LEG_OUT if y < hem - 4]
    inn = [(x + widen, y) for x, y in doll.LEG_IN if y < hem - 4]
    xo, xi = doll.leg_at(hem)
    hem_o = (xo - widen - flare, hem)
    hem_i = (xi + widen + flare * 0.5, hem)
    left = [(300, top_y), (242, top_y), (228, 700), (216, 740)] + [q for q in out if q[1] > 745] + [hem_o, hem_i] + \
        list(reversed([q for q in inn if q[1] > 810])) + [(300, 812)]
    pts = sym(left)
    poly = garment(s, pts, base, p.get("pattern"), p.get("pcolor"), p.get("psize", 1.0), sw=4, line=line, tension=0.35)
    # centre seam and pockets
    s.curve([(300, top_y + 30), (300, 770), (300, 806)], stroke=line, sw=2.5)
    if kind in ("jeans", "cargo", "shorts"):
        stitch = lighten(base, 0.55) if kind != "cargo" else darken(base, 0.2)
        for sg in (-1, 1):
            s.curve([(300 + sg * 64, top_y + 10), (300 + sg * 50, 690), (300 + sg * 26, top_y + 12)],
                    stroke=stitch, sw=2.5, opacity=0.9)
        if kind == "cargo":
            for sg in (0, 1):
                X = (lambda x: x) if sg == 0 else (lambda x: W - x)
                s.rect(min(X(222), X(256)), 880, 34, 46, 5, fill=darken(base, 0.08), stroke=line, sw=2.5)
    if kind == "shorts" and p.get("cuffs", True):
        for sg in (0, 1):
            X = (lambda x: x) if sg == 0 else (lambda x: W - x)
            s.line(X(hem_o[0] + 2), hem - 10, X(hem_i[0] - 2), hem - 10, lighten(base, 0.4), 5)
    if p.get("rips"):
        for sg in (0, 1):
            X = (lambda x: x) if sg == 0 else (lambda x: W - x)
            for y in (960, 1010):
                s.line(X(248), y, X(276), y + 3, lighten(base, 0.65), 3)
    if p.get("trim"):
        for sg in (0, 1):
            X = (lambda x: x) if sg == 0 else (lambda x: W - x)
            lace_edge(s, [(X(hem_o[0]), hem), (X(hem_i[0]), hem)], p["trim"], 6)
    _waistband(s, top_y, base, line, p)
    return poly


def _waistband(s, top_y, base, line, p):
    wb = sym([(300, top_y - 2), (242, top_y - 2), (238, top_y + 16), (300, top_y + 18)])
    s.smooth(wb, fill=darken(base, 0.1) if not p.get("band") else p["band"], stroke=line, sw=3, tension=0.2)
    if p.get("button", False):
        s.circle(300, top_y + 8, 5, fill="#e8c56a", stroke="#8a6a2a", sw=1.5)
    if p.get("waist_bow"):
        bow(s, 300, top_y + 8, p["waist_bow"], 0.6)


# ---------------------------------------------------------------- shoes

def _shoe_outline(side, toe=1.0):
    x0 = 268 if side == 0 else W - 268
    pts = [(x0 - 16, 1220), (x0 + 16, 1220), (x0 + 22, 1248), (x0 + 22 * toe, 1280), (x0 + 10, 1298),
           (x0 - 11, 1298), (x0 - 23 * toe, 1282), (x0 - 24, 1250)]
    return pts, x0


def draw_shoes(s, p):
    base = p["color"]
    line = outline_of(base)
    kind = p.get("kind", "flats")
    acc = p.get("accent", lighten(base, 0.5))
    for side in (0, 1):
        pts, x0 = _shoe_outline(side)
        if kind in ("boots", "kneeboots"):
            top = 1130 if kind == "boots" else 985
            xo, xi = doll.leg_at(top, side)
            shaft = [(xo - (7 if side == 0 else -7), top), (xi + (7 if side == 0 else -7), top)]
            lo = (x0 + (24 if side == 1 else -24), 1250)
            li = (x0 + (-24 if side == 1 else 24), 1250)
            mid_o = doll.leg_at((top + 1236) / 2, side)[0] + (-7 if side == 0 else 7)
            mid_i = doll.leg_at((top + 1236) / 2, side)[1] + (7 if side == 0 else -7)
            body = [shaft[0], (mid_o, (top + 1236) / 2), lo, (x0 - 24 if side == 0 else x0 + 24, 1282),
                    (x0, 1300), (x0 + 24 if side == 0 else x0 - 24, 1282), li, (mid_i, (top + 1236) / 2), shaft[1]]
            garment(s, body, base, p.get("pattern"), p.get("pcolor"), 0.6, sw=3.5, tension=0.35, line=line)
            s.poly([(x0 - 26, 1286), (x0 + 26, 1286), (x0 + 22, 1302), (x0 - 22, 1302)], fill=darken(base, 0.35),
                   stroke=line, sw=2.5)
            if p.get("cuff"):
                s.rect(min(shaft) [0] - 4 if False else min(shaft[0][0], shaft[1][0]) - 4, top - 6,
                       abs(shaft[1][0] - shaft[0][0]) + 8, 20, 6, fill=p["cuff"], stroke=outline_of(p["cuff"]), sw=2.5)
            if p.get("laces"):
                for y in range(int(top) + 30, 1220, 26):
                    s.line(x0 - 8, y, x0 + 8, y + 8, acc, 3)
                    s.line(x0 + 8, y, x0 - 8, y + 8, acc, 3)
            continue
        if kind == "sandals":
            s.poly([(x0 - 26, 1284), (x0 + 26, 1284), (x0 + 24, 1302), (x0 - 24, 1302)], fill=base, stroke=line, sw=2.5)
            for y in (1236, 1262):
                s.curve([(x0 - 22, y + 4), (x0, y - 4), (x0 + 22, y + 4)], stroke=base, sw=7)
                s.curve([(x0 - 22, y + 4), (x0, y - 4), (x0 + 22, y + 4)], stroke=lighten(base, 0.3), sw=3)
            s.curve([(x0 - 16, 1222), (x0, 1212), (x0 + 16, 1222)], stroke=base, sw=6)
            if p.get("flower"):
                _tiny_flower(s, x0, 1236, 9, p["flower"])
            continue
        garment(s, pts, base, p.get("pattern"), p.get("pcolor"), 0.5, sw=3.5, tension=0.45, line=line)
        if kind == "sneakers":
            s.poly([(x0 - 25, 1282), (x0 + 25, 1282), (x0 + 22, 1302), (x0 - 22, 1302)], fill="#ffffff", stroke=line, sw=2.5)
            for y in (1236, 1250, 1264):
                s.line(x0 - 9, y, x0 + 9, y, acc, 3.5)
            s.ellipse(x0, 1290, 14, 4, fill=acc, opacity=0.8)
        elif kind == "heels":
            s.poly([(x0 - 6, 1296), (x0 + 6, 1296), (x0 + 4, 1310), (x0 - 4, 1310)], fill=darken(base, 0.3), stroke=line, sw=2)
            s.ellipse(x0, 1232, 14, 6, fill=doll.SKIN, stroke=line, sw=2)
            if p.get("strap"):
                s.curve([(x0 - 18, 1222), (x0, 1214), (x0 + 18, 1222)], stroke=base, sw=5)
        elif kind == "maryjane":
            s.curve([(x0 - 22, 1244), (x0, 1236), (x0 + 22, 1244)], stroke=darken(base, 0.2), sw=6)
            s.circle(x0 + (14 if side == 0 else -14), 1242, 4, fill=acc)
        elif kind == "flats":
            s.ellipse(x0, 1230, 13, 5, fill=doll.SKIN, stroke=line, sw=1.5)
        elif kind == "ballet":
            for k in range(3):
                y = 1210 - k * 28
                xo, xi = doll.leg_at(y, side)
                s.line(xo, y, xi, y - 14, acc, 3.5)
        if p.get("bow"):
            bow(s, x0, 1236, p["bow"], 0.42, tails=False)
        if p.get("gem"):
            gem(s, x0, 1240, 7, p["gem"])
        if p.get("star"):
            s.poly(star_points(x0, 1250, 12, 5), fill=p["star"], stroke=darken(p["star"], 0.4), sw=1.5)
        # glossy toe
        s.ellipse(x0 - 6, 1262, 6, 10, fill="#ffffff", opacity=0.35)


def _tiny_flower(s, x, y, r, color):
    for i in range(5):
        a = math.radians(i * 72 - 90)
        s.circle(x + math.cos(a) * r * 0.8, y + math.sin(a) * r * 0.8, r * 0.6, fill=color,
                 stroke=darken(color, 0.3), sw=1)
    s.circle(x, y, r * 0.45, fill="#ffe07a")


# ---------------------------------------------------------------- socks

def draw_socks(s, p):
    base = p["color"]
    line = outline_of(base)
    top = p.get("top_y", 1150)
    for side in (0, 1):
        sg = 1 if side == 0 else -1
        leg = smooth_path(doll.leg_pts(side), True, 0.45).points()
        part = clip_halfplane(leg, 0, -1, -top)
        # grow slightly so the sock sits on the leg outline
        cx = sum(q[0] for q in part) / len(part)
        part = [(x + (x - cx) * 0.08, y) for x, y in part]
        foot = [(x, y) for x, y in smooth_path(doll.foot_pts(side), True, 0.45).points()]
        s.smooth(foot, fill=base, stroke=line, sw=3)
        poly = part
        s.poly(poly, fill=body_fill(s, base))
        pattern(s, poly, p.get("pattern"), p.get("pcolor", lighten(base, 0.6)), 0.6, margin=3)
        s.poly(poly, fill=None, stroke=line, sw=3)
        xo, xi = doll.leg_at(top, side)
        band = [(xo - 5 * sg, top - 2), (xi + 5 * sg, top - 2)]
        s.line(band[0][0], top + 6, band[1][0], top + 6, p.get("band", lighten(base, 0.35)), 10)
        if p.get("frill"):
            lace_edge(s, [(xo - 6 * sg, top - 4), (xi + 6 * sg, top - 4)], p["frill"], 6)
        if p.get("bow"):
            bow(s, (xo + xi) / 2, top + 4, p["bow"], 0.35, tails=False)
