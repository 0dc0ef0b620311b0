/*
 * Draws one sprite centred on its node. LocalBounds gives the quad in node units, Draw multiplies
 * it by the transform's axis scale to ask SpriteCache for an image of the right pixel size, and a
 * sprite that cannot be loaded becomes a magenta outline.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/layout/Layout.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"
#include "engine/tween/Tween.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
    TweenManager::Get().Kill(this);
}

void SpriteRenderer::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    sprite = ctx.String(props, "sprite", sprite);
    color = ctx.ColorValue(props, "color", color);
    flipX = ctx.Bool(props, "flipX", flipX);
    flipY = ctx.Bool(props, "flipY", flipY);
}

Rect SpriteRenderer::LocalBounds() const {
    Vec2 n = sprite.empty() ? Vec2{} : SpriteCache::Get().NativeSize(sprite);
    // A 200 by 100 pixel sprite is 2 by 1 units; without a size, 1 by 1 leaves room for the
    // placeholder.
    Vec2 size = (n.x > 0 && n.y > 0) ? n / kPixelsPerUnit : Vec2{1, 1};
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void SpriteRenderer::Draw(DrawContext& dc, const DrawItem& item) {
    if (sprite.empty()) return;
    Rect q = LocalBounds();
    const Affine& m = item.toScreen;
    Vec2 scale = DrawContext::AxisScale(m);
    SpriteTexture st = SpriteCache::Get().Acquire(dc, sprite, q.w * scale.x, q.h * scale.y);
    if (!st.ok) {
        dc.DrawOutline(q, m, {1, 0, 1, 1}, 3, true);
        return;
    }
    Color c{color.r, color.g, color.b, color.a * item.alpha};
    // Flipping happens here, so mirrored and plain sprites share one cached image.
    dc.DrawTexture(st.image, nullptr, q, m, c, flipX, flipY);
}

}  // namespace engine
