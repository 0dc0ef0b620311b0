#include "game/app/TimeManager.h"

#include "engine/time/Clock.h"
#include "game/app/UseProfile.h"

namespace tessaline {

int64_t TimeManager::CaculateTime(engine::DateTime oldTime, engine::DateTime newTime) {
    // Truncating the tick difference towards zero is the same as summing its truncated days,
    // hours, minutes and seconds, all of one sign.
    int64_t seconds = (newTime.ticks - oldTime.ticks) / engine::DateTime::TicksPerSecond;
    return seconds < 0 ? -seconds : seconds;
}

engine::DateTime TimeManager::ParseTimeStartDay(engine::DateTime time) {
    engine::DateTime day = time.Date();
    day.kind = engine::DateTimeKind::Unspecified;
    return day;
}

bool TimeManager::CheckNewDay(UseProfile& profile, const engine::Clock& clock) {
    engine::DateTime last = profile.LastTimeOnline();
    engine::DateTime now = clock.Now();
    if (CaculateTime(ParseTimeStartDay(last), ParseTimeStartDay(now)) <= 86399) return false;
    profile.SetLastTimeOnline(now);
    return true;
}

}  // namespace tessaline
