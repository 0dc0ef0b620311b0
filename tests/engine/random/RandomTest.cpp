/*
 * Pins down the random generator: its exact first output, its restart by seed, the bounds of its
 * ranges and the evenness of its draws. Each test seeds with a constant, so the draws repeat from
 * run to run and the statistical limits hold or fail consistently. The last test seeds the
 * process-wide instance and leaves it advanced, so code that needs a known sequence from it has to
 * seed it first.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using engine::Random;

TEST(RandomTest, FirstOutputMatchesXoshiroStarStarOverSplitMix) {
    // Seed 0: splitmix64 gives the state words below; xoshiro256** returns rotl(s1 * 5, 7) * 9.
    Random r(0);
    const uint64_t s1 = 0x6e789e6aa1b965f4ULL;
    // The product wraps modulo 2^64, which is well defined for unsigned types. The shifts by 7 and
    // 57 below add up to 64, so together they form the 7-bit left rotation.
    const uint64_t m = s1 * 5;
    EXPECT_EQ(r.NextU64(), ((m << 7) | (m >> 57)) * 9);
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
    Random a(42), b(42), c(43);
    std::vector<uint64_t> first;
    bool differs = false;
    for (int i = 0; i < 32; ++i) {
        first.push_back(a.NextU64());
        EXPECT_EQ(first.back(), b.NextU64());
        // c advances once per pass like a and b, so draws of equal position are compared; one
        // difference in 32 is enough.
        differs |= first.back() != c.NextU64();
    }
    EXPECT_TRUE(differs);
    a.Seed(42);
    for (uint64_t v : first) EXPECT_EQ(a.NextU64(), v);
}

TEST(RandomTest, IntRangeStaysInsideHalfOpenInterval) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1},  {0, 2}, {0, 100}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX},
                          {-3, -1}};
    Random r(7);
    for (auto c : cases) {
        bool sawMin = false, sawLast = false;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            sawMin |= v == c.min;
            sawLast |= v == c.max - 1;
        }
        // Widened first because INT_MAX - INT_MIN does not fit an int. Both ends are expected only
        // for spans up to 100, where 2000 draws miss a given value with a chance of about
        // 0.99^2000, or 2 in a billion.
        if (static_cast<long long>(c.max) - c.min <= 100) {
            EXPECT_TRUE(sawMin && sawLast) << c.min << ".." << c.max;
        }
    }
}

TEST(RandomTest, IntRangeReturnsMinWhenEmptyOrReversed) {
    Random r(1);
    const std::pair<int, int> cases[] = {{5, 5}, {5, 4}, {0, INT_MIN}, {INT_MAX, INT_MAX}};
    for (auto [min, max] : cases) EXPECT_EQ(r.Range(min, max), min);
}

TEST(RandomTest, IntRangeHasNoModuloBiasOnAHugeSpan) {
    // Span 3 * 2^30: plain "x % span" over 32 bits would put half the draws in the lowest third.
    const int min = INT_MIN;
    // Computed in 64 bits since 3 * 2^30 exceeds INT_MAX; the sum, 2^30, fits an int again.
    const int max = static_cast<int>(static_cast<long long>(INT_MIN) + 3LL * (1LL << 30));
    const long long lowThird = static_cast<long long>(INT_MIN) + (1LL << 30);
    Random r(99);
    constexpr int draws = 30000;
    int low = 0;
    for (int i = 0; i < draws; ++i) low += r.Range(min, max) < lowThird ? 1 : 0;
    // The standard error for 30000 draws is about 0.0027, so 0.015 leaves room for chance while a
    // biased share of 0.5 fails clearly.
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.015);
}

TEST(RandomTest, IntRangeIsUniformOverSmallSpan) {
    Random r(2024);
    constexpr int span = 7, draws = 70000;
    int counts[span] = {};
    for (int i = 0; i < draws; ++i) ++counts[r.Range(0, span)];
    double chi2 = 0;
    // 70000 / 7 is exactly 10000, so the integer division loses nothing.
    for (int c : counts) chi2 += (c - draws / span) * (c - draws / span) / static_cast<double>(draws / span);
    EXPECT_LT(chi2, 22.5);  // p = 0.001 for 6 degrees of freedom
}

TEST(RandomTest, FloatRangeStaysInsideClosedInterval) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0, 1}, {-1, 1}, {10, 10.0001f}, {-1e30f, 1e30f}, {5, 2}};
    Random r(3);
    for (auto c : cases) {
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        double sum = 0;
        for (int i = 0; i < 5000; ++i) {
            const float v = r.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
        }
        // The mean of 5000 uniform draws strays by about 0.4% of the width, so 2% is a wide
        // margin. Widening to double keeps the midpoint and the width exact enough for the narrow
        // case near 10.
        EXPECT_NEAR(sum / 5000, (static_cast<double>(lo) + hi) / 2, (static_cast<double>(hi) - lo) * 0.02);
    }
    EXPECT_EQ(r.Range(4.5f, 4.5f), 4.5f);
}

TEST(RandomTest, SharedIsOneSeedableInstance) {
    Random& shared = Random::Shared();
    EXPECT_EQ(&shared, &Random::Shared());
    shared.Seed(5);
    const uint64_t v = shared.NextU64();
    Random::Shared().Seed(5);
    EXPECT_EQ(Random::Shared().NextU64(), v);
}

}  // namespace
