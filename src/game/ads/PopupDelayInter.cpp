#include "game/ads/PopupDelayInter.h"

#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/time/GameTime.h"

namespace tessaline {

PopupDelayInter* PopupDelayInter::instance_ = nullptr;

PopupDelayInter& PopupDelayInter::Setup() {
    if (instance_) return *instance_;
    auto built = engine::Layout::Instantiate("UI/PopupDelayInter");
    std::unique_ptr<engine::Node> root = std::move(built.root);
    if (!built.errors.empty() || !root)
        engine::LogWarning("{}; the ad break shows a plain notice",
                           built.errors.empty() ? "UI/PopupDelayInter: not built" : built.ErrorText());
    if (!root) root = std::make_unique<engine::Node>("PopupDelayInter");
    root->SetActive(false);
    engine::Node* node = engine::Engine::Get().PersistentRoot()->AddChild(std::move(root));
    auto* popup = node->GetComponent<PopupDelayInter>();
    if (!popup) popup = node->AddComponent<PopupDelayInter>();
    instance_ = popup;
    return *popup;
}

void PopupDelayInter::Show(std::function<void()> action) {
    actionShowAds = std::move(action);
    timer = 0;
    isCoolDownShowAds = true;
    node()->SetActive(true);
}

void PopupDelayInter::Update() {
    if (!isCoolDownShowAds) return;
    timer += engine::Time().deltaTime;
    if (timer >= kWaitSeconds) Finish();
}

void PopupDelayInter::Finish() {
    isCoolDownShowAds = false;
    auto action = std::move(actionShowAds);
    actionShowAds = nullptr;
    node()->SetActive(false);
    if (action) action();
}

void PopupDelayInter::OnDisable() {
    // Hidden by someone else during the wait: the ad still follows, so its caller is not left waiting.
    if (!isCoolDownShowAds) return;
    isCoolDownShowAds = false;
    auto action = std::move(actionShowAds);
    actionShowAds = nullptr;
    if (action) action();
}

void PopupDelayInter::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace tessaline
