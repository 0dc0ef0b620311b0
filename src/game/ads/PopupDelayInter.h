#pragma once
#include <functional>

#include "engine/scene/Behaviour.h"

namespace tessaline {

// The ad-break notice shown for 0.6 seconds of game time before an in-game interstitial. One
// instance, created from "UI/PopupDelayInter" on first use and kept under the persistent root so a
// pending show survives a scene change.
class PopupDelayInter : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "PopupDelayInter"; }

    std::function<void()> actionShowAds;
    bool isCoolDownShowAds = false;
    float timer = 0;
    static constexpr float kWaitSeconds = 0.6f;

    static PopupDelayInter& Setup();
    static PopupDelayInter* Current() { return instance_; }

    void Show(std::function<void()> action);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Finish();
    static PopupDelayInter* instance_;
};

}  // namespace tessaline
