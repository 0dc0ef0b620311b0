#pragma once
#include <functional>
#include <string>

namespace tessaline {

// What the app root needs of the ad manager: its start after consent and the click-paced
// interstitial. The ad manager implements it; without one the root starts no ads and runs
// every close action at once.
class IAdsManager {
  public:
    virtual ~IAdsManager() = default;
    virtual void Init() = 0;
    // The show-by-time request: a click placement named eventLogShow, never immediate; the
    // close action runs exactly once.
    virtual void ShowInterByTime(const std::string& eventLogShow, std::function<void()> actiontClose,
                                 bool isInGame) = 0;
};

}  // namespace tessaline
