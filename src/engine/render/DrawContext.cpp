/*
 * Turns quads, triangles and outlines in local units into output pixels and sends them to the
 * software rasteriser when soft is set, otherwise to the SDL renderer. For quads, the software
 * path samples through an inverse pixel-to-texel map, while the SDL path splits the transform into
 * centre, size, angle and flips. SetClip has to come before the draws it should limit: it sets the
 * backend's clip and also stores the rectangle, which the unrotated SDL path uses to trim quads
 * itself. Both paths add to drawCalls.
 */
#include "engine/render/DrawContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/SoftwareRasterizer.h"

namespace engine {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

}  // namespace

// Measures the length of each transformed unit axis, so rotation and mirroring don't affect the
// result and it is never negative.
Vec2 DrawContext::AxisScale(const Affine& m) {
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

const void* DrawContext::Owner() const {
    return soft ? static_cast<const void*>(soft) : static_cast<const void*>(renderer);
}

bool DrawContext::DrawTexture(const RenderImage& image, const TexRect* src, Rect quad, const Affine& m,
                              Color color, bool flipX, bool flipY) {
    if (!image || quad.w <= 0 || quad.h <= 0 || color.a <= 0) return false;
    Vec2 scale = AxisScale(m);
    float w = quad.w * scale.x, h = quad.h * scale.y;
    // Quads thinner than a quarter pixel on either axis are dropped before any backend work.
    if (w < 0.25f || h < 0.25f) return false;
    Vec2 c = m.Apply(quad.Center());
    // Half the diagonal reaches every corner whatever the rotation, so this test doesn't cull a
    // visible unskewed quad. A 300 x 400 quad has radius 250 and is skipped only once its centre
    // is more than 250 pixels outside the output.
    float radius = 0.5f * std::sqrt(w * w + h * h);
    if (c.x + radius < 0 || c.y + radius < 0 || c.x - radius > width || c.y - radius > height) return false;

    if (soft) {
        TexRect s =
            src ? *src : TexRect{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
        // Local quad -> texels: x grows to the right, local y up is texel y down.
        float kx = s.w / quad.w, ky = s.h / quad.h;
        // For a 200 x 200 texel source on a quad from -1 to 1, kx and ky are 100. Unflipped, tx is
        // 100, so local x -1 reads texel 0 and x 1 reads texel 200; ty is also 100, so the top
        // edge, y 1, reads texel row 0. Flipping negates the factor and starts from the opposite
        // edge.
        Affine localToTexel{flipX ? -kx : kx, 0, 0, flipY ? ky : -ky, 0, 0};
        localToTexel.tx = flipX ? s.x + s.w + quad.x * kx : s.x - quad.x * kx;
        localToTexel.ty = flipY ? s.y - quad.y * ky : s.y + s.h + quad.y * ky;
        Vec2 corners[4] = {m.Apply({quad.x, quad.y}), m.Apply({quad.x + quad.w, quad.y}),
                           m.Apply({quad.x + quad.w, quad.y + quad.h}), m.Apply({quad.x, quad.y + quad.h})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (auto& p : corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        // Floor and ceil widen the box to whole pixels, so partly covered border pixels stay
        // within the bounds.
        PixelRect bounds{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                         static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))};
        ++drawCalls;
        // The product applies right to left: output pixel to local units, then local units to
        // texels.
        soft->Image(image.soft, s, localToTexel * m.Inverse(), bounds, color);
        return true;
    }
    SDL_Texture* texture = image.texture;
    if (!texture) return false;

    // Local space is y up and the screen y down, so an unmirrored transform has a negative determinant.
    bool mirrored = (m.a * m.d - m.b * m.c) > 0;
    // A mirrored transform is expressed as a horizontal flip plus a rotation, so the x axis is
    // negated before its angle is taken. For (-s, 0, 0, -s) this gives angle 0 with a flip; for
    // (s, 0, 0, s) it gives 180 degrees with a flip, which amounts to a vertical flip.
    float vx = mirrored ? -m.a : m.a, vy = mirrored ? -m.b : m.b;
    double angle = std::atan2(vy, vx) * 180.0 / std::numbers::pi;
    int flip = SDL_FLIP_NONE;
    // A requested flip and a mirroring transform cancel each other out.
    if (flipX != mirrored) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;

    // Colour and alpha modulation stay on the SDL texture between draws, so both are set for each
    // quad.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    SDL_Rect srcRect;
    const SDL_Rect* srcPtr = nullptr;
    if (src) {
        srcRect = {static_cast<int>(std::lround(src->x)), static_cast<int>(std::lround(src->y)),
                   std::max(1, static_cast<int>(std::lround(src->w))),
                   std::max(1, static_cast<int>(std::lround(src->h)))};
        srcPtr = &srcRect;
    }
    ++drawCalls;
    if (std::fabs(angle) < 0.01 && flip == SDL_FLIP_NONE) {
        // Whole pixels keep text and 1:1 sprites sharp.
        float x0 = std::round(c.x - w * 0.5f), y0 = std::round(c.y - h * 0.5f);
        // The far edge comes from the rounded size, not from rounding its own position, so a 10.4
        // pixel quad stays 10 pixels wide wherever it moves.
        float x1 = x0 + std::round(w), y1 = y0 + std::round(h);
        if (x1 <= x0 || y1 <= y0) return false;
        float sx0 = src ? src->x : 0, sy0 = src ? src->y : 0, sw = 0, sh = 0;
        if (src) {
            sw = src->w, sh = src->h;
        } else {
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            sw = static_cast<float>(tw), sh = static_cast<float>(th);
        }
        if (clipped_) {
            // Clip here rather than in SDL: its scaled blit rounds the clipped source to whole
            // pixels, which loses a strongly magnified texture altogether.
            float cx0 = std::max(x0, std::round(clip_.x)), cy0 = std::max(y0, std::round(clip_.y));
            float cx1 = std::min(x1, std::round(clip_.x + clip_.w)),
                  cy1 = std::min(y1, std::round(clip_.y + clip_.h));
            if (cx1 <= cx0 || cy1 <= cy0) return false;
            // Texels per output pixel, used to trim the source in step with the destination. If 10
            // texels cover 100 pixels from x 0 and the clip starts at 50, kx is 0.1, the source
            // start moves to 5 and its width becomes 5.
            float kx = sw / (x1 - x0), ky = sh / (y1 - y0);
            sx0 += (cx0 - x0) * kx, sy0 += (cy0 - y0) * ky;
            sw = (cx1 - cx0) * kx, sh = (cy1 - cy0) * ky;
            x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1;
        }
        // At least one texel is kept in each direction, since a magnified, clipped piece can round
        // to zero.
        SDL_Rect s{static_cast<int>(std::floor(sx0)), static_cast<int>(std::floor(sy0)),
                   std::max(1, static_cast<int>(std::lround(sw))),
                   std::max(1, static_cast<int>(std::lround(sh)))};
        SDL_Rect dst{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                     static_cast<int>(y1 - y0)};
        return SDL_RenderCopy(renderer, texture, &s, &dst) == 0;
    }
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    return SDL_RenderCopyExF(renderer, texture, srcPtr, &dst, angle, nullptr,
                             static_cast<SDL_RendererFlip>(flip)) == 0;
}

void DrawContext::DrawTriangles(const RenderImage& image, const std::vector<LocalVertex>& vertices,
                                const Affine& m, Color color) {
    if (vertices.size() < 3 || color.a <= 0) return;
    if (soft) {
        // The rasteriser takes texture coordinates in texels, so uv is scaled by the image size:
        // 0.5 on a 256 wide image becomes 128. The SDL path below passes uv through unchanged.
        std::vector<SoftwareRasterizer::Vertex> sv(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            sv[i] = {m.Apply(vertices[i].position),
                     {vertices[i].uv.x * image.width, vertices[i].uv.y * image.height}};
        ++drawCalls;
        soft->Triangles(image.soft, sv, color);
        return;
    }
    SDL_Texture* texture = image.texture;
    std::vector<SDL_Vertex> v(vertices.size());
    SDL_Color col = ToSdl(color);
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec2 p = m.Apply(vertices[i].position);
        v[i].position = {p.x, p.y};
        v[i].color = col;
        v[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    ++drawCalls;
    SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void DrawContext::DrawOutline(Rect q, const Affine& m, Color color, float thickness, bool cross) {
    // Corners are transformed before the lines are built, so thickness stays in output pixels
    // whatever the transform's scale.
    Vec2 corners[4] = {m.Apply({q.x, q.y}), m.Apply({q.x + q.w, q.y}), m.Apply({q.x + q.w, q.y + q.h}),
                       m.Apply({q.x, q.y + q.h})};
    std::vector<SDL_Vertex> v;
    SDL_Color col = ToSdl(color);
    auto segment = [&](Vec2 a, Vec2 b) {
        Vec2 d = b - a;
        float len = d.Length();
        // Skips near-zero segments, whose length would otherwise be a divisor below.
        if (len < 1e-3f) return;
        // Half the thickness along the perpendicular: a line from (0, 0) to (10, 0) with thickness
        // 2 gets n = (0, 1) and spans y -1 to 1.
        Vec2 n{-d.y / len * thickness * 0.5f, d.x / len * thickness * 0.5f};
        Vec2 p[4] = {a + n, b + n, b - n, a - n};
        for (int idx : {0, 1, 2, 0, 2, 3}) v.push_back({{p[idx].x, p[idx].y}, col, {0, 0}});
    };
    for (int i = 0; i < 4; ++i) segment(corners[i], corners[(i + 1) % 4]);
    if (cross) {
        segment(corners[0], corners[2]);
        segment(corners[1], corners[3]);
    }
    if (v.empty()) return;
    if (soft) {
        std::vector<SoftwareRasterizer::Vertex> sv;
        for (auto& p : v) sv.push_back({{p.position.x, p.position.y}, {0, 0}});
        ++drawCalls;
        soft->Triangles(nullptr, sv, color);
        return;
    }
    ++drawCalls;
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void DrawContext::SetClip(const Rect* clip) {
    // Kept for DrawTexture's unrotated SDL path; the old rectangle stays in clip_ after clearing,
    // so clipped_ decides whether it applies.
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
    if (soft) {
        if (!clip) {
            soft->SetClip(nullptr);
            return;
        }
        PixelRect r{static_cast<int>(std::lround(clip->x)), static_cast<int>(std::lround(clip->y)),
                    static_cast<int>(std::lround(clip->x + clip->w)),
                    static_cast<int>(std::lround(clip->y + clip->h))};
        soft->SetClip(&r);
        return;
    }
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // Rounds the edges rather than the size, so clips that share an edge meet without a gap or
    // overlap.
    int x0 = static_cast<int>(std::lround(clip->x)), y0 = static_cast<int>(std::lround(clip->y));
    int x1 = static_cast<int>(std::lround(clip->x + clip->w)),
        y1 = static_cast<int>(std::lround(clip->y + clip->h));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) {
        // An empty clip must hide everything; SDL treats a zero rectangle as "no clip".
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer, &r);
}

}  // namespace engine
