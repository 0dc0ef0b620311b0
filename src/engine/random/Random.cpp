#include "engine/random/Random.h"

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    // splitmix64 spreads any seed (0 included) over the whole state; it never yields all zeros.
    for (auto& word : state_) word = SplitMix64(seed);
}

uint64_t Random::NextU64() {
    // xoshiro256**
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The span of two ints always fits in 32 bits unsigned.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-and-reject: unbiased, and a division only on the rare rejection path.
    uint64_t m = (NextU64() >> 32) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (low < threshold) {
            m = (NextU64() >> 32) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable, every step equally likely.
    constexpr float steps = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(NextU64() >> 40) / steps;
}

float Random::Range(float min, float maxInclusive) {
    const float t = Value();
    if (t <= 0.0f) return min;
    if (t >= 1.0f) return maxInclusive;
    const double v = static_cast<double>(min) + (static_cast<double>(maxInclusive) - min) * t;
    float r = static_cast<float>(v);
    // Rounding to float must not step outside the interval.
    const float lo = min < maxInclusive ? min : maxInclusive;
    const float hi = min < maxInclusive ? maxInclusive : min;
    if (r < lo) r = lo;
    if (r > hi) r = hi;
    return r;
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
