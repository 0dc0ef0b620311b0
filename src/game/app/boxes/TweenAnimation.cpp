/*
 * Captures the target scale once in Awake, because each OnEnable overwrites the node's scale with
 * the starting one. A running tween is killed first, so a quick hide and show doesn't leave two
 * competing.
 */
#include "game/app/boxes/TweenAnimation.h"

#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace tessaline {

void TweenAnimation::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    from = ctx.Vector2(props, "from", from);
    duration = ctx.Float(props, "duration", duration);
    unscaled = ctx.Bool(props, "unscaled", unscaled);
}

void TweenAnimation::Awake() {
    to_ = node()->localScale;
}

void TweenAnimation::OnEnable() {
    ++plays;
    engine::TweenManager::Get().Kill(node());
    node()->localScale = from;
    engine::DOScale(node(), to_, duration).SetEase(ease).SetUpdate(unscaled);
}

}  // namespace tessaline
