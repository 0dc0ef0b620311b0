#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CanvasGroup.h"
#include "engine/scene/Node.h"

namespace engine {

class Canvas;
class Graphic;
class SpriteRenderer;
class Collider2D;

// One thing to draw (or, for a collider, to hit) with everything inherited from above it.
struct DrawItem {
    enum class Kind { Graphic, Sprite, Collider };
    Kind kind = Kind::Graphic;
    Node* node = nullptr;
    Graphic* graphic = nullptr;
    SpriteRenderer* sprite = nullptr;
    Collider2D* collider = nullptr;
    Canvas* canvas = nullptr;  // root canvas of a graphic
    Affine toScreen;           // node local units -> output pixels
    float alpha = 1;           // canvas groups multiplied down the tree
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // output pixels, x/y top-left, when clipped
};

// The frame's drawing order, back to front:
//  1. world objects (sprites, colliders, camera canvases) by (sorting layer, order in layer, tree order);
//  2. overlay canvases by (sortingOrder, tree order).
// A canvas draws its graphics in tree order; a nested canvas with overrideSorting is its own
// batch at its own sortingOrder (and layer, inside a camera canvas). Hit testing walks the same
// order front to back, so what is drawn on top is what a tap hits.
class DrawList {
  public:
    void Build();  // from the engine's live roots
    void Build(const std::vector<Node*>& roots);

    const std::vector<DrawItem>& Items() const { return items_; }
    // The topmost raycast target at an output pixel: a graphic with raycastTarget (under groups
    // that block raycasts, inside its masks) or a world collider; nullptr when nothing is hit.
    const DrawItem* Hit(Vec2 screen) const;

  private:
    struct Batch {
        bool overlay = false;
        int layer = 0;
        int order = 0;
        int tree = 0;
        std::vector<DrawItem> items;
    };
    struct State {
        int batch = -1;
        Canvas* rootCanvas = nullptr;
        bool overlay = false;
        Affine canvasM;  // local -> screen inside a canvas
        CanvasGroup::State group;
        bool clipped = false;
        Rect clip;
    };
    void Walk(Node* n, const Affine& parentWorld, State st);
    int NewBatch(bool overlay, int layer, int order, int tree);

    std::vector<Batch> batches_;
    std::vector<DrawItem> items_;
    Affine view_;
    int tree_ = 0;
};

}  // namespace engine
