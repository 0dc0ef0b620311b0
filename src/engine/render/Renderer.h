#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Node;
class SoftwareRasterizer;
struct SoftImage;

// Draws the scene: a resizable window (accelerated SDL renderer, software as a fallback) or an
// off-screen SDL surface when headless, drawn by our software rasteriser on worker threads
// (SDL's software renderer takes its slow paths for tinted and rotated sprites). The output is Width() x
// Height() pixels; a window of another aspect shows it letterboxed. "Screen" points are output pixels, origin
// top-left, y down. Before Init* the output is a virtual 1080 x 1920 so conversions and hit tests work.
class Renderer {
  public:
    static Renderer& Get();

    bool InitWindow(int w, int h, const std::string& title, std::string* error);
    bool InitHeadless(int w, int h, std::string* error);
    bool IsHeadless() const { return headless_; }
    bool IsReady() const { return renderer_ != nullptr || soft_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Draws a frame (and presents it in a window). Headless, only screenshots need frames.
    void Render();
    // Renders a fresh frame and writes it as PNG; parent directories are created.
    bool Screenshot(const std::string& pngPath, std::string* error);
    // Renders a fresh frame and reads it back as 0xAARRGGBB pixels, row by row from the top.
    bool Capture(std::vector<uint32_t>* argb, std::string* error);

    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& SortingLayers() const { return layers_; }
    // Index in the layer list; an unknown name sorts as "Default" (logged once per name).
    int SortingLayerIndex(const std::string& name) const;

    void Shutdown();

    // Centre of a node's rectangle or sprite (or its position) in output pixels; nullopt for
    // a missing or inactive node.
    std::optional<Vec2> NodeScreenPoint(Node* n);
    // The node a tap at this output pixel would hit (topmost raycast target), or nullptr.
    Node* HitTest(Vec2 screenPx);
    // Canvas units (centre origin, y up) of canvasChild's root canvas <-> output pixels.
    Vec2 CanvasToScreen(Node* canvasChild, Vec2 canvasPoint);
    Vec2 ScreenToCanvas(Node* canvasChild, Vec2 screenPx);

    // Runs before every frame and hit test (the UI's layout pass registers here).
    int AddPreRenderHook(std::function<void()> hook);
    void RemovePreRenderHook(int id);
    void RunPreRenderHooks();

    // Window pixels (as SDL reports the mouse) to output pixels, through the letterbox.
    Vec2 WindowToOutput(Vec2 windowPoint) const;
    // The window changed size: the output becomes the largest 9:16 area that fits.
    void OnWindowResized();
    SDL_Window* Window() const { return window_; }
    int LastDrawCalls() const { return lastDrawCalls_; }

  private:
    Renderer();
    ~Renderer();
    bool CreateCommon(std::string* error);
    bool CreateTarget(std::string* error);
    void DrawFrame();
    bool ReadBack(SDL_Surface** out, std::string* error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    std::unique_ptr<SoftwareRasterizer> soft_;
    std::shared_ptr<SoftImage> softWhite_;
    SDL_Texture* target_ = nullptr;  // windowed: the output, copied letterboxed to the window
    SDL_Texture* white_ = nullptr;
    bool headless_ = false;
    int width_ = 1080;
    int height_ = 1920;
    float aspect_ = 1080.0f / 1920.0f;  // output width / height, kept when the window is resized
    int viewX_ = 0, viewY_ = 0, viewW_ = 1080, viewH_ = 1920;  // output inside the window (renderer pixels)
    float windowScaleX_ = 1, windowScaleY_ = 1;                // renderer pixels per window pixel
    std::vector<std::string> layers_;
    int defaultLayer_ = 1;
    mutable std::set<std::string> warnedLayers_;
    struct Hook {
        int id;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHook_ = 1;
    bool inHooks_ = false;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
