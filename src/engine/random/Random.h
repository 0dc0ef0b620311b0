#pragma once
#include <cstdint>

namespace engine {

// The one seedable random source. Integer draws are uniform over [min, max) (max excluded,
// min returned when max <= min); float draws over [min, max], both ends included.
class Random {
  public:
    explicit Random(uint64_t seed = 0x7e55a11e);
    void Seed(uint64_t seed);
    int Range(int min, int maxExclusive);
    float Range(float min, float maxInclusive);
    float Value();  // [0, 1]
    uint64_t NextU64();

    // The game-wide source (seeded from --seed, else from the time of day).
    static Random& Shared();

  private:
    uint64_t state_[4];
};

}  // namespace engine
