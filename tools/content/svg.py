"""Small SVG builder for the game's art.

Everything is drawn in absolute canvas pixels (the doll canvas is 600 x 1400, y down) and the
builder tracks a bounding box, so a sprite can be cropped to what it draws and its centre turned
into a doll position. Output sticks to what nanosvg (SDL2_image) renders: paths and basic shapes,
linear/radial gradients, fill/stroke/opacity as plain attributes. No filters, masks, clips,
patterns, text or CSS.
"""

import math


def fmt(v):
    """Compact, stable number formatting (one decimal, no trailing zeros)."""
    r = round(v, 1)
    if r == 0:
        r = 0.0
    s = f"{r:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return s


# ---------------------------------------------------------------- colours

def hex2rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02x}" for v in rgb)


def mix(a, b, t):
    """Blend colour a towards b by t (0 = a, 1 = b)."""
    ra, rb = hex2rgb(a), hex2rgb(b)
    return rgb2hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#2a1030", t)


def outline_of(c):
    """Outline colour: a darker, slightly plum shade of the fill."""
    return darken(c, 0.55)


def grey_of(c, t=0.85):
    r, g, b = hex2rgb(c)
    y = 0.3 * r + 0.59 * g + 0.11 * b
    return rgb2hex(tuple(x + (y - x) * t for x in (r, g, b)))


# ---------------------------------------------------------------- geometry

def bezier(p0, p1, p2, p3, n):
    pts = []
    for i in range(1, n + 1):
        t = i / n
        u = 1 - t
        x = u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0]
        y = u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]
        pts.append((x, y))
    return pts


def quad(p0, p1, p2, n):
    pts = []
    for i in range(1, n + 1):
        t = i / n
        u = 1 - t
        pts.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                    u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return pts


class Path:
    """A path that knows its flattened outline (for bounds, pattern fitting and clipping)."""

    def __init__(self):
        self.cmds = []
        self.subpaths = []  # list of point lists
        self.cur = None
        self.start = None

    def M(self, x, y):
        self.cmds.append(f"M{fmt(x)} {fmt(y)}")
        self.subpaths.append([(x, y)])
        self.cur = self.start = (x, y)
        return self

    def L(self, x, y):
        self.cmds.append(f"L{fmt(x)} {fmt(y)}")
        self.subpaths[-1].append((x, y))
        self.cur = (x, y)
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.cmds.append(f"C{fmt(x1)} {fmt(y1)} {fmt(x2)} {fmt(y2)} {fmt(x)} {fmt(y)}")
        self.subpaths[-1].extend(bezier(self.cur, (x1, y1), (x2, y2), (x, y), 12))
        self.cur = (x, y)
        return self

    def Q(self, x1, y1, x, y):
        self.cmds.append(f"Q{fmt(x1)} {fmt(y1)} {fmt(x)} {fmt(y)}")
        self.subpaths[-1].extend(quad(self.cur, (x1, y1), (x, y), 10))
        self.cur = (x, y)
        return self

    def Z(self):
        self.cmds.append("Z")
        self.cur = self.start
        return self

    def d(self):
        return "".join(self.cmds)

    def points(self):
        out = []
        for s in self.subpaths:
            out.extend(s)
        return out

    def polygon(self):
        return list(self.subpaths[0]) if self.subpaths else []


def poly_path(pts, closed=True):
    p = Path()
    p.M(*pts[0])
    for q in pts[1:]:
        p.L(*q)
    if closed:
        p.Z()
    return p


def smooth_path(pts, closed=True, tension=0.5):
    """Catmull-Rom through the points, written as cubic curves."""
    p = Path()
    n = len(pts)
    p.M(*pts[0])
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        p.C(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        p.Z()
    return p


def point_in_poly(x, y, poly):
    inside = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y):
            xc = xi + (y - yi) * (xj - xi) / (yj - yi)
            if x < xc:
                inside = not inside
        j = i
    return inside


def dist_to_poly(x, y, poly):
    best = 1e9
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        dx, dy = bx - ax, by - ay
        L2 = dx * dx + dy * dy
        t = 0 if L2 == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / L2))
        px, py = ax + t * dx, ay + t * dy
        best = min(best, math.hypot(x - px, y - py))
    return best


def clip_halfplane(poly, nx, ny, c):
    """Keep the part of poly where nx*x + ny*y <= c (Sutherland-Hodgman step)."""
    out = []
    n = len(poly)
    for i in range(n):
        a = poly[i]
        b = poly[(i + 1) % n]
        da = nx * a[0] + ny * a[1] - c
        db = nx * b[0] + ny * b[1] - c
        if da <= 0:
            out.append(a)
        if (da <= 0) != (db <= 0):
            t = da / (da - db)
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def clip_band(poly, angle_deg, lo, hi):
    """The part of poly between two parallel lines (offsets lo..hi along the band normal)."""
    a = math.radians(angle_deg)
    nx, ny = -math.sin(a), math.cos(a)
    p = clip_halfplane(poly, nx, ny, hi)
    if len(p) < 3:
        return []
    p = clip_halfplane(p, -nx, -ny, -lo)
    return p if len(p) >= 3 else []


def clip_rect(poly, x0, y0, x1, y1):
    p = poly
    for nx, ny, c in ((1, 0, x1), (-1, 0, -x0), (0, 1, y1), (0, -1, -y0)):
        p = clip_halfplane(p, nx, ny, c)
        if len(p) < 3:
            return []
    return p


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, s):
    """A heart of width about 2*s centred at (cx, cy)."""
    p = Path()
    p.M(cx, cy + s * 0.95)
    p.C(cx - s * 1.35, cy + s * 0.05, cx - s * 0.85, cy - s * 1.05, cx, cy - s * 0.45)
    p.C(cx + s * 0.85, cy - s * 1.05, cx + s * 1.35, cy + s * 0.05, cx, cy + s * 0.95)
    p.Z()
    return p


def ellipse_pts(cx, cy, rx, ry, n=24, rot=0.0):
    out = []
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return out


def offset_poly(poly, d):
    """Grow (d > 0) a roughly convex polygon about its centroid; good enough for cuffs and trims."""
    cx = sum(p[0] for p in poly) / len(poly)
    cy = sum(p[1] for p in poly) / len(poly)
    out = []
    for x, y in poly:
        dx, dy = x - cx, y - cy
        L = math.hypot(dx, dy) or 1
        out.append((x + dx / L * d, y + dy / L * d))
    return out


# ---------------------------------------------------------------- document

class Svg:
    """Collects elements and gradient definitions; tracks the drawn bounds."""

    def __init__(self, prefix="g"):
        self.defs = []
        self.els = []
        self.prefix = prefix
        self.nid = 0
        self.x0 = self.y0 = 1e9
        self.x1 = self.y1 = -1e9

    # -- bounds
    def grow(self, pts, pad=0.0):
        for x, y in pts:
            self.x0 = min(self.x0, x - pad)
            self.y0 = min(self.y0, y - pad)
            self.x1 = max(self.x1, x + pad)
            self.y1 = max(self.y1, y + pad)

    def empty(self):
        return self.x1 < self.x0

    # -- gradients
    def _id(self):
        self.nid += 1
        return f"{self.prefix}{self.nid}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id()
        s = "".join(_stop(o, c, a) for o, c, a in _norm(stops))
        self.defs.append(f'<linearGradient id="{gid}" x1="{_pc(x1)}" y1="{_pc(y1)}" '
                         f'x2="{_pc(x2)}" y2="{_pc(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def linear_abs(self, stops, x1, y1, x2, y2):
        """A gradient in drawing coordinates, shared by several shapes of one piece."""
        gid = self._id()
        s = "".join(_stop(o, c, a) for o, c, a in _norm(stops))
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" '
                         f'y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial_abs(self, stops, cx, cy, r, fx=None, fy=None):
        gid = self._id()
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        s = "".join(_stop(o, c, a) for o, c, a in _norm(stops))
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(cx)}" '
                         f'cy="{fmt(cy)}" r="{fmt(r)}" fx="{fmt(fx)}" fy="{fmt(fy)}">{s}</radialGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._id()
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        s = "".join(_stop(o, c, a) for o, c, a in _norm(stops))
        self.defs.append(f'<radialGradient id="{gid}" cx="{_pc(cx)}" cy="{_pc(cy)}" r="{_pc(r)}" '
                         f'fx="{_pc(fx)}" fy="{_pc(fy)}">{s}</radialGradient>')
        return f"url(#{gid})"

    def shade(self, base, light=0.35, dark=0.18, vertical=True):
        """The house garment gradient: lit from the top left, a touch darker at the bottom."""
        if vertical:
            return self.linear([(0, lighten(base, light)), (0.45, base), (1, darken(base, dark))],
                               0.2, 0, 0.8, 1)
        return self.linear([(0, lighten(base, light)), (0.5, base), (1, darken(base, dark))], 0, 0, 1, 0)

    # -- elements
    def _paint(self, fill, stroke, sw, opacity, extra):
        a = f' fill="{fill or "none"}"'
        if stroke:
            a += f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        if opacity is not None and opacity < 1:
            a += f' opacity="{_f3(opacity)}"'
        if extra:
            a += " " + extra
        return a

    def path(self, p, fill=None, stroke=None, sw=3, opacity=None, extra="", bounds=True):
        if isinstance(p, Path):
            d = p.d()
            if bounds:
                self.grow(p.points(), (sw / 2 if stroke else 0) + 1)
        else:
            d = p
        self.els.append(f'<path d="{d}"{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def poly(self, pts, fill=None, stroke=None, sw=3, opacity=None, closed=True, extra=""):
        if len(pts) < 2:
            return
        self.path(poly_path(pts, closed), fill, stroke, sw, opacity, extra)

    def smooth(self, pts, fill=None, stroke=None, sw=3, opacity=None, closed=True, extra="", tension=0.5):
        p = smooth_path(pts, closed, tension)
        self.path(p, fill, stroke, sw, opacity, extra)
        return p

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=3, opacity=None, extra=""):
        self.grow([(cx - rx, cy - ry), (cx + rx, cy + ry)], (sw / 2 if stroke else 0) + 1)
        self.els.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"'
                        f'{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=3, opacity=None, extra=""):
        self.grow([(cx - r, cy - r), (cx + r, cy + r)], (sw / 2 if stroke else 0) + 1)
        self.els.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"'
                        f'{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=3, opacity=None, extra=""):
        self.grow([(x, y), (x + w, y + h)], (sw / 2 if stroke else 0) + 1)
        r = f' rx="{fmt(rx)}" ry="{fmt(rx)}"' if rx else ""
        self.els.append(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r}'
                        f'{self._paint(fill, stroke, sw, opacity, extra)}/>')

    def line(self, x1, y1, x2, y2, stroke, sw=3, opacity=None):
        p = Path().M(x1, y1).L(x2, y2)
        self.path(p, None, stroke, sw, opacity)

    def curve(self, pts, stroke, sw=3, opacity=None, tension=0.5, extra=""):
        p = smooth_path(pts, False, tension)
        self.path(p, None, stroke, sw, opacity, extra)

    def raw(self, text, pts=None):
        self.els.append(text)
        if pts:
            self.grow(pts)

    def group(self, other, transform="", opacity=None):
        """Append another drawing (its gradients too) under a transform; bounds are not updated."""
        self.defs.extend(other.defs)
        op = f' opacity="{_f3(opacity)}"' if opacity is not None and opacity < 1 else ""
        tr = f' transform="{transform}"' if transform else ""
        self.els.append(f"<g{tr}{op}>" + "".join(other.els) + "</g>")

    # -- output
    def crop_box(self, margin=2, clamp=None):
        x0 = math.floor(self.x0 - margin)
        y0 = math.floor(self.y0 - margin)
        x1 = math.ceil(self.x1 + margin)
        y1 = math.ceil(self.y1 + margin)
        if clamp:
            cx0, cy0, cx1, cy1 = clamp
            x0, y0, x1, y1 = max(x0, cx0), max(y0, cy0), min(x1, cx1), min(y1, cy1)
        # Even sizes keep the centre on a whole pixel, so positions are exact hundredths.
        if (x1 - x0) % 2:
            x1 += 1
        if (y1 - y0) % 2:
            y1 += 1
        return x0, y0, x1, y1

    def render_box(self, box):
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0
        body = "".join(self.els)
        if x0 or y0:
            body = f'<g transform="translate({fmt(-x0)} {fmt(-y0)})">{body}</g>'
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}px" height="{h}px" '
                f'viewBox="0 0 {w} {h}">{defs}{body}</svg>\n')

    def render_full(self, w, h):
        return self.render_box((0, 0, w, h))


def _f3(v):
    s = f"{round(v, 3):.3f}".rstrip("0").rstrip(".")
    return s if s not in ("-0", "") else "0"


def _pc(v):
    # nanosvg reads bounding-box gradient coordinates reliably only as percentages
    return _f3(v * 100) + "%"


def _norm(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1.0))
        else:
            out.append(s)
    return out


def _stop(o, c, a):
    op = f' stop-opacity="{_f3(a)}"' if a < 1 else ""
    return f'<stop offset="{_f3(o)}" stop-color="{c}"{op}/>'


def clip_convex(subject, clip):
    """Clip a polygon by a convex polygon (either winding)."""
    n = len(clip)
    area = sum(clip[i][0] * clip[(i + 1) % n][1] - clip[(i + 1) % n][0] * clip[i][1] for i in range(n))
    out = list(subject)
    for i in range(n):
        ax, ay = clip[i]
        bx, by = clip[(i + 1) % n]
        # inward normal depends on winding
        nx, ny = (by - ay), -(bx - ax)
        if area < 0:
            nx, ny = -nx, -ny
        c = nx * ax + ny * ay
        out = clip_halfplane(out, nx, ny, c)
        if len(out) < 3:
            return []
    return out
