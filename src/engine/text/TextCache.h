#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/RenderTypes.h"
#include "engine/text/TextLayout.h"

namespace engine {

class DrawContext;

struct TextTexture {
    RenderImage image;  // white glyphs: tint with colour and alpha modulation
    int width = 0;
    int height = 0;
    int lineHeight = 0;
};

// Rendered texts as images of one renderer, keyed by (text, size, width, height limit,
// alignment, wrapping, line spacing). The colour is not part of the key: glyphs are rendered
// white and tinted when drawn, so colour and fade tweens never re-render text.
// Least recently used entries go once the budget is exceeded, never one drawn this frame.
class TextCache {
  public:
    static TextCache& Get();

    TextTexture Acquire(const DrawContext& dc, std::string_view text, const TextStyle& style);
    void BeginFrame() { ++frame_; }
    void Clear();  // frees every texture (renderer shutdown)
    size_t Count() const { return entries_.size(); }
    size_t Bytes() const { return bytes_; }
    void SetBudget(size_t bytes) { budget_ = bytes; }

  private:
    struct Entry {
        TextTexture tex;
        std::shared_ptr<SoftImage> soft;
        size_t bytes = 0;
        uint64_t lastFrame = 0;
        std::list<std::string>::iterator lru;
    };
    void Evict();

    const void* owner_ = nullptr;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> lru_;  // most recent first
    size_t bytes_ = 0;
    size_t budget_ = 64u << 20;
    uint64_t frame_ = 1;
};

}  // namespace engine
