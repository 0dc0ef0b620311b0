/*
 * Pins down DateTime's calendar arithmetic and the signed 64-bit form in which it is stored. Ticks
 * are 100 ns steps counted from 0001-01-01, so most checks reduce to exact integers. ToBinaryLocal
 * and FromBinaryLocal take the UTC offset from the clock passed in; a SimulatedClock with a fixed
 * offset keeps the results independent of the machine's zone.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/time/Clock.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::FromBinaryLocal;
using engine::SimulatedClock;
using engine::ToBinaryLocal;

constexpr int64_t Hour = 3600;

TEST(DateTimeTest, CivilFieldsMapToKnownTicks) {
    struct Case {
        int y, mo, d, h, mi;
        double s;
        int64_t ticks;
    };
    // As a worked row, 1970-01-01 lies 719,162 days after 0001-01-01, and at 864,000,000,000 ticks
    // a day that makes 621,355,968,000,000,000. The last row is the final tick before year 10000,
    // so it also shows that seven decimals of a second are kept.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
        {2026, 12, 23, 10, 0, 0, 639'336'168'000'000'000},
        {2000, 2, 29, 0, 0, 0, 730'178LL * DateTime::TicksPerDay},
        {9999, 12, 31, 23, 59, 59.9999999, DateTime::MaxTicks},
    };
    for (const auto& c : cases) {
        const DateTime t = DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ticks, c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.kind, DateTimeKind::Local);
        int y, mo, d, h, mi, s;
        t.ToCivil(y, mo, d, h, mi, s);
        EXPECT_EQ(std::tie(y, mo, d, h, mi, s), std::tie(c.y, c.mo, c.d, c.h, c.mi, s));
        // ToCivil returns whole seconds with the fraction cut off, so 59.9999999 must read as 59
        // and not round up to 60. The seconds are compared here because the case holds them as a
        // double.
        EXPECT_EQ(s, static_cast<int>(c.s));
    }
}

TEST(DateTimeTest, EveryDayOfTheCalendarRoundTrips) {
    // Integer division gives the index of the last day, 3,652,058, so the loop covers 3,652,059
    // days.
    const int64_t lastDay = DateTime::MaxTicks / DateTime::TicksPerDay;
    // Day 0 stands for the day before the calendar starts, which lets 0001-01-01 pass the same
    // successor check as every later day.
    int py = 1, pm = 1, pd = 0;
    for (int64_t day = 0; day <= lastDay; ++day) {
        const DateTime t{day * DateTime::TicksPerDay + 12 * Hour * DateTime::TicksPerSecond};
        int y, mo, d, h, mi, s;
        t.ToCivil(y, mo, d, h, mi, s);
        // Consecutive days: next day of the month, or the 1st of the next month / year.
        const bool next = (y == py && mo == pm && d == pd + 1) || (y == py && mo == pm + 1 && d == 1) ||
                          (y == py + 1 && mo == 1 && d == 1 && pm == 12);
        // ASSERT stops at the first bad day; EXPECT could go on to print millions of failures.
        ASSERT_TRUE(next) << y << "-" << mo << "-" << d << " after " << py << "-" << pm << "-" << pd;
        ASSERT_EQ(DateTime::FromCivil(y, mo, d, h).ticks, t.ticks);
        py = y, pm = mo, pd = d;
    }
    // The successor check doesn't look at month lengths. Ending exactly on 9999-12-31 rules out
    // any net drift in them.
    EXPECT_EQ(py, 9999);
    EXPECT_EQ(pm, 12);
    EXPECT_EQ(pd, 31);
}

// Bad fields are neither clamped nor carried over: hour 24 does not become the next day. The
// result is tick 0, which is also the valid date 0001-01-01, so a caller can't tell the two apart
// from the ticks alone. 1900 has no 29 February because a century year is a leap year only when
// divisible by 400.
TEST(DateTimeTest, FieldsOutsideTheCalendarGiveMinValue) {
    struct Case {
        int y, mo, d, h, mi;
        double s;
    };
    const Case cases[] = {{2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
                          {2024, 0, 1, 0, 0, 0},  {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
                          {2024, 4, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
                          {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, 0, 0, -1}, {2024, 1, 1, 0, 0, std::nan("")}};
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s).ticks, 0)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    }
    // The same day that is refused for 2023 has to be accepted in a leap year.
    EXPECT_EQ(DateTime::FromCivil(2024, 2, 29).ticks, 738'944LL * DateTime::TicksPerDay);
}

TEST(DateTimeTest, ArithmeticAndDayStart) {
    const DateTime late = DateTime::FromCivil(2025, 3, 9, 23, 59, 59);
    const DateTime early = DateTime::FromCivil(2025, 3, 10, 0, 0, 1);
    EXPECT_DOUBLE_EQ(early.SecondsSince(late), 2.0);
    EXPECT_DOUBLE_EQ(late.SecondsSince(early), -2.0);
    EXPECT_EQ(late.AddSeconds(2), early);
    EXPECT_DOUBLE_EQ(late.AddSeconds(59.9).SecondsSince(late), 59.9);
    // The two moments are two seconds apart, but cutting off the time of day leaves midnights a
    // full day apart.
    EXPECT_EQ(early.Date().SecondsSince(late.Date()), 86400.0);
    EXPECT_EQ(late.Date(), DateTime::FromCivil(2025, 3, 9));

    // Date() and AddSeconds build a new value and must carry the kind over from their source; a
    // default kind would go unnoticed in the tick comparisons.
    DateTime unspecified = late;
    unspecified.kind = DateTimeKind::Unspecified;
    EXPECT_EQ(unspecified.Date().kind, DateTimeKind::Unspecified);
    EXPECT_EQ(late.AddSeconds(1).kind, DateTimeKind::Local);
}

// 1e15 seconds are 1e22 ticks, more than an int64_t can hold, so the limit has to be applied
// before the conversion to an integer. Infinity is not treated as a very large step: like NaN, it
// leaves the date unchanged.
TEST(DateTimeTest, AddSecondsSaturatesAndIgnoresNonFinite) {
    const DateTime mid = DateTime::FromCivil(2025, 6, 1);
    EXPECT_EQ(mid.AddSeconds(-1e15).ticks, 0);
    EXPECT_EQ(mid.AddSeconds(1e15).ticks, DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1).ticks, 0);
    EXPECT_EQ(mid.AddSeconds(std::numeric_limits<double>::infinity()), mid);
    EXPECT_EQ(mid.AddSeconds(std::nan("")), mid);
}

// Fractions are cut, not rounded: 7.8 seconds print as 07, and the last tick stays at 23:59:59
// instead of rolling into year 10000.
TEST(DateTimeTest, ToStringPadsEveryField) {
    EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::FromCivil(2026, 12, 3, 9, 5, 7.8).ToString(), "2026-12-03 09:05:07");
    EXPECT_EQ(DateTime{DateTime::MaxTicks}.ToString(), "9999-12-31 23:59:59");
}

TEST(DateTimeBinaryTest, KnownValuesAtUtcPlusZeroAndPlusSeven) {
    struct Case {
        DateTime local;
        int64_t offsetSeconds;
        int64_t stored;
    };
    const DateTime moment = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);
    // The stored value is bit 63 plus the UTC ticks held in the lower 62 bits. At +7 hours,
    // 252,000,000,000 ticks are subtracted first, so the second value is lower than the first by
    // exactly that amount. For MinValue the subtraction goes below zero and wraps to 2^62 -
    // 252,000,000,000.
    const Case cases[] = {
        {moment, 0, -8'584'035'868'854'775'808LL},
        {moment, 7 * Hour, -8'584'036'120'854'775'808LL},
        // The first tick east of Greenwich wraps below the ceiling.
        {DateTime::MinValue(), 7 * Hour, -4'611'686'270'427'387'904LL},
        {DateTime::MinValue(), -5 * Hour, -9'223'371'856'854'775'808LL},
    };
    for (const auto& c : cases) {
        const SimulatedClock clock(c.local, c.offsetSeconds);
        EXPECT_EQ(ToBinaryLocal(c.local, clock), c.stored) << c.local.ToString() << " " << c.offsetSeconds;
        const auto back = FromBinaryLocal(c.stored, clock);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ticks, c.local.ticks);
        EXPECT_EQ(back->kind, DateTimeKind::Local);
    }
}

TEST(DateTimeBinaryTest, RoundTripsToTheTickAtEveryOffset) {
    const DateTime moments[] = {DateTime::MinValue(), DateTime{1},
                                DateTime::FromCivil(1999, 12, 31, 23, 59, 59.1234567),
                                DateTime::FromCivil(2026, 12, 23, 10), DateTime{DateTime::MaxTicks}};
    // Offsets on both sides of zero push the extreme moments out of range in UTC: MinValue at +14
    // hours falls before year 1, and MaxTicks at -12 hours runs past 9999. Both must still come
    // back to the exact tick.
    const int64_t offsets[] = {-12 * Hour, -5 * Hour, 0, 5 * Hour + 1800, 7 * Hour, 14 * Hour};
    for (const auto& m : moments) {
        for (int64_t offset : offsets) {
            const SimulatedClock clock(m, offset);
            const int64_t stored = ToBinaryLocal(m, clock);
            // Bit 63 marks a local value and is also the sign bit, so a stored local time is
            // negative.
            EXPECT_LT(stored, 0);
            const auto back = FromBinaryLocal(stored, clock);
            ASSERT_TRUE(back.has_value()) << m.ToString() << " " << offset;
            EXPECT_EQ(back->ticks, m.ticks) << m.ToString() << " " << offset;
        }
    }
}

// What is stored is the instant, not the wall clock: 10:00 at +7 hours is 03:00 UTC, and a reader
// at offset 0 sees 03:00.
TEST(DateTimeBinaryTest, ReadInAnotherZoneKeepsTheInstant) {
    const DateTime written = DateTime::FromCivil(2026, 12, 23, 10);
    const int64_t stored = ToBinaryLocal(written, SimulatedClock(written, 7 * Hour));
    const auto read = FromBinaryLocal(stored, SimulatedClock(written, 0));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, DateTime::FromCivil(2026, 12, 23, 3));
}

// With bit 63 clear, bit 62 alone separates Utc from Unspecified, and the ticks are taken as they
// are. The clock is set to +7 hours so that an offset applied by mistake would show up in the
// ticks.
TEST(DateTimeBinaryTest, ValuesWithoutTheLocalBitCarryRawTicksAndKind) {
    const SimulatedClock clock(DateTime::MinValue(), 7 * Hour);
    const int64_t ticks = DateTime::FromCivil(2026, 1, 2).ticks;
    auto unspecified = FromBinaryLocal(ticks, clock);
    ASSERT_TRUE(unspecified.has_value());
    EXPECT_EQ(unspecified->ticks, ticks);
    EXPECT_EQ(unspecified->kind, DateTimeKind::Unspecified);
    auto utc = FromBinaryLocal(ticks | (int64_t{1} << 62), clock);
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->ticks, ticks);
    EXPECT_EQ(utc->kind, DateTimeKind::Utc);
}

TEST(DateTimeBinaryTest, ValuesThatCannotBeADateAreRejected) {
    const int64_t local = std::numeric_limits<int64_t>::min();  // bit 63
    const int64_t ceiling = int64_t{1} << 62;
    struct Case {
        int64_t value;
        int64_t offsetSeconds;
    };
    // For local values the range check has to follow the shift by the offset. MaxTicks is a valid
    // UTC instant, yet at an offset of one second its local time is past 9999. In the last row,
    // year 1 stored at UTC+0 and read at -5 hours would fall five hours before the calendar
    // begins.
    const Case cases[] = {
        {std::numeric_limits<int64_t>::max(), 0},                       // utc kind, ticks beyond 9999
        {DateTime::MaxTicks + 1, 0},                                    // unspecified, one past the end
        {local | (ceiling - DateTime::TicksPerDay), 0},                 // local, far past the end
        {local | (DateTime::MaxTicks + 1), 0},                          // local, past the end at UTC+0
        {local | DateTime::MaxTicks, 1},                                // a second past the end once shifted
        {local | (ceiling - 1), 0},                                     // one tick before year 1
        {ToBinaryLocal(DateTime{}, SimulatedClock({}, 0)), -5 * Hour},  // minimum read further west
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(FromBinaryLocal(c.value, SimulatedClock({}, c.offsetSeconds)).has_value()) << c.value;
    }
}

}  // namespace
