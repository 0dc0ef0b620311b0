/*
 * Loads the GamePlay scene while two routines, both begun in Start, keep the screen moving: one
 * fills the bar from the load's progress, the other changes the label. Either widget may be
 * absent, and the load still runs.
 */
#include "game/app/scenes/StartLoading.h"

#include "engine/layout/Layout.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/GameTime.h"

namespace tessaline {

void StartLoading::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    txtPath_ = ctx.String(props, "txtLoading");
    barPath_ = ctx.String(props, "progressBar");
}

void StartLoading::Bind(engine::LayoutContext& ctx) {
    if (!txtPath_.empty()) txtLoading = ctx.Require<engine::Label>(txtPath_);
    if (!barPath_.empty()) progressBar = ctx.Require<engine::Image>(barPath_);
}

void StartLoading::Start() {
    engine::Time().targetFrameRate = 60;
    if (progressBar) progressBar->fillAmount = 0;
    StartRoutine(LoadGamePlay());
    StartRoutine(CycleText());
}

engine::Routine StartLoading::LoadGamePlay() {
    auto op = engine::SceneManager::Get().LoadSceneAsync("GamePlay");
    while (!op->isDone) {
        // Progress 0.9 already means a full bar: 0.45 gives 0.5, and anything above 0.9 is clamped
        // to 1.
        if (progressBar) progressBar->fillAmount = engine::Clamp01(op->progress / 0.9f);
        co_await engine::NextFrame();
    }
}

engine::Routine StartLoading::CycleText() {
    static const char* const kTexts[] = {"LOADING .", "LOADING ..", "LOADING ..."};
    // Has no end condition: i runs 0, 1, 2, 0 for as long as the routine is resumed.
    for (int i = 0;; i = (i + 1) % 3) {
        if (txtLoading) txtLoading->text = kTexts[i];
        co_await engine::WaitForSeconds(1.0f);
    }
}

}  // namespace tessaline
