#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class DrawContext;
struct DrawItem;

// Base of what a canvas draws (Image, Label): a colour and whether taps hit it.
class Graphic : public Behaviour {
  public:
    Graphic() = default;
    ~Graphic() override;

    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into the colour by button and toggle transitions, so a game's own colour
    // changes are never overwritten by a press highlight.
    Color tint = Color::White();
    float fadeAlpha = 1;  // a toggle fades its check mark with this

    const char* TypeName() const override { return "Graphic"; }
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;

    virtual void Draw(DrawContext& dc, const DrawItem& item) = 0;
    // Whether a point in the node's local units hits this graphic (its rectangle by default).
    virtual bool HitLocal(Vec2 local) const;
    // Colour to draw with under canvas groups whose alpha multiplies to groupAlpha.
    Color DrawColor(float groupAlpha) const;
};

}  // namespace engine
