#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Clock;

// A local date-time at 100-ns ticks since 0001-01-01 00:00:00 (the proleptic Gregorian calendar).
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86400;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime MinValue() { return {}; }
    // Fields outside the calendar (month 13, 30 February, hour 24, year 0, ...) give MinValue().
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, double second = 0,
                              DateTimeKind kind = DateTimeKind::Local);
    void ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second) const;

    DateTime AddSeconds(double seconds) const;  // saturates at MinValue / MaxTicks
    DateTime Date() const;                      // 00:00:00 of the same day, kind kept
    double SecondsSince(DateTime other) const;  // (*this - other) in seconds, signed
    std::string ToString() const;               // "YYYY-MM-DD hh:mm:ss"

    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
};

// The stored form of a local date-time (the profile and progress stores keep it as decimal text):
// the UTC-equivalent ticks in the low 62 bits with bit 63 marking local time, so the value is
// negative. Bit-compatible with .NET's DateTime.ToBinary of a Local value. The argument is
// treated as local whatever its kind says.
int64_t ToBinaryLocal(DateTime local, const Clock& clock);
// Decodes the stored form back to local time with the clock's offset. Values without the local
// bit carry plain ticks (kind Unspecified, or Utc when bit 62 is set). Nullopt when the value
// cannot be a date in 0001-01-01 .. 9999-12-31.
std::optional<DateTime> FromBinaryLocal(int64_t value, const Clock& clock);

}  // namespace engine
