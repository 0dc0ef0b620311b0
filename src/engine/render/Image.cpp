/*
 * Reads an image's settings from a layout and draws it as a whole, nine-sliced or partly filled
 * rectangle. Draw gets a texture sized for the screen, then picks one path by type. Without a
 * sprite it uses a white 1 by 1 texture, so plain colours share the same drawing calls. Local
 * coordinates run upwards and texture coordinates downwards, so each path that cuts the image
 * flips y.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/layout/Layout.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"

namespace engine {

namespace {

const Color kPlaceholder{1, 0, 1, 1};

// The largest rectangle of the sprite's aspect centred in r.
Rect FitAspect(Rect r, Vec2 native) {
    if (native.x <= 0 || native.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = native.x / native.y;
    // A 200 by 100 rectangle with a square sprite has ratio 2 > 1, so the width becomes 100 and x
    // moves in by 50.
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

// The pie of a radial fill as triangles over the unit square (y up), centred fan.
std::vector<Vec2> RadialFan(float amount, int origin, bool clockwise) {
    std::vector<Vec2> tri;
    // Start angle in degrees, counter-clockwise from the right: bottom, right, top, left. An
    // origin out of range is clamped so the array index stays valid.
    float start =
        std::array<float, 4>{-90.0f, 0.0f, 90.0f, 180.0f}[static_cast<size_t>(std::clamp(origin, 0, 3))];
    float sweep = amount * 360.0f, sign = clockwise ? -1.0f : 1.0f;
    // The start is a multiple of 90 degrees, so the square's corners lie at these offsets in
    // either direction. Each corner passed needs its own vertex, or the fan would cut it off.
    // Amount 0.25 gives offsets 0, 45, 90 and so two triangles.
    std::vector<float> offsets{0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < sweep) offsets.push_back(corner);
    offsets.push_back(sweep);
    auto edge = [&](float offset) {
        float a = (start + sign * offset) * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(a), s = std::sin(a);
        // Stretches the direction until its larger component is 0.5, which puts the point on the
        // square's edge. Clockwise from the bottom, offset 45 means -135 degrees and lands on the
        // corner (0, 0).
        float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
        return Vec2{0.5f + c * t, 0.5f + s * t};
    };
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        tri.push_back({0.5f, 0.5f});
        tri.push_back(edge(offsets[i]));
        tri.push_back(edge(offsets[i + 1]));
    }
    return tri;
}

}  // namespace

// Most keys keep the current value when absent, but a missing imageType or fillMethod resets to
// simple or horizontal. An unknown name reports an error and leaves the field as it was.
void Image::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    Graphic::Deserialize(props, ctx);
    sprite = ctx.String(props, "sprite", sprite);
    preserveAspect = ctx.Bool(props, "preserveAspect", preserveAspect);
    // "type" names the component in a layout, so the image's own type is "imageType".
    std::string t = ctx.String(props, "imageType", "simple");
    if (t == "simple") {
        type = ImageType::Simple;
    } else if (t == "sliced") {
        type = ImageType::Sliced;
    } else if (t == "filled") {
        type = ImageType::Filled;
    } else {
        ctx.Error("imageType", "expected \"simple\", \"sliced\" or \"filled\", found \"" + t + "\"");
    }
    if (auto it = props.find("border"); it != props.end()) {
        if (it->is_number()) {
            borderLeft = borderBottom = borderRight = borderTop = it->get<float>();
        } else if (it->is_array() && it->size() == 4 &&
                   std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); })) {
            borderLeft = (*it)[0].get<float>();
            borderBottom = (*it)[1].get<float>();
            borderRight = (*it)[2].get<float>();
            borderTop = (*it)[3].get<float>();
        } else {
            ctx.Error("border", "expected a number or [left, bottom, right, top]");
        }
    }
    std::string m = ctx.String(props, "fillMethod", "horizontal");
    if (m == "horizontal") {
        fillMethod = FillMethod::Horizontal;
    } else if (m == "vertical") {
        fillMethod = FillMethod::Vertical;
    } else if (m == "radial360") {
        fillMethod = FillMethod::Radial360;
    } else {
        ctx.Error("fillMethod",
                  "expected \"horizontal\", \"vertical\" or \"radial360\", found \"" + m + "\"");
    }
    fillOrigin = ctx.Int(props, "fillOrigin", fillOrigin);
    fillAmount = Clamp01(ctx.Float(props, "fillAmount", fillAmount));
    clockwise = ctx.Bool(props, "clockwise", clockwise);
}

void Image::SetNativeSize() {
    if (!node() || sprite.empty()) return;
    Vec2 n = SpriteCache::Get().NativeSize(sprite);
    if (n.x <= 0 || n.y <= 0) return;
    node()->hasRect = true;
    // Equal anchors leave no stretch between them, so sizeDelta alone sets the size.
    node()->anchorMax = node()->anchorMin;
    node()->sizeDelta = n;
}

void Image::Draw(DrawContext& dc, const DrawItem& item) {
    Rect r = node()->LocalRect();
    if (r.w <= 0 || r.h <= 0) return;
    const Affine& m = item.toScreen;
    Color c = DrawColor(item.alpha);
    Vec2 scale = DrawContext::AxisScale(m);

    RenderImage tex = dc.white;
    int texW = 1, texH = 1;
    Vec2 native{1, 1};
    if (!sprite.empty()) {
        SpriteCache& cache = SpriteCache::Get();
        // Sliced borders keep the sprite's own scale, so that texture is requested from the native
        // size. Other types are requested at the rectangle's size on screen.
        Vec2 want = type == ImageType::Sliced ? cache.NativeSize(sprite) : Vec2{r.w, r.h};
        SpriteTexture st = cache.Acquire(dc, sprite, want.x * scale.x, want.y * scale.y);
        // Comes before the alpha test, so a sprite that fails to load shows its outline even on a
        // transparent image.
        if (!st.ok) {
            dc.DrawOutline(r, m, kPlaceholder, 3, true);
            return;
        }
        tex = st.image, texW = st.width, texH = st.height, native = st.native;
    }
    if (c.a <= 0) return;
    if (preserveAspect && !sprite.empty() && type != ImageType::Sliced) r = FitAspect(r, native);

    if (type == ImageType::Sliced && !sprite.empty()) {
        float l = borderLeft, rr = borderRight, b = borderBottom, t = borderTop;
        // Borders wider than the rectangle shrink together rather than overlap.
        if (l + rr > r.w && l + rr > 0) {
            float k = r.w / (l + rr);
            l *= k, rr *= k;
        }
        if (b + t > r.h && b + t > 0) {
            float k = r.h / (b + t);
            b *= k, t *= k;
        }
        // Texture pixels per sprite pixel: a 64 wide sprite held in a 128 wide texture gives 2, so
        // a border of 10 covers 20 texture pixels.
        float kx = texW / native.x, ky = texH / native.y;
        float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
        float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};  // local, bottom up
        // Uses the original borders, not the shrunken l and rr, so a tight rectangle squeezes the
        // border art instead of cropping it.
        float us[4] = {0, borderLeft * kx, texW - borderRight * kx, static_cast<float>(texW)};
        float vs[4] = {static_cast<float>(texH), texH - borderBottom * ky, borderTop * ky,
                       0};  // texture, top down
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                Rect q{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                TexRect src{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
                // A zero border makes empty cells. With all four at zero only the centre cell is
                // drawn.
                if (q.w <= 0 || q.h <= 0 || src.w <= 0 || src.h <= 0) continue;
                dc.DrawTexture(tex, &src, q, m, c);
            }
        return;
    }

    if (type != ImageType::Filled || fillAmount >= 1) {
        dc.DrawTexture(tex, nullptr, r, m, c);
        return;
    }
    // Clamped again because fillAmount is a public field that code can set without going through
    // Deserialize.
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
        bool fromRight = fillOrigin == 1;
        // Rectangle and source are cut by the same fraction, so the image is revealed rather than
        // squeezed. From the right with f = 0.25, a width of 200 draws its last 50 units from the
        // last quarter of the texture.
        Rect q{fromRight ? r.x + r.w * (1 - f) : r.x, r.y, r.w * f, r.h};
        TexRect src{fromRight ? texW * (1 - f) : 0, 0, texW * f, static_cast<float>(texH)};
        dc.DrawTexture(tex, &src, q, m, c);
    } else if (fillMethod == FillMethod::Vertical) {
        bool fromTop = fillOrigin == 1;
        Rect q{r.x, fromTop ? r.y + r.h * (1 - f) : r.y, r.w, r.h * f};
        // The bottom part of the rectangle is the end of the texture, so filling from the bottom
        // starts at texH * (1 - f).
        TexRect src{0, fromTop ? 0 : texH * (1 - f), static_cast<float>(texW), texH * f};
        dc.DrawTexture(tex, &src, q, m, c);
    } else {
        std::vector<LocalVertex> v;
        for (Vec2 p : RadialFan(f, fillOrigin, clockwise))
            v.push_back({{r.x + p.x * r.w, r.y + p.y * r.h}, {p.x, 1 - p.y}});
        dc.DrawTriangles(tex, v, m, c);
    }
}

}  // namespace engine
