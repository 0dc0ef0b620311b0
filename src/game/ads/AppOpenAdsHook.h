#pragma once
#include <functional>

namespace tessaline {

// What the ad manager asks of the app-open ad holder: a load (with an action after a successful
// one) and a show when the rules allow.
class AppOpenAdsHook {
  public:
    virtual ~AppOpenAdsHook() = default;
    virtual void LoadAd(std::function<void()> actionLoadDone) = 0;
    virtual void ShowAdIfAvailable() = 0;
};

}  // namespace tessaline
