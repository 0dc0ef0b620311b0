#pragma once
#include <functional>

#include "game/app/boxes/BaseBox.h"

namespace tessaline {

// The ad-break notice shown for 0.6 seconds of game time before an in-game interstitial: a popup
// of the popup stack, created once from "UI/PopupDelayInter" (a plain full-screen notice when the
// template is missing) and reused.
class PopupDelayInter : public BaseBox {
  public:
    const char* TypeName() const override { return "PopupDelayInter"; }

    std::function<void()> actionShowAds;
    bool isCoolDownShowAds = false;
    float timer = 0;
    static constexpr float kWaitSeconds = 0.6f;
    static constexpr const char* kTemplate = "UI/PopupDelayInter";

    static PopupDelayInter& Setup();
    static PopupDelayInter* Current() { return instance_; }

    void Show(std::function<void()> action);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static PopupDelayInter* CreatePlain();
    static PopupDelayInter* instance_;
};

}  // namespace tessaline
