/*
 * Turns styled text into an image for the current renderer and reuses it while text and style stay
 * the same. Acquire looks up a key made of both, and on a miss lays the text out, renders it,
 * uploads or wraps the surface, and then evicts. The entry map, the recency list and the byte
 * total change together.
 */
#include "engine/text/TextCache.h"
#include "engine/render/TextureEviction.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

TextCache& TextCache::Get() {
    static TextCache* instance = new TextCache();
    return *instance;
}

TextTexture TextCache::Acquire(const DrawContext& dc, std::string_view text, const TextStyle& style) {
    if (!dc.Owner() || text.empty()) return {};
    // Textures belong to the renderer that made them, so a change of owner empties the cache.
    if (dc.Owner() != owner_) {
        Clear();
        owner_ = dc.Owner();
    }
    std::string key;
    key.reserve(text.size() + 48);
    key.append(text);
    key.push_back('\x1f');
    // The width counts only when wrapping, so unwrapped labels with different limits share an
    // image. Line spacing is kept in thousandths: 1.25 becomes 1250.
    key += std::to_string(style.pixelSize) + ',' + std::to_string(style.wrap ? style.maxWidth : 0) + ',' +
           std::to_string(style.maxHeight) + ',' + std::to_string(static_cast<int>(style.align)) + ',' +
           (style.wrap ? '1' : '0') + ',' + std::to_string(std::lround(style.lineSpacing * 1000));
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastFrame = frame_;
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.tex;
    }
    TextLayout layout = TextLayout::Build(text, style);
    Entry e;
    e.lastFrame = frame_;
    e.tex.lineHeight = layout.LineHeight();
    if (SDL_Surface* surface = layout.Render()) {
        if (dc.soft) {
            e.soft = SoftImage::FromSurface(surface);
            e.tex.image.soft = e.soft.get();
        } else if ((e.tex.image.texture = SDL_CreateTextureFromSurface(dc.renderer, surface))) {
            SDL_SetTextureBlendMode(e.tex.image.texture, SDL_BLENDMODE_BLEND);
        }
        if (e.tex.image) {
            e.tex.image.width = e.tex.width = surface->w;
            e.tex.image.height = e.tex.height = surface->h;
            // Four bytes per pixel: a 200 by 50 image counts as 40000.
            e.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
        }
        SDL_FreeSurface(surface);
    }
    // Empty results are cached too, so a text with no glyphs is not laid out every frame.
    lru_.push_front(key);
    e.lru = lru_.begin();
    bytes_ += e.bytes;
    // Copied before the entry is moved into the map.
    TextTexture result = e.tex;
    entries_.emplace(std::move(key), std::move(e));
    Evict();
    return result;
}

// Empty results weigh zero bytes, so the entry count needs its own limit.
void TextCache::Evict() {
    EvictTextures(entries_, lru_, bytes_, frame_,
                  [this] { return bytes_ > budget_ || entries_.size() > 4096; });
}

void TextCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.tex.image.texture) SDL_DestroyTexture(e.tex.image.texture);
    entries_.clear();
    lru_.clear();
    bytes_ = 0;
    owner_ = nullptr;
}

}  // namespace engine
