/*
 * Flattens the node trees into one array of draw items and answers hit tests from it. Build
 * refreshes the view matrix and the root canvases first, because Walk reads both while it
 * descends. Walk collects items into batches, each with its own sort key, and Build then sorts the
 * batches and copies their items into items_. Hit reads items_ and view_ as the last Build left
 * them. Items hold raw pointers, so their nodes and components must still exist when the list is
 * used.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Graphic.h"
#include "engine/render/RectMask.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

// Takes the extremes of all four transformed corners, since a rotation can make any of them the
// outermost. A 10 by 10 rectangle turned 45 degrees gives a box about 14.1 wide and high.
Rect ScreenBounds(const Affine& m, Rect r) {
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                 m.Apply({r.x, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Disjoint inputs give zero size instead of a negative one: spans 0..10 and 20..30 give x0 = 20,
// x1 = 10 and width 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

template <class T>
T* Enabled(const Node* n) {
    for (auto& c : n->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsActiveAndEnabled() && !t->IsDestroyed()) return t;
    return nullptr;
}

}  // namespace

void DrawList::Build() {
    Build(Engine::Get().Roots());
}

// Returns an index, not a pointer, because a later push_back may reallocate batches_ while Walk
// still holds the batch in its State.
int DrawList::NewBatch(bool overlay, int layer, int order, int tree) {
    batches_.push_back({overlay, layer, order, tree, {}});
    return static_cast<int>(batches_.size()) - 1;
}

void DrawList::Build(const std::vector<Node*>& roots) {
    batches_.clear();
    items_.clear();
    tree_ = 0;
    view_ = Camera::MainWorldToScreen();
    Canvas::UpdateAllRoots();
    for (Node* root : roots)
        if (root) Walk(root, Affine{}, State{});

    // Pointers into batches_ hold from here on, as the walk is over and no batch is added. Sorting
    // them avoids moving the item vectors.
    std::vector<Batch*> order;
    order.reserve(batches_.size());
    for (auto& b : batches_) order.push_back(&b);
    // Layer counts only between world batches. Batches made by one node share its tree number, so
    // the stable sort keeps them in component order.
    std::stable_sort(order.begin(), order.end(), [](const Batch* a, const Batch* b) {
        if (a->overlay != b->overlay) return !a->overlay;
        if (!a->overlay && a->layer != b->layer) return a->layer < b->layer;
        if (a->order != b->order) return a->order < b->order;
        return a->tree < b->tree;
    });
    size_t total = 0;
    for (auto* b : order) total += b->items.size();
    items_.reserve(total);
    for (auto* b : order)
        for (auto& it : b->items) items_.push_back(it);
}

// State is passed by value, so a canvas, group or mask affects this node and its descendants but
// never its siblings.
void DrawList::Walk(Node* n, const Affine& parentWorld, State st) {
    if (!n->ActiveInHierarchy() || n->IsDestroyed()) return;
    // Numbered before the children, so a parent sorts beneath its descendants when layer and order
    // tie.
    int idx = tree_++;
    Affine local = n->LocalMatrix();
    Affine world = parentWorld * local;

    // Groups are applied before any item is made, so a group also affects graphics on its own
    // node.
    for (auto& c : n->components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->IsActiveAndEnabled())
            st.group = g->Apply(st.group);

    Canvas* canvas = Enabled<Canvas>(n);
    // A nested canvas without overrideSorting falls to the branch below and keeps filling the
    // enclosing batch.
    if (canvas && (st.batch < 0 || canvas->overrideSorting)) {
        int layer = Renderer::Get().SortingLayerIndex(canvas->sortingLayerName);
        if (st.batch < 0) {
            st.rootCanvas = canvas;
            st.overlay = canvas->renderMode == RenderMode::Overlay;
            // The root canvas supplies the whole matrix to the screen, so its node's own local
            // matrix is not multiplied in. Nodes below it add theirs.
            st.canvasM = canvas->CanvasToScreen();
        } else {
            st.canvasM = st.canvasM * local;
        }
        st.batch = NewBatch(st.overlay, layer, canvas->sortingOrder, idx);
    } else if (st.batch >= 0) {
        st.canvasM = st.canvasM * local;
    }

    // Set before this node's items are built, so a mask clips its own node's graphics too. Nested
    // masks can only shrink the clip.
    if (st.batch >= 0 && n->hasRect && Enabled<RectMask>(n)) {
        Rect r = ScreenBounds(st.canvasM, n->LocalRect());
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
    }

    auto base = [&](DrawItem::Kind kind) {
        DrawItem it;
        it.kind = kind;
        it.node = n;
        it.alpha = st.group.alpha;
        it.interactable = st.group.interactable;
        it.blocksRaycasts = st.group.blocksRaycasts;
        return it;
    };
    for (auto& c : n->components()) {
        Behaviour* b = c.get();
        if (!b->IsActiveAndEnabled() || b->IsDestroyed()) continue;
        if (auto* g = dynamic_cast<Graphic*>(b)) {
            if (st.batch < 0) continue;  // UI graphics draw only inside a canvas
            DrawItem it = base(DrawItem::Kind::Graphic);
            it.graphic = g;
            it.canvas = st.rootCanvas;
            it.toScreen = st.canvasM;
            it.clipped = st.clipped;
            it.clip = st.clip;
            batches_[static_cast<size_t>(st.batch)].items.push_back(it);
        } else if (auto* s = dynamic_cast<SpriteRenderer*>(b)) {
            // Sprites and colliders take the world matrix and a world batch of their own even
            // below a canvas, and they get no clip.
            DrawItem it = base(DrawItem::Kind::Sprite);
            it.sprite = s;
            it.toScreen = view_ * world;
            int batch =
                NewBatch(false, Renderer::Get().SortingLayerIndex(n->sortingLayer), n->sortingOrder, idx);
            batches_[static_cast<size_t>(batch)].items.push_back(it);
        } else if (auto* col = dynamic_cast<Collider2D*>(b)) {
            DrawItem it = base(DrawItem::Kind::Collider);
            it.collider = col;
            it.toScreen = view_ * world;
            int batch =
                NewBatch(false, Renderer::Get().SortingLayerIndex(n->sortingLayer), n->sortingOrder, idx);
            batches_[static_cast<size_t>(batch)].items.push_back(it);
        }
    }
    for (auto& ch : n->children()) Walk(ch.get(), world, st);
}

// The result points into items_, so the next Build invalidates it. Sprites match neither branch
// and let the point through to what lies behind.
const DrawItem* DrawList::Hit(Vec2 screen) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const DrawItem& d = *it;
        if (!d.blocksRaycasts) continue;
        if (d.clipped && !d.clip.Contains(screen)) continue;
        if (d.kind == DrawItem::Kind::Graphic) {
            if (!d.graphic->raycastTarget) continue;
            if (d.graphic->HitLocal(d.toScreen.Inverse().Apply(screen))) return &d;
        } else if (d.kind == DrawItem::Kind::Collider) {
            // Colliders are tested in world space, so only the view is undone here, not the node's
            // matrix.
            if (d.collider->OverlapPoint(view_.Inverse().Apply(screen))) return &d;
        }
    }
    return nullptr;
}

}  // namespace engine
