#pragma once

namespace tessaline {

// The native-ad gate: told once the direct network SDK is ready, so queued requests may run.
class NativeAdsHook {
  public:
    virtual ~NativeAdsHook() = default;
    virtual void OnInitAdmobDone() = 0;
};

}  // namespace tessaline
