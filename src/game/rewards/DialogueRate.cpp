/*
 * Runs a star-rating box that is built once from a template and reused while its node lives.
 * Deserialize collects paths, Bind turns them into widgets and star listeners, and Setup adds the
 * confirm and close listeners. A star click records the count that RateAction later branches on.
 * Both the confirmed and the dismissed path end in CloseAction, which stores that the player has
 * been asked.
 */
#include "game/rewards/DialogueRate.h"

#include "engine/layout/Layout.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/app/AppLinks.h"
#include "game/app/GameController.h"
#include "game/app/audio/MusicManager.h"
#include "game/rewards/MoneyEffectController.h"

namespace tessaline {

namespace {
void ButtonSound() {
    if (GameController::Instance && GameController::Instance->musicManager) {
        MusicManager* m = GameController::Instance->musicManager;
        m->PlaySingle(m->soundButton, MusicManager::SourceAudio::UI);
    }
}
}  // namespace

void DialogueRate::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    BaseBox::Deserialize(props, ctx);
    closePath_ = ctx.String(props, "btnClose");
    confirmPath_ = ctx.String(props, "btnConfirm");
    // Filled with exactly two entries, empty then filled, because ClickStar indexes [0] and [1]
    // without a size check.
    lstSprStar = {ctx.String(props, "emptyStar"), ctx.String(props, "filledStar")};
    if (auto it = props.find("stars"); it != props.end() && it->is_array())
        for (auto& s : *it)
            if (s.is_string()) starPaths_.push_back(s.get<std::string>());
    if (starPaths_.size() != 5) ctx.Error("stars", "expected the paths of the five star buttons");
}

void DialogueRate::Bind(engine::LayoutContext& ctx) {
    BaseBox::Bind(ctx);
    if (!closePath_.empty()) btnClose = ctx.Require<engine::Button>(closePath_, node());
    if (!confirmPath_.empty()) btnConfirm = ctx.Require<engine::Button>(confirmPath_, node());
    for (size_t i = 0; i < starPaths_.size(); ++i) {
        auto* button = ctx.Require<engine::Button>(starPaths_[i], node());
        // The button and the image are looked up on the same node. Both pointers are stored even
        // when null, so position i in each list still belongs to star i + 1.
        auto* image = ctx.Require<engine::Image>(starPaths_[i], node());
        lstBtnStar.push_back(button);
        lstImgStar.push_back(image);
        int index = static_cast<int>(i) + 1;
        if (button) button->onClick.AddListener([this, index] { ClickStar(index); });
    }
}

DialogueRate* DialogueRate::Setup() {
    // Listeners are added only on creation; adding them on each call would make one click run
    // RateAction several times.
    if (!instance) {
        instance = CreateFromTemplate<DialogueRate>(kTemplate);
        if (!instance) return nullptr;
        DialogueRate* box = instance;
        if (box->btnConfirm) box->btnConfirm->onClick.AddListener([box] { box->RateAction(); });
        if (box->btnClose) box->btnClose->onClick.AddListener([box] { box->CloseAction(); });
    }
    instance->node()->SetActive(true);
    return instance;
}

void DialogueRate::OnDestroy() {
    BaseBox::OnDestroy();
    // Clears the shared pointer so that the next Setup builds a new box instead of using a
    // destroyed one.
    if (instance == this) instance = nullptr;
}

void DialogueRate::ClickStar(int index) {
    countStar = index;
    // All stars are emptied first, so going from 5 to 3 also clears the last two. ClickStar(3)
    // then fills images 0, 1 and 2.
    for (auto* image : lstImgStar)
        if (image) image->sprite = lstSprStar[0];
    for (int i = 0; i < index && i < static_cast<int>(lstImgStar.size()); ++i)
        if (lstImgStar[static_cast<size_t>(i)]) lstImgStar[static_cast<size_t>(i)]->sprite = lstSprStar[1];
}

void DialogueRate::FloatAtConfirm(const std::string& text, engine::Color color, bool shortRise) {
    GameController* root = GameController::Instance;
    if (!root || !root->moneyEffectController) return;
    // The text rises from the confirm button, or from the box itself when there is no such button.
    engine::Vec3 at = MoneyEffectController::WorldPointOf(btnConfirm ? btnConfirm->node() : node());
    root->moneyEffectController->SpawnEffectText_FlyUp(at, text, color, shortRise);
}

void DialogueRate::RateAction() {
    ButtonSound();
    // No star chosen yet: the hint floats up, the box stays open and the profile is left
    // unchanged.
    if (countStar == 0) {
        FloatAtConfirm("Please choose the star", {1, 0, 0, 1}, false);
        return;
    }
    if (countStar == 5) {
        if (GameController::Instance) GameController::Instance->useProfile->SetCanShowRate(false);
        AppLinks::Open(AppLinks::storeLink);  // a refused address changes nothing here
        CloseAction();
        return;
    }
    // The thanks are spawned before closing, while the confirm button that gives their position is
    // still on show.
    ShowTextThankRate();
    CloseAction();
}

void DialogueRate::ShowTextThankRate() {
    FloatAtConfirm("Thank you for the review!", {0, 1, 0, 1}, true);
}

void DialogueRate::CloseAction() {
    if (GameController::Instance) GameController::Instance->useProfile->SetCanShowRate(false);
    ButtonSound();
    Close();
}

}  // namespace tessaline
