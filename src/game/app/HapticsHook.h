#pragma once

namespace tessaline {

// What the profile's vibration switch changes in the haptics service.
class HapticsHook {
  public:
    virtual ~HapticsHook() = default;
    virtual void SetHapticsEnabled(bool enabled) = 0;
};

}  // namespace tessaline
