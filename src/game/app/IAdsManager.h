#pragma once
#include <functional>

namespace tessaline {

// What the app root needs of the ad manager: its start after consent and the click-paced
// interstitial. The ad manager implements it; without one the root starts no ads and runs
// every close action at once.
class IAdsManager {
  public:
    virtual ~IAdsManager() = default;
    virtual void Init() = 0;
    virtual bool ShowInterstitialClick(bool isShowImmediatly, std::function<void()> actionWatchLog,
                                       std::function<void()> actionIniterClose,
                                       std::function<void()> actionIniterShow, int level, bool isInGame,
                                       bool isKey) = 0;
};

}  // namespace tessaline
