#include "engine/text/TextCache.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace engine {

TextCache& TextCache::Get() {
    static TextCache* instance = new TextCache();
    return *instance;
}

TextTexture TextCache::Acquire(SDL_Renderer* renderer, std::string_view text, const TextStyle& style) {
    if (!renderer || text.empty()) return {};
    if (renderer != renderer_) {
        Clear();
        renderer_ = renderer;
    }
    std::string key;
    key.reserve(text.size() + 48);
    key.append(text);
    key.push_back('\x1f');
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
        e.tex.texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (e.tex.texture) {
            e.tex.width = surface->w;
            e.tex.height = surface->h;
            e.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
            SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(surface);
    }
    // Empty results are cached too, so a text with no glyphs is not laid out every frame.
    lru_.push_front(key);
    e.lru = lru_.begin();
    bytes_ += e.bytes;
    TextTexture result = e.tex;
    entries_.emplace(std::move(key), std::move(e));
    Evict();
    return result;
}

void TextCache::Evict() {
    while ((bytes_ > budget_ || entries_.size() > 4096) && !lru_.empty()) {
        auto it = entries_.find(lru_.back());
        if (it == entries_.end()) {
            lru_.pop_back();
            continue;
        }
        if (it->second.lastFrame == frame_) break;  // everything older is gone; keep this frame's
        if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
        bytes_ -= it->second.bytes;
        lru_.pop_back();
        entries_.erase(it);
    }
}

void TextCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    entries_.clear();
    lru_.clear();
    bytes_ = 0;
    renderer_ = nullptr;
}

}  // namespace engine
