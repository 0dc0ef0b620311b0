#pragma once
#include "game/app/HapticsHook.h"

namespace tessaline {

// Stand-in of the haptics library: selection and success taps, switched on or off by the
// profile's vibration switch. Without a vibration motor it counts what it would have played.
class Haptics : public HapticsHook {
  public:
    void SetHapticsEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    void Selection() {
        if (enabled_) ++selections_;
    }
    void Success() {
        if (enabled_) ++successes_;
    }
    int Selections() const { return selections_; }
    int Successes() const { return successes_; }

  private:
    bool enabled_ = true;
    int selections_ = 0;
    int successes_ = 0;
};

}  // namespace tessaline
