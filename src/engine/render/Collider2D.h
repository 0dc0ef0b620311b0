#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class ColliderShape { Box, Circle };

// A tap target (and trigger zone) on a world object, in its node's local units.
// Box size (0, 0) takes the size of the node's SpriteRenderer (1 x 1 without one).
class Collider2D : public Behaviour {
  public:
    ColliderShape shape = ColliderShape::Box;
    Vec2 size{0, 0};
    float radius = 0.5f;
    Vec2 offset{0, 0};
    bool isTrigger = false;
    std::string tag;

    const char* TypeName() const override { return "Collider2D"; }
    void Deserialize(const nlohmann::json& props, LayoutContext& ctx) override;

    Vec2 BoxSize() const;
    Vec2 WorldCenter() const;
    bool OverlapPoint(Vec2 world) const;
    // Whether two colliders overlap (boxes and circles, as their world-space bounds for boxes).
    bool Overlaps(const Collider2D& other) const;
    Rect WorldBounds() const;
};

}  // namespace engine
