#pragma once
#include <cstdint>

#include "engine/time/DateTime.h"

namespace engine {
class Clock;
}

namespace tessaline {

class UseProfile;

// Date arithmetic over the device's local date-times.
class TimeManager {
  public:
    // Whole seconds between two moments, fractions dropped, whatever their order.
    static int64_t CaculateTime(engine::DateTime oldTime, engine::DateTime newTime);
    // 00:00:00 of the calendar date of time, with no time-zone marking.
    static engine::DateTime ParseTimeStartDay(engine::DateTime time);
    // The duel scene's day check: when the calendar date differs from the profile's last day
    // online (in either direction), store now as the last day. True when it stored.
    static bool CheckNewDay(UseProfile& profile, const engine::Clock& clock);
};

}  // namespace tessaline
