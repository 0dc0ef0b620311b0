#pragma once

struct SDL_Texture;

namespace engine {

struct SoftImage;

// A part of a texture in its pixels (origin top-left, y down).
struct TexRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// A drawable image: an SDL texture in a window, a premultiplied pixel copy headless.
struct RenderImage {
    SDL_Texture* texture = nullptr;
    const SoftImage* soft = nullptr;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return texture != nullptr || soft != nullptr; }
};

}  // namespace engine
