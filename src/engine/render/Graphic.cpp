#include "engine/render/Graphic.h"

#include "engine/layout/Layout.h"
#include "engine/tween/Tween.h"

namespace engine {

Graphic::~Graphic() {
    // Colour and fade tweens hold this component; they must not outlive it.
    TweenManager::Get().Kill(this);
}

void Graphic::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    color = ctx.ColorValue(props, "color", color);
    raycastTarget = ctx.Bool(props, "raycastTarget", raycastTarget);
}

bool Graphic::HitLocal(Vec2 local) const {
    return node() && node()->LocalRect().Contains(local);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * fadeAlpha * groupAlpha};
}

}  // namespace engine
