#include "engine/time/Clock.h"

#include <time.h>

#include <mutex>
#include <vector>

namespace engine {

namespace {

// 1970-01-01 00:00:00 in ticks since 0001-01-01.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;

int64_t OffsetAtUnixSeconds(time_t t) {
    struct tm local {};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace

int64_t Clock::UtcOffsetSecondsAtUtc(DateTime utc) const {
    // Guess with the UTC moment read as local, then correct once: exact except within the hour
    // a daylight-saving change moves.
    const int64_t guess = UtcOffsetSeconds(DateTime{utc.ticks, DateTimeKind::Local});
    return UtcOffsetSeconds(utc.AddSeconds(static_cast<double>(guess)));
}

DateTime SystemClock::Now() const {
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm local {};
    if (!localtime_r(&ts.tv_sec, &local)) return DateTime{UnixEpochTicks, DateTimeKind::Local};
    // Leap seconds (tm_sec 60) fold onto :59.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    DateTime now = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                       local.tm_min, second, DateTimeKind::Local);
    now.ticks += ts.tv_nsec / 100;
    return now;
}

int64_t SystemClock::UtcOffsetSeconds(DateTime local) const {
    int y, mo, d, h, mi, s;
    local.ToCivil(y, mo, d, h, mi, s);
    struct tm fields {};
    fields.tm_year = y - 1900;
    fields.tm_mon = mo - 1;
    fields.tm_mday = d;
    fields.tm_hour = h;
    fields.tm_min = mi;
    fields.tm_sec = s;
    fields.tm_isdst = -1;  // let the zone rules decide
    fields.tm_wday = -1;   // left untouched by a failing mktime
    // mktime fills tm_gmtoff for the moment it resolves to; -1 is also a valid moment, so the
    // untouched weekday is what tells a failure.
    const time_t t = mktime(&fields);
    if (t == static_cast<time_t>(-1) && fields.tm_wday == -1) return OffsetAtUnixSeconds(time(nullptr));
    return fields.tm_gmtoff;
}

int64_t SystemClock::UtcOffsetSecondsAtUtc(DateTime utc) const {
    const int64_t sinceEpoch = utc.ticks - UnixEpochTicks;
    int64_t seconds = sinceEpoch / DateTime::TicksPerSecond;
    if (sinceEpoch % DateTime::TicksPerSecond < 0) --seconds;  // floor, not truncation
    return OffsetAtUnixSeconds(static_cast<time_t>(seconds));
}

SimulatedClock::SimulatedClock(DateTime start, int64_t utcOffsetSeconds)
    : now_(start), utcOffset_(utcOffsetSeconds) {
    now_.kind = DateTimeKind::Local;
}

namespace {

std::mutex clockMutex;
std::shared_ptr<Clock> currentClock;
// Replaced clocks are kept so a reference handed out by DeviceClock() never dangles.
std::vector<std::shared_ptr<Clock>> retiredClocks;

}  // namespace

Clock& DeviceClock() {
    std::lock_guard lock(clockMutex);
    if (!currentClock) currentClock = std::make_shared<SystemClock>();
    return *currentClock;
}

void SetDeviceClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(clockMutex);
    if (currentClock) retiredClocks.push_back(std::move(currentClock));
    currentClock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace engine
