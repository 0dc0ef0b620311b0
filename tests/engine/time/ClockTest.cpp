/*
 * Checks the clocks the engine reads time from: SystemClock against the process time zone,
 * SimulatedClock against explicit moves, and the global DeviceClock slot that can hold either. The
 * zone tests change TZ through Use and depend on the fixture to put the old value back. The
 * simulated and device tests use fixed dates, so their results don't depend on when or where they
 * run.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using engine::DateTime;
using engine::SystemClock;

constexpr int64_t Hour = 3600;

// Switches the process time zone for one test; POSIX rule strings need no tz database.
class TimeZoneTest : public ::testing::Test {
  protected:
    // Copies the value, because the pointer from getenv may become invalid at the next setenv. The
    // optional stays empty if TZ was not set, which TearDown must tell apart from a TZ set to an
    // empty string.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved = tz;
    }
    void TearDown() override {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps the parsed zone rules, so restoring the variable has no dependable
        // effect until tzset reads it again.
        tzset();
    }
    static void Use(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    std::optional<std::string> saved;
};

// POSIX zone strings count west as positive, the reverse of the usual notation: "ICT-7" is UTC+7
// and "EST5EDT" is UTC-5 in winter.
TEST_F(TimeZoneTest, SystemOffsetsFollowTheZoneRules) {
    struct Case {
        const char* tz;
        DateTime local;
        int64_t offset;
    };
    // "EST5EDT,...": UTC-5 in winter, UTC-4 from the 2nd Sunday of March to the 1st Sunday of November.
    const Case cases[] = {
        {"UTC0", DateTime::FromCivil(2026, 7, 1, 12), 0},
        {"ICT-7", DateTime::FromCivil(2026, 12, 23, 10), 7 * Hour},
        {"IST-5:30", DateTime::FromCivil(2026, 1, 1), 5 * Hour + 1800},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime::FromCivil(2026, 1, 15, 12), -5 * Hour},
        {"EST5EDT,M3.2.0,M11.1.0", DateTime::FromCivil(2026, 7, 15, 12), -4 * Hour},
    };
    SystemClock clock;
    for (const auto& c : cases) {
        Use(c.tz);
        EXPECT_EQ(clock.UtcOffsetSeconds(c.local), c.offset) << c.tz << " " << c.local.ToString();
        // UTC is local time minus the offset: 10:00 at +7 hours becomes 03:00. Looking the offset
        // up from either side has to give the same answer.
        const DateTime utc = c.local.AddSeconds(static_cast<double>(-c.offset));
        EXPECT_EQ(clock.UtcOffsetSecondsAtUtc(utc), c.offset) << c.tz << " " << c.local.ToString();
    }
}

TEST_F(TimeZoneTest, StoredFormRoundTripsAcrossDaylightSavingOnTheSystemClock) {
    Use("EST5EDT,M3.2.0,M11.1.0");
    SystemClock clock;
    // The two March moments sit on either edge of the spring change: 01:59:59 is the last second
    // of winter time and 03:00 the first of summer time, with no valid local time between them.
    // The quarter second shows that fractions survive as well.
    const DateTime moments[] = {
        DateTime::FromCivil(2026, 1, 15, 8, 30, 0.25), DateTime::FromCivil(2026, 7, 15, 23),
        DateTime::FromCivil(2026, 3, 8, 1, 59, 59), DateTime::FromCivil(2026, 3, 8, 3)};
    for (const auto& m : moments) {
        const auto back = engine::FromBinaryLocal(engine::ToBinaryLocal(m, clock), clock);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ticks, m.ticks) << m.ToString();
    }
}

TEST_F(TimeZoneTest, SystemNowIsTheLocalWallClock) {
    Use("ICT-7");
    // Now() is bracketed by two readings of time(). Those are cut to whole seconds while Now() may
    // carry a fraction, so the upper bound is one second later and strict.
    const time_t before = time(nullptr);
    const DateTime now = SystemClock().Now();
    const time_t after = time(nullptr);
    EXPECT_EQ(now.kind, engine::DateTimeKind::Local);
    const DateTime epoch = DateTime::FromCivil(1970, 1, 1);
    const double localSeconds = now.SecondsSince(epoch);
    EXPECT_GE(localSeconds, static_cast<double>(before + 7 * Hour));
    EXPECT_LT(localSeconds, static_cast<double>(after + 7 * Hour + 1));
}

TEST(SimulatedClockTest, MovesOnlyWhenTold) {
    engine::SimulatedClock clock(DateTime::FromCivil(2026, 1, 1, 23, 59, 59), 7 * Hour);
    EXPECT_EQ(clock.Now(), clock.Now());
    // Two seconds from 23:59:59 carry into the next day, and a negative advance moves the clock
    // back.
    clock.Advance(2);
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 1, 2, 0, 0, 1));
    clock.Advance(-86400);
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(2026, 1, 1, 0, 0, 1));
    clock.Set(DateTime::FromCivil(2030, 5, 5));
    EXPECT_EQ(clock.Now(), DateTime::FromCivil(2030, 5, 5));
    EXPECT_EQ(clock.UtcOffsetSeconds(clock.Now()), 7 * Hour);
    clock.SetUtcOffsetSeconds(-3 * Hour);
    EXPECT_EQ(clock.UtcOffsetSecondsAtUtc(clock.Now()), -3 * Hour);
}

TEST(DeviceClockTest, DefaultsToSystemAndCanBeReplacedAndRestored) {
    // The pointer form of dynamic_cast gives null for another type, so this asks which kind of
    // clock is installed. It needs the default clock in place at the start, and the test puts that
    // back before it ends.
    EXPECT_NE(dynamic_cast<SystemClock*>(&engine::DeviceClock()), nullptr);
    auto simulated = std::make_shared<engine::SimulatedClock>(DateTime::FromCivil(2026, 12, 23, 10));
    engine::SetDeviceClock(simulated);
    engine::Clock& held = engine::DeviceClock();
    EXPECT_EQ(held.Now(), DateTime::FromCivil(2026, 12, 23, 10));
    simulated->Advance(60);
    EXPECT_EQ(engine::DeviceClock().Now(), DateTime::FromCivil(2026, 12, 23, 10, 1));
    engine::SetDeviceClock(nullptr);
    // Drops the test's own share of the clock. From here on, held is valid only because the engine
    // side keeps the replaced clock alive.
    simulated.reset();
    EXPECT_NE(dynamic_cast<SystemClock*>(&engine::DeviceClock()), nullptr);
    // A reference taken before the switch still reads the old clock rather than freed memory.
    EXPECT_EQ(held.Now(), DateTime::FromCivil(2026, 12, 23, 10, 1));
}

}  // namespace
