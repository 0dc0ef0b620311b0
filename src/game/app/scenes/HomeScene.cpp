/*
 * Keeps the play button's layout path from Deserialize and resolves it into playPVEBtn in Bind; an
 * empty path leaves the pointer null.
 */
#include "game/app/scenes/HomeScene.h"

#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"

namespace tessaline {

void HomeScene::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    playPath_ = ctx.String(props, "playPVEBtn");
}

void HomeScene::Bind(engine::LayoutContext& ctx) {
    if (!playPath_.empty()) playPVEBtn = ctx.Require<engine::Button>(playPath_);
}

}  // namespace tessaline
