#pragma once
#include <memory>

#include "engine/time/DateTime.h"

namespace engine {

// The device's local date-time. The game reads it through DeviceClock(); tests and the
// driver install a SimulatedClock to set or shift it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    // Offset of local time from UTC, in seconds, at the given local moment.
    virtual int64_t UtcOffsetSeconds(DateTime local) const = 0;
    // Offset of local time from UTC at the given UTC moment. Unlike the local form this is never
    // ambiguous across a daylight-saving change; the default derives it from UtcOffsetSeconds.
    virtual int64_t UtcOffsetSecondsAtUtc(DateTime utc) const;
};

// Reads the system clock and the machine's time zone.
class SystemClock final : public Clock {
  public:
    DateTime Now() const override;
    int64_t UtcOffsetSeconds(DateTime local) const override;
    int64_t UtcOffsetSecondsAtUtc(DateTime utc) const override;
};

// A clock that moves only when told: by the headless frame loop, Set or Advance.
class SimulatedClock final : public Clock {
  public:
    explicit SimulatedClock(DateTime start, int64_t utcOffsetSeconds = 0);
    DateTime Now() const override { return now_; }
    int64_t UtcOffsetSeconds(DateTime) const override { return utcOffset_; }
    int64_t UtcOffsetSecondsAtUtc(DateTime) const override { return utcOffset_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }
    void SetUtcOffsetSeconds(int64_t s) { utcOffset_ = s; }

  private:
    DateTime now_;
    int64_t utcOffset_;
};

// The reference stays valid for the whole process, even after SetDeviceClock replaces the clock
// (a worker thread may be reading it at that moment).
Clock& DeviceClock();
void SetDeviceClock(std::shared_ptr<Clock> clock);  // nullptr restores the system clock

}  // namespace engine
