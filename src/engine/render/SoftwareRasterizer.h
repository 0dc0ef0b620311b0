#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

struct SDL_Surface;

namespace engine {

// An image in premultiplied 0xAARRGGBB, as the software rasteriser samples it.
struct SoftImage {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    // Converts any surface (straight alpha) to a premultiplied copy.
    static std::shared_ptr<SoftImage> FromSurface(SDL_Surface* surface);
};

// Pixels of the output, x/y top-left, half-open.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// The headless renderer: records a frame's draw commands, then runs them over horizontal bands
// of the output on worker threads. Every pixel belongs to one band and sees the commands in
// order, so the picture does not depend on the number of threads.
class SoftwareRasterizer {
  public:
    SoftwareRasterizer();
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    // Target pixels (opaque 0xFFRRGGBB after the clear), pitch in pixels.
    void Begin(uint32_t* pixels, int width, int height, int pitch);
    void Clear(Color color);
    void SetClip(const PixelRect* clip);  // nullptr: the whole output
    // Draws the part `src` (texels) of an image through screenToTexel (pixel centre -> texel
    // coordinate), inside `bounds` (the quad's screen bounding box).
    void Image(const SoftImage* image, const TexRect& src, const Affine& screenToTexel, PixelRect bounds,
               Color color);
    // Triangles in screen pixels with texel coordinates (image may be null: solid colour).
    struct Vertex {
        Vec2 screen;
        Vec2 texel;
    };
    void Triangles(const SoftImage* image, const std::vector<Vertex>& vertices, Color color);
    // Runs the recorded commands; returns when the frame is complete.
    void Finish();

    int Threads() const { return static_cast<int>(workers_.size()) + 1; }
    void SetThreads(int n);  // 1 = everything on the calling thread

  private:
    struct Command {
        enum class Kind { Clear, Image, Solid, Triangles } kind;
        const SoftImage* image = nullptr;
        PixelRect area;  // bounds intersected with the clip
        Affine toTexel;
        TexRect src;
        uint32_t mod[4] = {256, 256, 256, 256};  // r, g, b premultiplied by a; a (0..256)
        uint32_t clearColor = 0;
        bool nearest = false;
        size_t firstVertex = 0, vertexCount = 0;
    };
    void RunBand(int y0, int y1);
    void DrawImageRows(const Command& c, int y0, int y1);
    void DrawSolidRows(const Command& c, int y0, int y1);
    void DrawTrianglesRows(const Command& c, int y0, int y1);
    void WorkerLoop();
    void StopWorkers();

    uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    PixelRect clip_;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t generation_ = 0;
    int pending_ = 0;
    bool stop_ = false;
    std::atomic<int> nextBand_{0};
    int bandCount_ = 0;
    int bandHeight_ = 0;
};

}  // namespace engine
