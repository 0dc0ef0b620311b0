#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace engine {

enum class RenderMode { Overlay, Camera };

// Root of a UI tree. A root canvas covers the output: its rectangle is driven to the output
// size in canvas units (reference resolution scaled uniformly to match the output's height),
// origin at its centre, y up. Overlay canvases draw above the world, ordered by sortingOrder;
// camera canvases sort among world sprites by sorting layer and order. A nested canvas with
// overrideSorting draws as its own batch at its own sortingOrder.
class Canvas : public Behaviour {
  public:
    ~Canvas() override;

    RenderMode renderMode = RenderMode::Overlay;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    bool overrideSorting = false;
    Vec2 referenceResolution{1080, 1920};

    const char* TypeName() const override { return "Canvas"; }
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsRootCanvas() const;
    // The canvas that owns this one's space (itself when it is a root).
    Canvas* RootCanvas();
    // Output pixels per canvas unit.
    float ScaleFactor() const;
    // Sets a root canvas's rectangle to the output in canvas units.
    void UpdateRootRect();
    // Canvas units (centre origin, y up) to output pixels (top-left origin, y down).
    Affine CanvasToScreen() const;

    // The root canvas above n (n included); nullptr outside any canvas.
    static Canvas* RootOf(const Node* n);
    // n's local units to the space of canvasNode (the product of the transforms in between).
    static Affine NodeToCanvas(const Node* n, const Node* canvasNode);
    static void UpdateAllRoots();
    static const std::vector<Canvas*>& Enabled();

  private:
    static std::vector<Canvas*>& List();
};

}  // namespace engine
