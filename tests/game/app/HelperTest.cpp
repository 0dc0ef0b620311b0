/*
 * Checks the countdown text, the shuffle and the lazy singleton base. The shuffle takes its random
 * source as an argument, so a fixed seed makes even the statistical test repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/app/Helper.h"
#include "game/app/SingletonClass.h"

namespace tessaline {
namespace {

TEST(Helper, FormatsCountdowns) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // The hours part appears only above 3600 seconds: exactly one hour is still "60:00", and one
    // second more becomes "01:00:01". Hours are not capped at two digits, as 360000 shows.
    const Case cases[] = {{0, "00:00"},       {59, "00:59"},       {61, "01:01"},
                          {419, "06:59"},     {3600, "60:00"},     {3601, "01:00:01"},
                          {3661, "01:01:01"}, {36000, "10:00:00"}, {360000, "100:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(Helper::getFormattedTimeFromSeconds(c.seconds), c.text) << c.seconds;
}

TEST(Helper, ShuffleKeepsTheElementsAndASingleOne) {
    engine::Random random(3);
    std::vector<int> one = {42};
    Helper::Shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>({42}));
    std::vector<std::string> words = {"a", "b", "c", "d", "e"};
    Helper::Shuffle(words, random);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(Helper, ShuffleMakesEveryOrderAboutEquallyLikely) {
    engine::Random random(11);
    std::map<std::vector<int>, int> counts;
    const int runs = 6000;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> v = {1, 2, 3};
        Helper::Shuffle(v, random);
        ++counts[v];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Each of the six orders is expected 6000 / 6 = 1000 times, so counts from 850 to 1150 pass.
    for (const auto& [order, n] : counts) EXPECT_NEAR(n, runs / 6, 150);  // a biased swap is far off
}

struct Counter : SingletonClass<Counter> {
    int value = 0;
};

TEST(SingletonClass, OneLazyInstance) {
    Counter::Instance().value = 5;
    // Comparing addresses shows that both calls return the same object and not equal copies.
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 5);
}

}  // namespace
}  // namespace tessaline
