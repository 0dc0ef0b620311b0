/*
 * Mirrors the AdScreen state in engine nodes: a full-screen panel with countdown and close button,
 * and a banner strip. The frame hook runs Sync, which builds the tree the first time there is
 * something to show and refreshes it every frame after that. State flows from AdScreen into labels
 * and active flags; the only way back is the close button, which calls RequestClose. Nothing
 * appears until InstallHook has run. Destroying the node clears instance_, so a later ad builds a
 * new tree.
 */
#include "services/ads/AdOverlay.h"

#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/time/GameTime.h"
#include "engine/ui/Button.h"
#include "services/ads/AdScreen.h"

namespace services {

AdOverlay* AdOverlay::instance_ = nullptr;

namespace {

engine::Node* Rect(engine::Node* parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                   engine::Vec2 size) {
    engine::Node* n = parent->CreateChild(name);
    n->hasRect = true;
    n->anchorMin = n->anchorMax = anchor;
    n->sizeDelta = size;
    n->SetAnchoredPosition(pos);
    return n;
}

engine::Label* Text(engine::Node* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                    float fontSize) {
    auto* label = Rect(parent, name, {0.5f, 0.5f}, pos, size)->AddComponent<engine::Label>();
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::White();
    return label;
}

// Rounds up, so 4.2 s left reads 5 and 0 is reached only when the time is over. Taking off 1e-9
// keeps floating-point noise from turning 3.0000000001 into 4; a moment already past is clamped
// and gives 0.
int SecondsLeft(double until) {
    return static_cast<int>(std::ceil(std::max(0.0, until - engine::Time().realtimeSinceStartup) - 1e-9));
}

}  // namespace

void AdOverlay::InstallHook() {
    // Without this flag a second call would add another hook and run Sync twice a frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::Engine::Get().AddFrameHook(engine::FramePhase::PostLate, [] { Sync(); });
}

void AdOverlay::Sync() {
    auto& screen = AdScreen::Get();
    // Skips only while no tree exists. An existing one must still be refreshed when nothing is
    // showing, because Refresh is what hides an ad that has ended.
    if (!instance_ && !screen.Current() && screen.VisibleBanner() == "none") return;
    if (!instance_) Create();
    if (instance_) instance_->Refresh();
}

AdOverlay* AdOverlay::Create() {
    engine::Node* node = engine::Engine::Get().PersistentRoot()->CreateChild("AdOverlay");
    node->hasRect = true;
    auto* canvas = node->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* overlay = node->AddComponent<AdOverlay>();
    overlay->Build();
    // Published after Build, since Refresh uses the child nodes without null checks.
    instance_ = overlay;
    return overlay;
}

void AdOverlay::Build() {
    engine::Node* root = node();
    fullScreen_ = root->CreateChild("adFullScreen");
    fullScreen_->hasRect = true;
    fullScreen_->SetStretch();
    auto* backdrop = fullScreen_->AddComponent<engine::Image>();
    backdrop->color = {0.06f, 0.05f, 0.1f, 0.97f};  // takes the taps meant for the game underneath
    title_ = Text(fullScreen_, "adTitle", {0, 360}, {1000, 120}, 84);
    placement_ = Text(fullScreen_, "adPlacement", {0, 230}, {1000, 80}, 44);
    placement_->color = {0.8f, 0.78f, 0.9f, 1};
    countdown_ = Text(fullScreen_, "adCountdown", {0, 0}, {1000, 120}, 64);
    close_ = Rect(fullScreen_, "adClose", {1, 1}, {-190, -110}, {340, 120});
    auto* closeImage = close_->AddComponent<engine::Image>();
    closeImage->color = {1, 1, 1, 0.18f};
    auto* button = close_->AddComponent<engine::Button>();
    // Only asks for a close: the handler given to BeginFullScreen decides whether the ad really
    // ends, and the panel disappears on a later Refresh.
    button->onClick.AddListener([] { AdScreen::Get().RequestClose(); });
    closeLabel_ = Text(close_, "adCloseText", {0, 0}, {340, 120}, 44);

    banner_ = root->CreateChild("adBanner");
    banner_->hasRect = true;
    banner_->anchorMin = {0, 0};
    banner_->anchorMax = {1, 0};
    banner_->pivot = {0.5f, 0};
    banner_->sizeDelta = {0, 170};
    bannerImage_ = banner_->AddComponent<engine::Image>();
    bannerLabel_ = Text(banner_, "adBannerText", {0, 0}, {1000, 100}, 44);
    bannerLabel_->color = engine::Color::Black();
}

void AdOverlay::Refresh() {
    auto current = AdScreen::Get().Current();
    fullScreen_->SetActive(current.has_value());
    if (current) {
        const bool rewarded = current->format == AdFormat::Rewarded;
        title_->SetText(rewarded                               ? "Rewarded video"
                        : current->format == AdFormat::AppOpen ? "Welcome back: an ad"
                                                               : "Advertisement");
        placement_->SetText(current->placement);
        const int left = SecondsLeft(current->closableAt);
        if (rewarded) {
            // The texts follow the rewarded flag, not the clock, so "Reward earned" appears only
            // once MarkRewardPaid has cleared it, even if the count already reads 0.
            countdown_->SetText(current->rewarded ? "Reward in " + std::to_string(left) : "Reward earned");
            close_->SetActive(true);
            closeLabel_->SetText(current->rewarded ? "Skip (no reward)" : "Close");
        } else {
            countdown_->SetText(left > 0 ? "Close in " + std::to_string(left) : "");
            // An interstitial's button stays hidden until the count is 0, in line with
            // MediationSimulator::PlayerClose, which ignores earlier closes.
            close_->SetActive(left <= 0);
            closeLabel_->SetText("Close");
        }
    }
    const std::string banner = AdScreen::Get().VisibleBanner();
    banner_->SetActive(banner != "none");
    if (banner == "standard") {
        bannerImage_->color = {0.93f, 0.93f, 0.88f, 1};
        bannerLabel_->SetText("Banner ad");
    } else if (banner == "adaptive") {
        bannerImage_->color = {0.85f, 0.92f, 1, 1};
        bannerLabel_->SetText("Adaptive banner ad");
    } else if (banner == "collapsible") {
        bannerImage_->color = {1, 0.9f, 0.8f, 1};
        bannerLabel_->SetText("Collapsible banner ad");
    } else {
        // Reached for "several" and for the words of other formats, which are shown as they are;
        // for "none" the strip is already inactive.
        bannerLabel_->SetText(banner);
    }
}

void AdOverlay::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace services
