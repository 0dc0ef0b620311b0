#pragma once
#include <SDL.h>

#include <list>
#include <string>

namespace engine {

// Drops least recently used textures (lru: most recent first) while `over()` says the cache is
// too big, but never one drawn in the current frame. Entries hold tex.image.texture, bytes and
// lastFrame; the sprite and text caches share it.
template <class Entries, class Frame, class Over>
void EvictTextures(Entries& entries, std::list<std::string>& lru, size_t& bytes, Frame frame, Over over) {
    while (over() && !lru.empty()) {
        auto it = entries.find(lru.back());
        if (it == entries.end()) {
            lru.pop_back();
            continue;
        }
        if (it->second.lastFrame == frame) break;  // everything older is gone; keep this frame's
        if (it->second.tex.image.texture) SDL_DestroyTexture(it->second.tex.image.texture);
        bytes -= it->second.bytes;
        lru.pop_back();
        entries.erase(it);
    }
}

}  // namespace engine
