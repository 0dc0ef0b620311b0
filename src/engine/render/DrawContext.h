#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

struct SDL_Renderer;

namespace engine {

class SoftwareRasterizer;

// A vertex in a node's local units (y up) with a texture coordinate in [0, 1] (v down).
struct LocalVertex {
    Vec2 position;
    Vec2 uv;
};

// Draws textured quads and triangles given in a node's local units through an affine transform
// to output pixels (origin top-left, y down): with the SDL renderer in a window, with the
// software rasteriser headless. Rotation and mirroring come from the transform; skew is not
// supported by the SDL path (the quad keeps its axes' lengths).
class DrawContext {
  public:
    SDL_Renderer* renderer = nullptr;    // windowed
    SoftwareRasterizer* soft = nullptr;  // headless
    int width = 0;
    int height = 0;
    RenderImage white;  // 1 x 1 white image for untextured graphics
    int drawCalls = 0;

    // What caches key their images by: textures belong to one renderer.
    const void* Owner() const;

    // src == nullptr draws the whole image. Returns false when nothing was drawn (culled).
    bool DrawTexture(const RenderImage& image, const TexRect* src, Rect quad, const Affine& toScreen,
                     Color color, bool flipX = false, bool flipY = false);
    void DrawTriangles(const RenderImage& image, const std::vector<LocalVertex>& vertices,
                       const Affine& toScreen, Color color);
    // Outline of a local rectangle, `thickness` pixels wide, plus its diagonals when `cross`.
    void DrawOutline(Rect quad, const Affine& toScreen, Color color, float thickness, bool cross = false);
    // Output-pixel clip rectangle (x, y top-left); nullptr clears it.
    void SetClip(const Rect* clip);

    // Screen scale of a transform's local x and y axes (pixels per local unit).
    static Vec2 AxisScale(const Affine& m);

  private:
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace engine
