#pragma once
#include <functional>

namespace services {

// The social SDK: initialisation and the app-activation report.
class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs on the main thread when initialisation has ended, successfully or not.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace services
