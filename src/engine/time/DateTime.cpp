/*
 * Converts between calendar fields and ticks since 0001-01-01, does clamped arithmetic on ticks,
 * and packs a moment with its kind into 64 bits. Calendar work goes through a day number:
 * DaysFromCivil and CivilFromDays undo each other, and the time of day is the remainder within the
 * day. The stored form holds local moments as UTC, so both ToBinaryLocal and FromBinaryLocal ask
 * the given Clock for an offset and have to agree on how values wrap.
 */
#include "engine/time/DateTime.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/time/Clock.h"

namespace engine {

namespace {

constexpr int64_t TicksPerMinute = DateTime::TicksPerSecond * 60;
constexpr int64_t TicksPerHour = TicksPerMinute * 60;

// Stored-form layout: two kind bits above 62 bits of ticks.
constexpr uint64_t LocalMask = 0x8000000000000000ULL;
constexpr uint64_t UtcMask = 0x4000000000000000ULL;
constexpr uint64_t TicksMask = 0x3FFFFFFFFFFFFFFFULL;
// One past TicksMask, and so the modulus by which negative tick counts wrap in the stored form.
constexpr int64_t TicksCeiling = 0x4000000000000000LL;

// Rounds down where plain division rounds toward zero: -1 by 400 gives -1, not 0. Remainders taken
// from it are therefore never negative for a positive divisor.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm, shifted so
// that the era starts on 1 March and leap days fall at the end of the year).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Five months from March on last 31, 30, 31, 30 and 31 days, 153 in all, which gives the
    // slope. For 0001-01-01, y is 0 and the month index 10, so doy is 1532 / 5 = 306, and the 306
    // taken off below makes it day 0.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 306 days from 0000-03-01 to 0001-01-01
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days + 306;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days so that the quotient stays within 0 to 399. On the last
    // day of an era, doe is 146096 and the sum is 146096 - 100 + 4 - 1 = 145999, giving 399;
    // without the final term it would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

int64_t ClampTicks(int64_t t) {
    return t < 0 ? 0 : (t > DateTime::MaxTicks ? DateTime::MaxTicks : t);
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, double second,
                             DateTimeKind kind) {
    DateTime result;
    result.kind = kind;
    // The month test must stand before DaysInMonth, which indexes its table with month - 1. A NaN
    // second fails the comparisons too, and invalid fields return a default value that carries
    // only the requested kind.
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
                       minute <= 59 && second >= 0 && second < 60;
    if (!valid) return result;
    // Rounding can fill up the minute: 59.99999999 seconds becomes 600'000'000 ticks and carries
    // into the next one. ClampTicks then keeps the sum within MaxTicks.
    const int64_t subTicks = std::llround(second * static_cast<double>(TicksPerSecond));
    result.ticks = ClampTicks(DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour +
                              minute * TicksPerMinute + subTicks);
    return result;
}

void DateTime::ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
    // Flooring keeps inDay at zero or above even for negative ticks. Fractions of a second are
    // dropped.
    const int64_t days = FloorDiv(ticks, TicksPerDay);
    const int64_t inDay = ticks - days * TicksPerDay;
    CivilFromDays(days, year, month, day);
    hour = static_cast<int>(inDay / TicksPerHour);
    minute = static_cast<int>(inDay % TicksPerHour / TicksPerMinute);
    second = static_cast<int>(inDay % TicksPerMinute / TicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (!std::isfinite(seconds)) return *this;
    const double delta = seconds * static_cast<double>(TicksPerSecond);
    // Only an estimate for the limit checks, made before llround so that a huge delta is never
    // converted to an integer it can't fit.
    const double target = static_cast<double>(ticks) + delta;
    DateTime result = *this;
    if (target <= 0) {
        result.ticks = 0;
    } else if (target >= static_cast<double>(MaxTicks)) {
        result.ticks = MaxTicks;
    } else {
        // Adds to the integer ticks, not to target: near 6e17 neighbouring doubles are 128 ticks
        // apart, so target has lost the low digits. The clamp covers an estimate that was rounded
        // across a limit.
        result.ticks = ClampTicks(ticks + std::llround(delta));
    }
    return result;
}

DateTime DateTime::Date() const {
    DateTime result = *this;
    result.ticks = FloorDiv(ticks, TicksPerDay) * TicksPerDay;
    return result;
}

double DateTime::SecondsSince(DateTime other) const {
    // Subtracting as integers first keeps small gaps exact. The kinds are not compared, so both
    // moments should be in the same one.
    return static_cast<double>(ticks - other.ticks) / static_cast<double>(TicksPerSecond);
}

std::string DateTime::ToString() const {
    int y, mo, d, h, mi, s;
    ToCivil(y, mo, d, h, mi, s);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, mo, d, h, mi, s);
}

int64_t ToBinaryLocal(DateTime local, const Clock& clock) {
    // The kind passed in is ignored; the ticks are taken as local time.
    const int64_t localTicks = ClampTicks(local.ticks);
    int64_t stored = localTicks - clock.UtcOffsetSeconds(DateTime{localTicks, DateTimeKind::Local}) *
                                      DateTime::TicksPerSecond;
    // A local moment just after 0001-01-01 east of Greenwich is "before" the first UTC tick; it
    // wraps to just under the ceiling, which the decoder recognises.
    if (stored < 0) stored += TicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | LocalMask);
}

std::optional<DateTime> FromBinaryLocal(int64_t value, const Clock& clock) {
    const uint64_t bits = static_cast<uint64_t>(value);
    int64_t ticks = static_cast<int64_t>(bits & TicksMask);
    // Values without the local bit were stored as they are, so no offset applies and the clock is
    // not asked.
    if ((bits & LocalMask) == 0) {
        if (ticks > DateTime::MaxTicks) return std::nullopt;
        return DateTime{ticks, (bits & UtcMask) ? DateTimeKind::Utc : DateTimeKind::Unspecified};
    }
    // Undoes the wrap. Tick 0 at an offset of +3600 is stored as the ceiling minus 36'000'000'000,
    // which lies within a day of the ceiling; it becomes negative here, and adding the offset
    // gives 0 again.
    if (ticks > TicksCeiling - DateTime::TicksPerDay) ticks -= TicksCeiling;
    int64_t offsetSeconds;
    // Outside the valid range there is no UTC DateTime to look up, so the offset comes from the
    // nearest end of local time.
    if (ticks < 0) {
        offsetSeconds = clock.UtcOffsetSeconds(DateTime{0, DateTimeKind::Local});
    } else if (ticks > DateTime::MaxTicks) {
        offsetSeconds = clock.UtcOffsetSeconds(DateTime{DateTime::MaxTicks, DateTimeKind::Local});
    } else {
        offsetSeconds = clock.UtcOffsetSecondsAtUtc(DateTime{ticks, DateTimeKind::Utc});
    }
    ticks += offsetSeconds * DateTime::TicksPerSecond;
    // Checked after the offset, because a UTC value just outside the range can still be a valid
    // local moment.
    if (ticks < 0 || ticks > DateTime::MaxTicks) return std::nullopt;
    return DateTime{ticks, DateTimeKind::Local};
}

}  // namespace engine
