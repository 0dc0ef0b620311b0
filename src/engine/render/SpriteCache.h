#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class DrawContext;
struct SoftImage;

struct SpriteTexture {
    RenderImage image;
    int width = 0;  // image pixels
    int height = 0;
    Vec2 native;      // the sprite's own size in pixels
    bool ok = false;  // false: the sprite is missing or does not decode (draw the placeholder)
};

// Sprite textures by sprite path ("UI/btnPlay", found through Assets::SpriteFile; a file path
// with its extension works too). SVG is rasterised at the size it is drawn at, rounded up to a
// size bucket in a window (so scale tweens reuse rasters) and exactly headless (frames there
// are screenshots), and cached per (path, size); PNG is loaded once as it is. A sprite that is
// missing or does not decode logs one error naming the file and why, and is never retried.
class SpriteCache {
  public:
    static SpriteCache& Get();

    // A texture to draw `path` covering about pixelWidth x pixelHeight output pixels.
    SpriteTexture Acquire(const DrawContext& dc, const std::string& path, float pixelWidth,
                          float pixelHeight);
    // SVG: its width/height attributes (the viewBox when they are missing); PNG: its pixels.
    // (0, 0) when the sprite is missing or does not decode.
    Vec2 NativeSize(const std::string& path);
    // The file a sprite path resolves to; empty when there is none.
    std::string ResolveFile(const std::string& path);
    bool IsBroken(const std::string& path);

    void BeginFrame() { ++frame_; }
    void Clear();  // frees every texture (renderer shutdown, content reload)
    size_t Bytes() const { return bytes_; }
    void SetBudget(size_t bytes) { budget_ = bytes; }
    // The rasterisation width used for a requested width (size buckets of about 1/8).
    static int BucketWidth(float pixelWidth);

  private:
    struct Source {
        bool loaded = false;
        bool broken = false;
        bool svg = false;
        std::string file;
        std::string data;  // SVG text, read once
        Vec2 native;
    };
    struct Entry {
        SpriteTexture tex;
        std::shared_ptr<SoftImage> soft;
        size_t bytes = 0;
        uint64_t lastFrame = 0;
        std::list<std::string>::iterator lru;
    };
    Source& Load(const std::string& path);
    void Fail(Source& s, const std::string& path, const std::string& why);
    void Evict();

    const void* owner_ = nullptr;
    std::unordered_map<std::string, Source> sources_;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> lru_;
    size_t bytes_ = 0;
    size_t budget_ = 256u << 20;
    uint64_t frame_ = 1;
};

// Native size from an SVG document's root element: width/height, else the viewBox; (0, 0) if neither.
Vec2 SvgNativeSize(const std::string& svgText);

}  // namespace engine
