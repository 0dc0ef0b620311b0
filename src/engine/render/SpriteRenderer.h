#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class DrawContext;
struct DrawItem;

// A sprite in world space, centred on its node: the sprite's pixels / 100 world units, times the
// node's scale. Sorted by the node's sorting layer and order in layer.
class SpriteRenderer : public Behaviour {
  public:
    ~SpriteRenderer() override;

    static constexpr float kPixelsPerUnit = 100;

    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    const char* TypeName() const override { return "SpriteRenderer"; }
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;
    void Draw(DrawContext& dc, const DrawItem& item);

    // The sprite's rectangle in the node's local units (centred; 1 x 1 when the sprite is missing).
    Rect LocalBounds() const;
};

}  // namespace engine
