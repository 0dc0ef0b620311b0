/*
 * Tests tap points against a box or circle and checks pairs of colliders for overlap. Point tests
 * bring the point into the node's local space, while pair tests work in world space, using true
 * circles only when both shapes are circles and axis-aligned bounds otherwise.
 */
#include "engine/render/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/Layout.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace engine {

void Collider2D::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    std::string s = ctx.String(props, "shape", "box");
    if (s == "box") {
        shape = ColliderShape::Box;
    } else if (s == "circle") {
        shape = ColliderShape::Circle;
    } else {
        ctx.Error("shape", "expected \"box\" or \"circle\", found \"" + s + "\"");
    }
    size = ctx.Vector2(props, "size", size);
    radius = ctx.Float(props, "radius", radius);
    offset = ctx.Vector2(props, "offset", offset);
    isTrigger = ctx.Bool(props, "isTrigger", isTrigger);
    tag = ctx.String(props, "tag", tag);
}

Vec2 Collider2D::BoxSize() const {
    // Both sides must be positive for the explicit size to count: (3, 0) falls through to the
    // sprite's bounds just as (0, 0) does.
    if (size.x > 0 && size.y > 0) return size;
    if (auto* sr = node() ? node()->GetComponent<SpriteRenderer>() : nullptr) {
        Rect b = sr->LocalBounds();
        return {b.w, b.h};
    }
    return {1, 1};
}

Vec2 Collider2D::WorldCenter() const {
    return node()->TransformPoint(offset);
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    if (!node()) return false;
    // Undoing the node's transform first lets rotated and scaled shapes be tested as plain ones
    // centred on the origin. Points exactly on the edge count as inside.
    Vec2 p = node()->InverseTransformPoint(world) - offset;
    if (shape == ColliderShape::Circle) return p.x * p.x + p.y * p.y <= radius * radius;
    Vec2 s = BoxSize();
    return std::fabs(p.x) <= s.x * 0.5f && std::fabs(p.y) <= s.y * 0.5f;
}

Rect Collider2D::WorldBounds() const {
    Vec2 half = shape == ColliderShape::Circle ? Vec2{radius, radius} : BoxSize() * 0.5f;
    Affine m = node()->WorldMatrix();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are needed because rotation can make any of them the extreme. A 1 x 1 box
    // turned 45 degrees gets bounds about 1.41 wide and high.
    for (Vec2 c :
         {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
        Vec2 p = m.Apply(offset + c);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Collider2D::Overlaps(const Collider2D& o) const {
    if (shape == ColliderShape::Circle && o.shape == ColliderShape::Circle) {
        Vec2 d = WorldCenter() - o.WorldCenter();
        // Under uneven scale the larger axis sets the world radius: 0.5 at scale (2, 3) becomes
        // 1.5.
        float ra = radius * std::max(std::fabs(node()->LossyScale().x), std::fabs(node()->LossyScale().y));
        float rb =
            o.radius * std::max(std::fabs(o.node()->LossyScale().x), std::fabs(o.node()->LossyScale().y));
        return d.x * d.x + d.y * d.y <= (ra + rb) * (ra + rb);
    }
    // A pair with at least one box compares bounds, and rectangles that merely touch count as
    // overlapping.
    Rect a = WorldBounds(), b = o.WorldBounds();
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace engine
