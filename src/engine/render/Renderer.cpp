/*
 * Sets up an output, turns the scene into frames and maps points between nodes, canvases and
 * pixels. There are two paths: a window draws through SDL into target_, which is then copied
 * letterboxed to the screen, while headless drawing goes through SoftwareRasterizer into surface_.
 * Each frame runs the pre-render hooks, refreshes the canvas roots, builds a DrawList and replays
 * it in order; hit tests take the same steps but query the list instead of drawing it. Both Init
 * calls begin with Shutdown, so the output can be replaced at run time, while hooks and sorting
 * layers survive the change.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Collider2D.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphic.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/text/TextCache.h"

namespace engine {

namespace {

// The error pointer may be null; the message is logged either way, and the constant false lets
// callers report and leave in one return statement.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    LogError("{}", message);
    return false;
}

}  // namespace

Renderer& Renderer::Get() {
    // Allocated once and not deleted here, so SDL resources are released by an explicit Shutdown()
    // and not by static destruction at exit.
    static Renderer* instance = new Renderer();
    return *instance;
}

Renderer::Renderer() {
    SetSortingLayers({"Background", "Default", "Dress", "Hair", "UI", "Popup", "Effect"});
}

// The position of a name in the list is its sorting index. Without a "Default" entry, unknown
// names fall back to index 0. The set of warned names is emptied because a name unknown to the old
// list may exist in the new one, and the other way round.
void Renderer::SetSortingLayers(std::vector<std::string> names) {
    layers_ = std::move(names);
    auto it = std::find(layers_.begin(), layers_.end(), "Default");
    defaultLayer_ = it == layers_.end() ? 0 : static_cast<int>(it - layers_.begin());
    warnedLayers_.clear();
}

int Renderer::SortingLayerIndex(const std::string& name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    // insert() reports whether the name was new, which limits the warning to one per name. With
    // the constructor's list, "Hair" gives 3 and an unknown name gives 1.
    if (warnedLayers_.insert(name).second)
        LogWarning("render: unknown sorting layer \"{}\"; it sorts as \"Default\"", name);
    return defaultLayer_;
}

// Last step of both Init calls; a non-null renderer_ marks the windowed path. A missing PNG
// decoder is only a warning, since drawing can go on without it. The canvas roots are updated last
// because the output size has just changed.
bool Renderer::CreateCommon(std::string* error) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        LogWarning("render: PNG support did not start: {}", IMG_GetError());
    if (renderer_) {
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!white_) return Fail(error, std::string("render: cannot create a texture: ") + SDL_GetError());
        Uint32 px = 0xFFFFFFFFu;
        // The pitch of 4 is the byte length of a row holding a single 32-bit pixel.
        SDL_UpdateTexture(white_, nullptr, &px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        softWhite_ = std::make_shared<SoftImage>();
        softWhite_->width = softWhite_->height = 1;
        softWhite_->pixels = {0xFFFFFFFFu};
    }
    Canvas::UpdateAllRoots();
    return true;
}

bool Renderer::InitHeadless(int w, int h, std::string* error) {
    Shutdown();
    // Checked after Shutdown(), so a bad size still ends the previous output.
    if (w <= 0 || h <= 0)
        return Fail(error, "render: headless output " + std::to_string(w) + " x " + std::to_string(h) +
                               " is not a positive size");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_)
        return Fail(error, std::string("render: cannot create the off-screen surface: ") + SDL_GetError());
    soft_ = std::make_unique<SoftwareRasterizer>();
    headless_ = true;
    width_ = viewW_ = w;
    height_ = viewH_ = h;
    viewX_ = viewY_ = 0;
    aspect_ = static_cast<float>(w) / static_cast<float>(h);
    if (!CreateCommon(error)) {
        Shutdown();
        return false;
    }
    return true;
}

bool Renderer::InitWindow(int w, int h, const std::string& title, std::string* error) {
    Shutdown();
    if (w <= 0 || h <= 0)
        return Fail(error, "render: window " + std::to_string(w) + " x " + std::to_string(h) +
                               " is not a positive size");
    // SDL counts subsystem starts, so this one is paired with a single SDL_QuitSubSystem: below if
    // the window fails to open, otherwise in Shutdown() together with the window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Fail(error, std::string("render: no video (SDL_VIDEODRIVER/DISPLAY?): ") + SDL_GetError());
    // SDL reads this hint when a texture is created, so it has to be set before the output texture
    // and any sprite texture exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Fail(error, std::string("render: cannot open a window: ") + SDL_GetError());
    }
    headless_ = false;
    aspect_ = static_cast<float>(w) / static_cast<float>(h);
    width_ = w;
    height_ = h;
    // Tries an accelerated renderer first, then a software one. OnWindowResized() creates the
    // output texture as a side effect, so a target_ that is still null afterwards means this
    // renderer can't be used, and it is destroyed before the next attempt.
    for (Uint32 flags : {Uint32(SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE),
                         Uint32(SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE)}) {
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) continue;
        target_ = nullptr;
        OnWindowResized();
        if (target_) break;
        LogWarning("render: renderer without render targets ({}); trying software", SDL_GetError());
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (!renderer_) {
        // Copied before Shutdown(), whose own SDL calls could replace the error text.
        std::string why = SDL_GetError();
        Shutdown();
        return Fail(error, "render: cannot create a renderer for the window: " + why);
    }
    if (!CreateCommon(error)) {
        Shutdown();
        return false;
    }
    return true;
}

// Replaces the output texture with one of the current width_ x height_. On failure target_ is
// null, which OnWindowResized() takes as a reason to try again.
bool Renderer::CreateTarget(std::string* error) {
    if (target_) SDL_DestroyTexture(target_);
    target_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!target_)
        return Fail(error, std::string("render: cannot create the output texture: ") + SDL_GetError());
    return true;
}

void Renderer::OnWindowResized() {
    if (!window_ || !renderer_) return;
    int rw = 0, rh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &rw, &rh);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (rw <= 0 || rh <= 0 || ww <= 0 || wh <= 0) return;  // minimised
    // On high-DPI displays the renderer has more pixels than the window has units;
    // WindowToOutput() uses these factors to scale mouse positions.
    windowScaleX_ = static_cast<float>(rw) / static_cast<float>(ww);
    windowScaleY_ = static_cast<float>(rh) / static_cast<float>(wh);
    // Fits the largest area of the kept aspect. With aspect 0.5625 and a 1920 x 1080 renderer,
    // 1.78 is wider, so the height stays 1080, the width becomes lround(607.5) = 608 and viewX_ is
    // 656.
    if (static_cast<float>(rw) / static_cast<float>(rh) > aspect_) {
        viewH_ = rh;
        viewW_ = std::max(1, static_cast<int>(std::lround(rh * aspect_)));
    } else {
        viewW_ = rw;
        viewH_ = std::max(1, static_cast<int>(std::lround(rw / aspect_)));
    }
    viewX_ = (rw - viewW_) / 2;
    viewY_ = (rh - viewH_) / 2;
    // The texture is rebuilt only when the size really changed or none exists, and the canvas
    // roots then follow the new size.
    if (viewW_ != width_ || viewH_ != height_ || !target_) {
        width_ = viewW_;
        height_ = viewH_;
        CreateTarget(nullptr);
        Canvas::UpdateAllRoots();
    }
}

// Scales to renderer pixels, then removes the letterbox offset. With viewX_ 656 and a scale of 1,
// a mouse at x 960 lands on output x 304. Points over the bars aren't clamped: they come out
// negative or beyond the output size.
Vec2 Renderer::WindowToOutput(Vec2 p) const {
    float x = p.x * windowScaleX_ - viewX_, y = p.y * windowScaleY_ - viewY_;
    return {x * width_ / std::max(1, viewW_), y * height_ / std::max(1, viewH_)};
}

// May be called repeatedly, as every pointer is reset. The caches are emptied while the renderer
// still exists, and textures go before it, because SDL_DestroyRenderer frees the textures of its
// renderer and destroying them later would use dead pointers.
void Renderer::Shutdown() {
    TextCache::Get().Clear();
    SpriteCache::Get().Clear();
    if (white_) SDL_DestroyTexture(white_);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    soft_.reset();
    softWhite_.reset();
    white_ = nullptr, target_ = nullptr, renderer_ = nullptr, surface_ = nullptr, window_ = nullptr;
    headless_ = false;
}

// Ids start at 1 and aren't reused, so removing a stale id can't hit a newer hook.
int Renderer::AddPreRenderHook(std::function<void()> hook) {
    hooks_.push_back({nextHook_, std::move(hook)});
    return nextHook_++;
}

void Renderer::RemovePreRenderHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Renderer::RunPreRenderHooks() {
    // A hook may itself call HitTest() or NodeScreenPoint(), which come back here; the flag stops
    // that from recursing.
    if (inHooks_) return;
    inHooks_ = true;
    // Works on a copy so that hooks can add or remove hooks while the loop runs. An added one
    // first runs in the next pass, and a removed one may still run in this pass.
    auto hooks = hooks_;
    for (auto& h : hooks) h.fn();
    inHooks_ = false;
    Canvas::UpdateAllRoots();
}

void Renderer::DrawFrame() {
    SpriteCache::Get().BeginFrame();
    TextCache::Get().BeginFrame();
    Color bg = Camera::main() ? Camera::main()->backgroundColor : Color::Black();
    if (headless_) {
        // SDL gives the pitch in bytes, while the rasterizer counts in 4-byte pixels.
        soft_->Begin(static_cast<uint32_t*>(surface_->pixels), width_, height_, surface_->pitch / 4);
        soft_->Clear(bg);
    } else {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        auto ch = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
        SDL_SetRenderDrawColor(renderer_, ch(bg.r), ch(bg.g), ch(bg.b), 255);
        SDL_RenderClear(renderer_);
    }

    DrawList list;
    list.Build();
    DrawContext dc;
    dc.renderer = renderer_;
    dc.soft = soft_.get();
    dc.width = width_;
    dc.height = height_;
    dc.white = headless_ ? RenderImage{nullptr, softWhite_.get(), 1, 1} : RenderImage{white_, nullptr, 1, 1};
    // Remembers the clip in force so that consecutive items under the same mask don't set it
    // again.
    bool clipOn = false;
    Rect current;
    for (const DrawItem& item : list.Items()) {
        if (item.kind == DrawItem::Kind::Collider) continue;
        if (item.clipped) {
            if (item.clip.w <= 0 || item.clip.h <= 0) continue;  // masked away entirely
            if (!clipOn || !(current == item.clip)) {
                dc.SetClip(&item.clip);
                current = item.clip;
                clipOn = true;
            }
        } else if (clipOn) {
            dc.SetClip(nullptr);
            clipOn = false;
        }
        if (item.kind == DrawItem::Kind::Graphic)
            item.graphic->Draw(dc, item);
        else
            item.sprite->Draw(dc, item);
    }
    dc.SetClip(nullptr);
    lastDrawCalls_ = dc.drawCalls;
    // The headless path has only recorded commands up to here; Finish() is what fills surface_.
    if (headless_)
        soft_->Finish();
    else
        SDL_RenderFlush(renderer_);
}

void Renderer::Render() {
    if (!IsReady()) return;
    RunPreRenderHooks();
    DrawFrame();
    if (!headless_) {
        // The black clear paints the letterbox bars, then the output is copied between them.
        // target_ keeps the frame, so ReadBack() can fetch it after presenting.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dst{viewX_, viewY_, viewW_, viewH_};
        SDL_RenderCopy(renderer_, target_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }
}

// On success the caller owns the surface and must free it; on failure *out stays null. The
// windowed path reads target_ and not the window, so the picture has the output size and no bars.
bool Renderer::ReadBack(SDL_Surface** out, std::string* error) {
    *out = nullptr;
    if (headless_) {
        *out = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!*out) return Fail(error, std::string("render: cannot copy the frame: ") + SDL_GetError());
        return true;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return Fail(error, std::string("render: cannot allocate the frame: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, target_);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
        SDL_FreeSurface(s);
        return Fail(error, std::string("render: cannot read the frame back: ") + SDL_GetError());
    }
    *out = s;
    return true;
}

bool Renderer::Capture(std::vector<uint32_t>* argb, std::string* error) {
    if (!IsReady()) return Fail(error, "render: no renderer (call InitWindow or InitHeadless first)");
    Render();
    SDL_Surface* s = nullptr;
    if (!ReadBack(&s, error)) return false;
    argb->resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        // Rows are copied one by one because the surface pitch may be larger than the width.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        std::copy(row, row + s->w, argb->begin() + static_cast<long>(y) * s->w);
    }
    SDL_FreeSurface(s);
    return true;
}

bool Renderer::Screenshot(const std::string& path, std::string* error) {
    if (!IsReady())
        return Fail(error, "screenshot " + path + ": no renderer (call InitWindow or InitHeadless first)");
    Render();
    SDL_Surface* s = nullptr;
    std::string why;
    if (!ReadBack(&s, &why)) return Fail(error, "screenshot " + path + ": " + why);
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure here doesn't stop the save. If the PNG then can't be written, the directory error
    // is reported in preference to the image library's, being closer to the cause.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Opaque output: drop the alpha the clear left in the frame.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        std::string reason = ec ? ec.message() : std::string(IMG_GetError());
        return Fail(error, "screenshot " + path + ": cannot write the PNG: " + reason);
    }
    return true;
}

std::optional<Vec2> Renderer::NodeScreenPoint(Node* n) {
    if (!n || !n->ActiveInHierarchy() || n->IsDestroyed()) return std::nullopt;
    // Hooks may move rectangles, so the layout has to be current before any position is read.
    RunPreRenderHooks();
    if (Canvas* root = Canvas::RootOf(n)) {
        Affine m = root->CanvasToScreen() * Canvas::NodeToCanvas(n, root->node());
        return m.Apply(n->hasRect ? n->LocalRect().Center() : Vec2{});
    }
    Affine view = Camera::MainWorldToScreen();
    // Outside a canvas the collider centre is preferred, and the node position is the fallback.
    if (auto* col = n->GetComponent<Collider2D>()) return view.Apply(col->WorldCenter());
    return view.Apply(n->Position().xy());
}

Node* Renderer::HitTest(Vec2 screenPx) {
    RunPreRenderHooks();
    DrawList list;
    // Builds a new list instead of keeping the last frame's, so the answer reflects the scene as
    // it is now.
    list.Build();
    const DrawItem* hit = list.Hit(screenPx);
    return hit ? hit->node : nullptr;
}

Vec2 Renderer::CanvasToScreen(Node* canvasChild, Vec2 p) {
    if (Canvas* root = Canvas::RootOf(canvasChild)) return root->CanvasToScreen().Apply(p);
    // Without a root canvas, assumes one 1920 units high, centred on the output. At 540 x 960 the
    // scale is 0.5, so (100, 200) becomes (320, 380); the minus sign turns y up into y down.
    float s = height_ / 1920.0f;
    return {width_ * 0.5f + p.x * s, height_ * 0.5f - p.y * s};
}

Vec2 Renderer::ScreenToCanvas(Node* canvasChild, Vec2 p) {
    if (Canvas* root = Canvas::RootOf(canvasChild)) return root->CanvasToScreen().Inverse().Apply(p);
    float s = height_ / 1920.0f;
    return {(p.x - width_ * 0.5f) / s, (height_ * 0.5f - p.y) / s};
}

}  // namespace engine
