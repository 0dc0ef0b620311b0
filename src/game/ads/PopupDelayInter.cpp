/*
 * Holds back an action for a short wait while a notice is on screen, then runs it. Show stores the
 * action and raises isCoolDownShowAds; Update counts game time and fires the action, and OnDisable
 * fires it early if the popup is hidden first. That flag decides who may fire: whichever path gets
 * there first lowers it, so the other does nothing.
 */
#include "game/ads/PopupDelayInter.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/time/GameTime.h"

namespace tessaline {

PopupDelayInter* PopupDelayInter::instance_ = nullptr;

PopupDelayInter& PopupDelayInter::Setup() {
    if (instance_) return *instance_;
    if (engine::Assets::Get().Exists(kTemplate, ".json"))
        instance_ = CreateFromTemplate<PopupDelayInter>(kTemplate);  // logs what is wrong with it
    else
        engine::LogWarning("{}: no such template in {}; the ad break shows a plain notice", kTemplate,
                           engine::Assets::Get().ContentDir());
    // Also reached when the template exists but could not be turned into a popup, so the reference
    // returned below always has an object behind it.
    if (!instance_) instance_ = CreatePlain();
    return *instance_;
}

// Without its template the ad break is a dark screen saying an ad follows.
PopupDelayInter* PopupDelayInter::CreatePlain() {
    engine::Node* node = engine::Engine::Get().SceneRoot()->CreateChild("PopupDelayInter");
    // Kept inactive while it is put together, so the notice does not appear before Show.
    node->SetActive(false);
    node->hasRect = true;
    node->AddComponent<engine::Canvas>();
    engine::Node* panel = node->CreateChild("mainPanel");
    panel->hasRect = true;
    panel->SetStretch();
    panel->AddComponent<engine::Image>()->color = {0, 0, 0, 0.85f};
    engine::Node* text = panel->CreateChild("txtAdBreak");
    text->hasRect = true;
    text->sizeDelta = {900, 200};
    auto* label = text->AddComponent<engine::Label>();
    label->text = "Ad break";
    label->fontSize = 72;
    label->alignment = engine::TextAnchor::MiddleCenter;
    auto* popup = node->AddComponent<PopupDelayInter>();
    popup->mainPanel = panel;
    return popup;
}

void PopupDelayInter::Show(std::function<void()> action) {
    actionShowAds = std::move(action);
    timer = 0;
    isCoolDownShowAds = true;
    BaseBox::Show();
}

void PopupDelayInter::Update() {
    if (!isCoolDownShowAds) return;
    timer += engine::Time().deltaTime;
    // With frames of 0.25 s the timer reads 0.25, 0.5, then 0.75, so the action runs on the third
    // frame.
    if (timer < kWaitSeconds) return;
    // Lowered before Close: if closing disables the node, OnDisable sees false and does not run
    // the action a second time.
    isCoolDownShowAds = false;
    // Taken out of the member before it is called, so an action that calls Show again can store a
    // new one without it being wiped afterwards.
    auto action = std::move(actionShowAds);
    actionShowAds = nullptr;
    Close();
    if (action) action();
}

void PopupDelayInter::OnDisable() {
    BaseBox::OnDisable();
    // Hidden by something else during the wait (a scene change): the ad still follows, so its
    // caller is not left waiting.
    if (!isCoolDownShowAds) return;
    isCoolDownShowAds = false;
    auto action = std::move(actionShowAds);
    actionShowAds = nullptr;
    if (action) action();
}

void PopupDelayInter::OnDestroy() {
    BaseBox::OnDestroy();
    // Clears the pointer only if it is this object's, so the next Setup builds a new popup instead
    // of returning a destroyed one.
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace tessaline
