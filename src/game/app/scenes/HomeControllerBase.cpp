/*
 * Resolves the home screen from its layout path and, in Start, makes its play button load the
 * GamePlay scene.
 */
#include "game/app/scenes/HomeControllerBase.h"

#include "engine/ui/Button.h"
#include "game/app/GameController.h"
#include "game/app/scenes/HomeScene.h"

namespace tessaline {

void HomeControllerBase::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    Singleton::Deserialize(props, ctx);
    homeScenePath_ = ctx.String(props, "homeScene");
}

void HomeControllerBase::Bind(engine::LayoutContext& ctx) {
    if (!homeScenePath_.empty()) homeScene = ctx.Require<HomeScene>(homeScenePath_);
}

void HomeControllerBase::Start() {
    // playPVEBtn is filled by HomeScene's own Bind, so that must have run before this; otherwise
    // no listener is added.
    if (!homeScene || !homeScene->playPVEBtn) return;
    homeScene->playPVEBtn->onClick.AddListener([] {
        if (GameController::Instance) GameController::Instance->LoadScene("GamePlay");
    });
}

}  // namespace tessaline
