#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

enum class Transition { None, ColorTint, Scale };

// Base of the interactive widgets: interactable (with the canvas groups above), and the
// feedback of hover, press and disabled state on a target graphic (colour tint) or on the
// node itself (a press shrinks it, the release springs back).
class Selectable : public Behaviour, public PointerHandler {
  public:
    ~Selectable() override;

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
    float pressedScale = 0.92f;

    // Layout properties: interactable, transition ("colorTint", "scale", "none"), the four colours,
    // fadeDuration, pressedScale, targetGraphic (a path from this node).
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void Bind(LayoutContext& ctx) override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // Own switch and every canvas group above (ignoreParentGroups stops the walk).
    bool IsInteractable() const;
    std::optional<bool> InspectInteractable() const override { return IsInteractable(); }
    // The graphic tinted by transitions (its own node's graphic unless bound elsewhere).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    bool IsPressed() const { return pressed_; }

    bool HandlesPointer(PointerEventKind kind) const override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;

  private:
    void ApplyTint(bool instant);
    void ReleaseScale();

    std::string targetGraphicPath_;  // from the layout, relative to this node
    uint64_t targetNode_ = 0;
    Graphic* target_ = nullptr;
    bool pressed_ = false;
    bool hovered_ = false;
    bool scaled_ = false;
    Vec2 baseScale_{1, 1};
    Color currentTint_ = Color::White();
};

}  // namespace engine
