/*
 * Draws solid quads, images and triangles into a 32-bit pixel buffer on several threads. Between
 * Begin() and Finish() the drawing calls only record commands; Finish() cuts the output into bands
 * of rows, and workers and caller take bands until none are left. Each band replays the whole
 * command list in order, so overlaps come out as recorded and no two threads write the same row.
 * Colours are premultiplied by alpha throughout, from FromSurface() to the final blend. Commands
 * hold plain image pointers, so images must outlive Finish(), while vertices are copied.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Rows per band, the unit of work a thread claims: an output 1920 rows high gives 60 bands.
constexpr int kBandRows = 32;

uint32_t Channel(float v) {
    return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f));
}

// src (premultiplied) over an opaque dst.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    // Opaque and fully transparent pixels leave early, as neither needs a blend.
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    uint32_t inv = 255 - sa;
    // Red and blue share one word in 16-bit lanes. Adding 128 and the high byte before the shift
    // divides by 255 with rounding: red 200 under alpha 128 gives 200 * 127 = 25400, then 25627 >>
    // 8 = 100.
    uint32_t rb = (dst & 0xFF00FFu) * inv;
    rb = ((rb + 0x800080u + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = (dst & 0xFF00u) * inv;
    g = ((g + 0x8000u + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
    // The sum can't carry into the next channel as long as no source channel exceeds the source
    // alpha, which premultiplied colours guarantee.
    return 0xFF000000u | ((src & 0xFFFFFFu) + rb + g);
}

// Multipliers are in r, g, b, a order and run from 0 to 256, so 256 leaves a channel unchanged and
// 128 turns 200 into 100. The colour multipliers already include alpha, which keeps the result
// premultiplied.
inline uint32_t Modulate(uint32_t p, const uint32_t m[4]) {
    uint32_t a = ((p >> 24) * m[3]) >> 8;
    uint32_t r = (((p >> 16) & 0xFF) * m[0]) >> 8;
    uint32_t g = (((p >> 8) & 0xFF) * m[1]) >> 8;
    uint32_t b = ((p & 0xFF) * m[2]) >> 8;
    return a << 24 | r << 16 | g << 8 | b;
}

// Two packed channels at a time; f in 0..256.
inline uint32_t Lerp2(uint32_t p, uint32_t q, uint32_t f) {
    // The weights add up to 256, so a lane reaches at most 255 * 256 and stays within its 16 bits.
    // With f = 64, channels 100 and 200 blend to 125.
    uint32_t nf = 256 - f;
    uint32_t rb = (((p & 0xFF00FFu) * nf + (q & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    uint32_t ag = ((((p >> 8) & 0xFF00FFu) * nf + ((q >> 8) & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    return rb | (ag << 8);
}

// The x range [lo, hi) of pixel centres where base + k * x stays in [min, max).
inline void Limit(float k, float base, float min, float max, float& lo, float& hi) {
    // With no slope the value is the same along the row, so the row is wholly in or out. An
    // inverted range stands for empty, and it stays empty in later calls because lo only grows and
    // hi only shrinks.
    if (std::fabs(k) < 1e-7f) {
        if (base < min || base >= max) hi = lo - 1;
        return;
    }
    // Solves for the two crossings: k = 2, base = -10 and limits 0 to 20 give x from 5 to 15. A
    // negative slope meets the upper limit first, hence the swap.
    float a = (min - base) / k, b = (max - base) / k;
    if (k < 0) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// Rectangles that don't overlap give an inverted result, so callers check for an empty area before
// recording.
PixelRect Intersect(PixelRect a, PixelRect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace

// Makes a tightly packed, premultiplied copy and leaves the given surface with its owner; only a
// temporary conversion is freed. Returns null for a null surface or a failed conversion.
std::shared_ptr<SoftImage> SoftImage::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* s = surface;
    SDL_Surface* converted = nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return nullptr;
        s = converted;
    }
    auto img = std::make_shared<SoftImage>();
    img->width = s->w;
    img->height = s->h;
    img->pixels.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        uint32_t* out = img->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            // Multiplies by alpha with rounding: 200 at alpha 128 becomes 25727 / 255 = 100. Fully
            // transparent texels turn to zero, so their hidden colour can't bleed into edges when
            // filtered.
            auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
            out[x] = a << 24 | pm((p >> 16) & 0xFF) << 16 | pm((p >> 8) & 0xFF) << 8 | pm(p & 0xFF);
        }
    }
    SDL_UnlockSurface(s);
    if (converted) SDL_FreeSurface(converted);
    return img;
}

SoftwareRasterizer::SoftwareRasterizer() {
    // hardware_concurrency() may return 0 and atoi gives 0 for text that isn't a number; the clamp
    // turns both into a single thread.
    int n = static_cast<int>(std::thread::hardware_concurrency());
    if (const char* env = std::getenv("TESSALINE_RENDER_THREADS")) n = std::atoi(env);
    SetThreads(std::clamp(n, 1, 8));
}

SoftwareRasterizer::~SoftwareRasterizer() {
    StopWorkers();
}

void SoftwareRasterizer::StopWorkers() {
    {
        // Set under the mutex so that a worker between testing its condition and going to sleep
        // can't miss the change.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
    workers_.clear();
    // Reset after the joins, or workers started later would exit at once.
    stop_ = false;
}

// n includes the thread that calls Finish(), so 4 starts three workers, and 1 leaves all drawing
// to the caller.
void SoftwareRasterizer::SetThreads(int n) {
    StopWorkers();
    for (int i = 1; i < n; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

// The pitch is in pixels, not bytes. The buffer stays the caller's and must remain valid until
// Finish(). Commands still waiting from an unfinished frame are dropped, and the clip is reset to
// the full output.
void SoftwareRasterizer::Begin(uint32_t* pixels, int width, int height, int pitch) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    clip_ = {0, 0, width, height};
    commands_.clear();
    vertices_.clear();
}

// Covers the full output whatever the clip, and forces alpha to 255 because Over() relies on an
// opaque destination.
void SoftwareRasterizer::Clear(Color c) {
    Command cmd;
    cmd.kind = Command::Kind::Clear;
    cmd.area = {0, 0, width_, height_};
    cmd.clearColor = 0xFF000000u | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
    commands_.push_back(cmd);
}

// Affects later commands only, since each command stores its area already cut to the clip. Null
// restores the full output.
void SoftwareRasterizer::SetClip(const PixelRect* clip) {
    PixelRect all{0, 0, width_, height_};
    clip_ = clip ? Intersect(*clip, all) : all;
}

// toTexel maps screen pixels to texels, so drawing walks the screen and looks up the source.
// bounds limits the pixels to visit; the exact edges of a rotated quad come from testing the
// mapping against src.
void SoftwareRasterizer::Image(const SoftImage* image, const TexRect& src, const Affine& toTexel,
                               PixelRect bounds, Color color) {
    if (color.a <= 0) return;
    Command cmd;
    cmd.area = Intersect(bounds, clip_);
    if (cmd.area.Empty()) return;
    float a = Clamp01(color.a);
    // Tint times alpha, scaled to 256: full red at alpha 0.5 gives 128 for both the red and the
    // alpha multiplier.
    cmd.mod[0] = static_cast<uint32_t>(std::lround(Clamp01(color.r) * a * 256));
    cmd.mod[1] = static_cast<uint32_t>(std::lround(Clamp01(color.g) * a * 256));
    cmd.mod[2] = static_cast<uint32_t>(std::lround(Clamp01(color.b) * a * 256));
    cmd.mod[3] = static_cast<uint32_t>(std::lround(a * 256));
    // A one-texel image is a solid colour: no sampling at all.
    if (!image || (image->width == 1 && image->height == 1)) {
        uint32_t p = image ? image->pixels[0] : 0xFFFFFFFFu;
        cmd.kind = Command::Kind::Solid;
        cmd.clearColor = Modulate(p, cmd.mod);
        if ((cmd.clearColor >> 24) == 0) return;
        // The quad may be rotated: keep the mapping to test which pixels it covers.
        cmd.toTexel = toTexel;
        cmd.src = src;
        commands_.push_back(cmd);
        return;
    }
    cmd.kind = Command::Kind::Image;
    cmd.image = image;
    cmd.src = src;
    cmd.toTexel = toTexel;
    // Unrotated images within 2% of their natural size, mirrored ones included, skip filtering. A
    // factor of 1.01 takes the nearest texel, 1.05 goes to the bilinear path.
    auto near1 = [](float v) { return std::fabs(std::fabs(v) - 1) < 0.02f; };
    cmd.nearest =
        std::fabs(toTexel.b) < 1e-4f && std::fabs(toTexel.c) < 1e-4f && near1(toTexel.a) && near1(toTexel.d);
    commands_.push_back(cmd);
}

void SoftwareRasterizer::Triangles(const SoftImage* image, const std::vector<Vertex>& v, Color color) {
    if (v.size() < 3 || color.a <= 0) return;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto& p : v) {
        minX = std::min(minX, p.screen.x), maxX = std::max(maxX, p.screen.x);
        minY = std::min(minY, p.screen.y), maxY = std::max(maxY, p.screen.y);
    }
    Command cmd;
    cmd.kind = Command::Kind::Triangles;
    cmd.image = image;
    // The right and bottom limits are exclusive, so they are rounded up with a pixel to spare; the
    // edge tests decide the true coverage.
    cmd.area = Intersect({static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                          static_cast<int>(std::ceil(maxX)) + 1, static_cast<int>(std::ceil(maxY)) + 1},
                         clip_);
    if (cmd.area.Empty()) return;
    float a = Clamp01(color.a);
    cmd.mod[0] = static_cast<uint32_t>(std::lround(Clamp01(color.r) * a * 256));
    cmd.mod[1] = static_cast<uint32_t>(std::lround(Clamp01(color.g) * a * 256));
    cmd.mod[2] = static_cast<uint32_t>(std::lround(Clamp01(color.b) * a * 256));
    cmd.mod[3] = static_cast<uint32_t>(std::lround(a * 256));
    // Stored as an index, not a pointer, because vertices_ may reallocate as later calls append to
    // it.
    cmd.firstVertex = vertices_.size();
    // Leftover vertices that don't complete a triangle are ignored: 8 become 6.
    cmd.vertexCount = v.size() / 3 * 3;
    vertices_.insert(vertices_.end(), v.begin(), v.begin() + static_cast<long>(cmd.vertexCount));
    commands_.push_back(cmd);
}

void SoftwareRasterizer::DrawSolidRows(const Command& c, int y0, int y1) {
    const Affine& t = c.toTexel;
    uint32_t src = c.clearColor;
    bool opaque = (src >> 24) == 255;
    for (int y = y0; y < y1; ++y) {
        float yc = y + 0.5f;
        float lo = c.area.x0 + 0.0f, hi = static_cast<float>(c.area.x1);
        // Narrows the row to the pixels whose texel lies inside src, first by u and then by v, so
        // no pixel needs its own coverage test.
        Limit(t.a, t.c * yc + t.tx, c.src.x, c.src.x + c.src.w, lo, hi);
        Limit(t.b, t.d * yc + t.ty, c.src.y, c.src.y + c.src.h, lo, hi);
        // Picks pixels by their centres, with an exclusive end: lo 10.3 starts at pixel 10, whose
        // centre is 10.5, while 10.6 starts at 11. Quads that share an edge thus neither leave a
        // gap nor blend a pixel twice.
        int xs = std::max(c.area.x0, static_cast<int>(std::ceil(lo - 0.5f)));
        int xe = std::min(c.area.x1, static_cast<int>(std::ceil(hi - 0.5f)));
        uint32_t* row = pixels_ + static_cast<size_t>(y) * static_cast<size_t>(pitch_);
        if (opaque)
            std::fill(row + xs, row + std::max(xs, xe), src);
        else
            for (int x = xs; x < xe; ++x) row[x] = Over(row[x], src);
    }
}

void SoftwareRasterizer::DrawImageRows(const Command& c, int y0, int y1) {
    const SoftImage& img = *c.image;
    const Affine& t = c.toTexel;
    // The first and last texels that may be read. A source starting at 10 and 20 wide allows 10 to
    // 29, which keeps neighbouring pictures in a shared sheet out of the edges.
    int sx0 = std::clamp(static_cast<int>(std::floor(c.src.x)), 0, img.width - 1);
    int sy0 = std::clamp(static_cast<int>(std::floor(c.src.y)), 0, img.height - 1);
    int sx1 = std::clamp(static_cast<int>(std::ceil(c.src.x + c.src.w)) - 1, sx0, img.width - 1);
    int sy1 = std::clamp(static_cast<int>(std::ceil(c.src.y + c.src.h)) - 1, sy0, img.height - 1);
    // An untinted image needs no multiplication per pixel.
    bool plain = c.mod[0] == 256 && c.mod[1] == 256 && c.mod[2] == 256 && c.mod[3] == 256;
    const uint32_t* tex = img.pixels.data();
    const size_t stride = static_cast<size_t>(img.width);
    for (int y = y0; y < y1; ++y) {
        float yc = y + 0.5f;
        float u0 = t.c * yc + t.tx, v0 = t.d * yc + t.ty;
        float lo = static_cast<float>(c.area.x0), hi = static_cast<float>(c.area.x1);
        Limit(t.a, u0, c.src.x, c.src.x + c.src.w, lo, hi);
        Limit(t.b, v0, c.src.y, c.src.y + c.src.h, lo, hi);
        int xs = std::max(c.area.x0, static_cast<int>(std::ceil(lo - 0.5f)));
        int xe = std::min(c.area.x1, static_cast<int>(std::ceil(hi - 0.5f)));
        if (xe <= xs) continue;
        uint32_t* row = pixels_ + static_cast<size_t>(y) * static_cast<size_t>(pitch_);
        if (c.nearest) {
            // Texel steps in 16.16 fixed point: no float rounding per pixel.
            int ty = std::clamp(static_cast<int>(std::floor(v0 + t.b * (xs + 0.5f))), sy0, sy1);
            const uint32_t* trow = tex + static_cast<size_t>(ty) * stride;
            // Starts at the centre of the first pixel and adds a constant step, 65536 at natural
            // size and negative for a mirrored image. The texel row is fixed for the whole line,
            // as this path requires almost no slope in v.
            int32_t U = static_cast<int32_t>(std::floor((t.a * (xs + 0.5f) + u0) * 65536));
            int32_t dU = static_cast<int32_t>(std::lround(t.a * 65536));
            if (plain) {
                for (int x = xs; x < xe; ++x, U += dU)
                    row[x] = Over(row[x], trow[std::clamp(U >> 16, sx0, sx1)]);
            } else {
                for (int x = xs; x < xe; ++x, U += dU)
                    row[x] = Over(row[x], Modulate(trow[std::clamp(U >> 16, sx0, sx1)], c.mod));
            }
            continue;
        }
        // Bilinear, in 16.16 fixed point from the texel centres, clamped to the source rectangle.
        float us = t.a * (xs + 0.5f) + u0 - 0.5f, vs = t.b * (xs + 0.5f) + v0 - 0.5f;
        int32_t U = static_cast<int32_t>(std::lround(us * 65536)),
                V = static_cast<int32_t>(std::lround(vs * 65536));
        int32_t dU = static_cast<int32_t>(std::lround(t.a * 65536)),
                dV = static_cast<int32_t>(std::lround(t.b * 65536));
        for (int x = xs; x < xe; ++x, U += dU, V += dV) {
            // The shift rounds down for negative values too, so just left of the source both
            // samples clamp to the first texel.
            int ix = U >> 16, iy = V >> 16;
            // Keeps the top 8 bits of the fraction as the weight: position 10.25 gives 64, a
            // quarter of the way from texel 10 to 11.
            uint32_t fx = (static_cast<uint32_t>(U) & 0xFFFF) >> 8,
                     fy = (static_cast<uint32_t>(V) & 0xFFFF) >> 8;
            int x0 = std::clamp(ix, sx0, sx1), x1 = std::clamp(ix + 1, sx0, sx1);
            int yA = std::clamp(iy, sy0, sy1), yB = std::clamp(iy + 1, sy0, sy1);
            const uint32_t* r0 = tex + static_cast<size_t>(yA) * stride;
            const uint32_t* r1 = tex + static_cast<size_t>(yB) * stride;
            uint32_t p = Lerp2(Lerp2(r0[x0], r0[x1], fx), Lerp2(r1[x0], r1[x1], fx), fy);
            row[x] = Over(row[x], plain ? p : Modulate(p, c.mod));
        }
    }
}

void SoftwareRasterizer::DrawTrianglesRows(const Command& c, int y0, int y1) {
    for (size_t k = c.firstVertex; k + 2 < c.firstVertex + c.vertexCount; k += 3) {
        // Local copies, because the swap below must not touch the shared vertices that other
        // threads are reading.
        Vertex a = vertices_[k], b = vertices_[k + 1], d = vertices_[k + 2];
        float area = (b.screen.x - a.screen.x) * (d.screen.y - a.screen.y) -
                     (b.screen.y - a.screen.y) * (d.screen.x - a.screen.x);
        // Drops triangles without area, which cover nothing and would lead to a division by zero
        // below.
        if (std::fabs(area) < 1e-6f) continue;
        // Swapping two vertices gives both windings a positive area, so a single inside test
        // serves them all.
        if (area < 0) std::swap(b, d), area = -area;
        const Vertex* v[3] = {&a, &b, &d};
        // Edge functions, positive inside; a pixel on a shared edge belongs to one triangle only.
        auto edge = [](Vec2 p, Vec2 q, Vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        bool owns[3];
        for (int e = 0; e < 3; ++e) {
            Vec2 p = v[e]->screen, q = v[(e + 1) % 3]->screen;
            // Two neighbours run along their shared edge in opposite directions, and this test
            // holds for exactly one direction. A pixel centre right on the edge is therefore drawn
            // once, which matters for translucent colours.
            owns[e] = (q.y > p.y) || (q.y == p.y && q.x < p.x);
        }
        float minX = std::min({a.screen.x, b.screen.x, d.screen.x}),
              maxX = std::max({a.screen.x, b.screen.x, d.screen.x});
        float minY = std::min({a.screen.y, b.screen.y, d.screen.y}),
              maxY = std::max({a.screen.y, b.screen.y, d.screen.y});
        int ys = std::max({y0, c.area.y0, static_cast<int>(std::floor(minY))});
        int ye = std::min({y1, c.area.y1, static_cast<int>(std::ceil(maxY)) + 1});
        int xs = std::max(c.area.x0, static_cast<int>(std::floor(minX)));
        int xe = std::min(c.area.x1, static_cast<int>(std::ceil(maxX)) + 1);
        for (int y = ys; y < ye; ++y) {
            uint32_t* row = pixels_ + static_cast<size_t>(y) * static_cast<size_t>(pitch_);
            for (int x = xs; x < xe; ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                float w[3];
                bool inside = true;
                for (int e = 0; e < 3 && inside; ++e) {
                    w[e] = edge(v[e]->screen, v[(e + 1) % 3]->screen, p);
                    inside = w[e] > 0 || (w[e] == 0 && owns[e]);
                }
                if (!inside) continue;
                uint32_t src;
                if (!c.image) {
                    src = Modulate(0xFFFFFFFFu, c.mod);
                } else {
                    // w[e] weighs the vertex opposite edge e.
                    float l0 = w[1] / area, l1 = w[2] / area, l2 = w[0] / area;
                    float u = l0 * a.texel.x + l1 * b.texel.x + l2 * d.texel.x;
                    float t = l0 * a.texel.y + l1 * b.texel.y + l2 * d.texel.y;
                    const SoftImage& img = *c.image;
                    // Takes the nearest texel without filtering, clamped to the whole image
                    // because triangles carry no source rectangle.
                    int tx = std::clamp(static_cast<int>(u), 0, img.width - 1);
                    int ty = std::clamp(static_cast<int>(t), 0, img.height - 1);
                    src = Modulate(img.pixels[static_cast<size_t>(ty) * static_cast<size_t>(img.width) +
                                              static_cast<size_t>(tx)],
                                   c.mod);
                }
                row[x] = Over(row[x], src);
            }
        }
    }
}

// Called from several threads at once. It only reads the commands and writes only rows y0 to y1 -
// 1, so it needs no lock.
void SoftwareRasterizer::RunBand(int y0, int y1) {
    for (const Command& c : commands_) {
        int a = std::max(y0, c.area.y0), b = std::min(y1, c.area.y1);
        if (a >= b) continue;
        switch (c.kind) {
            case Command::Kind::Clear:
                for (int y = a; y < b; ++y) {
                    uint32_t* row = pixels_ + static_cast<size_t>(y) * static_cast<size_t>(pitch_);
                    std::fill(row + c.area.x0, row + c.area.x1, c.clearColor);
                }
                break;
            case Command::Kind::Solid:
                DrawSolidRows(c, a, b);
                break;
            case Command::Kind::Image:
                DrawImageRows(c, a, b);
                break;
            case Command::Kind::Triangles:
                DrawTrianglesRows(c, a, b);
                break;
        }
    }
}

void SoftwareRasterizer::WorkerLoop() {
    // The last frame number this worker took part in; it sleeps until generation_ differs, so
    // waking without new work does no harm.
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        // fetch_add hands each band to one thread, and fast threads simply take more. The last
        // band is cut to the output height.
        for (int band; (band = nextBand_.fetch_add(1)) < bandCount_;)
            RunBand(band * bandHeight_, std::min(height_, (band + 1) * bandHeight_));
        {
            std::lock_guard lock(mutex_);
            // Counts workers, not bands: the last one to run out of work wakes Finish().
            if (--pending_ == 0) done_.notify_all();
        }
    }
}

void SoftwareRasterizer::Finish() {
    if (!pixels_ || commands_.empty()) return;
    bandHeight_ = kBandRows;
    // Rounds up so that a remainder gets its own band: 100 rows make 4 bands, the last with 4
    // rows.
    bandCount_ = (height_ + bandHeight_ - 1) / bandHeight_;
    nextBand_ = 0;
    if (!workers_.empty()) {
        {
            // The band values are written before the new generation is published under the mutex,
            // so a worker that sees it also sees them.
            std::lock_guard lock(mutex_);
            pending_ = static_cast<int>(workers_.size());
            ++generation_;
        }
        wake_.notify_all();
    }
    // The caller draws too, and with no workers it does the whole frame here.
    for (int band; (band = nextBand_.fetch_add(1)) < bandCount_;)
        RunBand(band * bandHeight_, std::min(height_, (band + 1) * bandHeight_));
    if (!workers_.empty()) {
        std::unique_lock lock(mutex_);
        // All bands being claimed doesn't mean they are drawn. Waiting for every worker keeps the
        // lists below from being cleared while they are read, and ensures the buffer is complete
        // on return.
        done_.wait(lock, [&] { return pending_ == 0; });
    }
    commands_.clear();
    vertices_.clear();
}

}  // namespace engine
