/*
 * Checks the time arithmetic and the new-day check that rests on a stored date. The first two
 * tests call static functions on fixed dates. The day checks use a simulated clock and a profile
 * from the fixture: a call compares the clock with the last time online and stores the current
 * time when the date differs, so later steps depend on what earlier ones left in the store.
 */
#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/app/TimeManager.h"
#include "game/app/UseProfile.h"

namespace tessaline {
namespace {

using engine::DateTime;

TEST(TimeManager, CaculateTimeIsWholeSecondsWithoutSign) {
    struct Case {
        DateTime a, b;
        int64_t seconds;
    };
    const DateTime noon = DateTime::FromCivil(2024, 5, 1, 12, 0, 0);
    // Fractions are cut off, not rounded: 59.9 gives 59 and 0.999 gives 0. The second row swaps
    // the dates of the first and still gives 59.
    const Case cases[] = {
        {noon, noon.AddSeconds(59.9), 59},
        {noon.AddSeconds(59.9), noon, 59},
        {DateTime::FromCivil(2024, 5, 1, 23, 59, 59), DateTime::FromCivil(2024, 5, 2, 0, 0, 1), 2},
        {noon, noon.AddSeconds(3 * 86400 + 3661.5), 3 * 86400 + 3661},
        {noon, noon, 0},
        {noon, noon.AddSeconds(0.999), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeManager::CaculateTime(c.a, c.b), c.seconds) << c.a.ToString();
}

TEST(TimeManager, DayStartsAreWholeDaysApart) {
    const DateTime late = DateTime::FromCivil(2024, 5, 1, 23, 59, 59);
    const DateTime early = DateTime::FromCivil(2024, 5, 2, 0, 0, 1);
    const DateTime start = TimeManager::ParseTimeStartDay(late);
    EXPECT_EQ(start, DateTime::FromCivil(2024, 5, 1));
    EXPECT_EQ(start.kind, engine::DateTimeKind::Unspecified);
    // The two moments are 2 seconds apart, yet their day starts differ by a full 86400 seconds.
    EXPECT_EQ(TimeManager::CaculateTime(start, TimeManager::ParseTimeStartDay(early)), 86400);
}

class DayCheckTest : public testing::GameStoreTest {
  protected:
    UseProfile profile;
};

// On an empty store the last time online reads as yesterday, so the first check already sees
// another date.
TEST_F(DayCheckTest, FirstCheckOnAFreshInstallStoresNow) {
    EXPECT_TRUE(TimeManager::CheckNewDay(profile, *clock));
    EXPECT_EQ(profile.LastTimeOnline(), Now());
}

TEST_F(DayCheckTest, ANewDayIsAChangeOfDateInEitherDirection) {
    clock->Set(DateTime::FromCivil(2024, 5, 1, 23, 59, 59));
    profile.SetLastTimeOnline(Now());
    clock->Advance(2);  // past midnight
    EXPECT_TRUE(TimeManager::CheckNewDay(profile, *clock));
    EXPECT_EQ(profile.LastTimeOnline(), Now());

    clock->Advance(20 * 3600);  // same date, much later
    // 00:00:01 plus 20 hours is 20:00:01 on 2 May. A check that finds the same date leaves the
    // stored time alone.
    EXPECT_FALSE(TimeManager::CheckNewDay(profile, *clock));
    EXPECT_EQ(profile.LastTimeOnline(), DateTime::FromCivil(2024, 5, 2, 0, 0, 1));

    clock->Set(DateTime::FromCivil(2024, 4, 28, 9, 0, 0));  // device clock set back
    EXPECT_TRUE(TimeManager::CheckNewDay(profile, *clock));
    EXPECT_EQ(profile.LastTimeOnline(), Now());
}

}  // namespace
}  // namespace tessaline
