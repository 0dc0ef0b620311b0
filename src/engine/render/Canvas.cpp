/*
 * Fits UI trees to the output and maps canvas units to pixels. Enabled canvases register
 * themselves in a shared list, which UpdateAllRoots walks to resize the root rectangles. Scale
 * comes from the outermost enabled canvas, so nested canvases share their root's units, and a
 * nested canvas's own rectangle is left alone.
 */
#include "engine/render/Canvas.h"

#include <algorithm>

#include "engine/layout/Layout.h"
#include "engine/render/Renderer.h"

namespace engine {

std::vector<Canvas*>& Canvas::List() {
    static std::vector<Canvas*>* list = new std::vector<Canvas*>();
    return *list;
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return List();
}

Canvas::~Canvas() {
    std::erase(List(), this);
}

void Canvas::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    std::string mode = ctx.String(props, "renderMode", "overlay");
    if (mode == "overlay") {
        renderMode = RenderMode::Overlay;
    } else if (mode == "camera") {
        renderMode = RenderMode::Camera;
    } else {
        ctx.Error("renderMode", "expected \"overlay\" or \"camera\", found \"" + mode + "\"");
    }
    // The node's layer and order are the defaults, so "layer"/"order" on the node work too.
    sortingOrder = ctx.Int(props, "sortingOrder", node() ? node()->sortingOrder : sortingOrder);
    sortingLayerName = ctx.String(props, "sortingLayer", node() ? node()->sortingLayer : sortingLayerName);
    overrideSorting = ctx.Bool(props, "overrideSorting", overrideSorting);
    referenceResolution = ctx.Vector2(props, "referenceResolution", referenceResolution);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        // The height is a divisor in ScaleFactor, so a non-positive size is reported and then
        // replaced.
        ctx.Error("referenceResolution", "must be positive");
        referenceResolution = {1080, 1920};
    }
}

void Canvas::Awake() {
    node()->hasRect = true;
    UpdateRootRect();
}

void Canvas::OnEnable() {
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    std::erase(List(), this);
}

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent and skips disabled canvases, so a canvas under a disabled
    // one counts as a root.
    for (Node* p = node() ? node()->parent() : nullptr; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    return RootOf(node());
}

Canvas* Canvas::RootOf(const Node* n) {
    Canvas* found = nullptr;
    // The walk doesn't stop at the first match: later finds overwrite earlier ones, leaving the
    // outermost enabled canvas.
    for (const Node* p = n; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

float Canvas::ScaleFactor() const {
    Canvas* root = RootOf(node());
    // No root is found when this canvas and those above it are disabled, so its own reference
    // resolution is used.
    const Canvas* c = root ? root : this;
    return Renderer::Get().Height() / c->referenceResolution.y;
}

void Canvas::UpdateRootRect() {
    if (!node() || !IsRootCanvas()) return;
    const Renderer& r = Renderer::Get();
    float s = ScaleFactor();
    node()->hasRect = true;
    node()->anchorMin = node()->anchorMax = node()->pivot = {0.5f, 0.5f};
    // Only the height sets the scale. A 1080 x 2160 output with reference height 1920 gives s =
    // 1.125 and a rectangle of 960 x 1920 units.
    node()->sizeDelta = {r.Width() / s, r.Height() / s};
}

Affine Canvas::CanvasToScreen() const {
    const Renderer& r = Renderer::Get();
    float s = ScaleFactor();
    return {s, 0, 0, -s, r.Width() * 0.5f, r.Height() * 0.5f};
}

Affine Canvas::NodeToCanvas(const Node* n, const Node* canvasNode) {
    Affine m;
    // Each parent multiplies from the left, so n's own transform applies first. The transform of
    // canvasNode itself is left out; if it isn't an ancestor, the walk runs to the top of the
    // tree.
    for (const Node* p = n; p && p != canvasNode; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

void Canvas::UpdateAllRoots() {
    for (Canvas* c : List()) c->UpdateRootRect();
}

}  // namespace engine
