/*
 * Takes the home button's path from the layout, then resolves it in Bind and makes its click load
 * the Home scene; with an empty path nothing is bound.
 */
#include "game/app/scenes/GameScene.h"

#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "game/app/GameController.h"

namespace tessaline {

void GameScene::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    homePath_ = ctx.String(props, "btnHome");
}

void GameScene::Bind(engine::LayoutContext& ctx) {
    if (homePath_.empty()) return;
    btnHome = ctx.Require<engine::Button>(homePath_);
    if (btnHome)
        btnHome->onClick.AddListener([] {
            if (GameController::Instance) GameController::Instance->LoadScene("Home");
        });
}

}  // namespace tessaline
