#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/random/Random.h"

namespace tessaline {

// Small shared helpers. The ones that need the scene tree (delayed actions) live with it.
class Helper {
  public:
    // Countdown text: "mm:ss" up to one hour (3600 gives 60:00), "hh:mm:ss" above it.
    static std::string getFormattedTimeFromSeconds(int64_t seconds);

    // Forward Fisher-Yates: every order equally likely.
    template <typename T>
    static void Shuffle(std::vector<T>& list, engine::Random& random = engine::Random::Shared()) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            int j = random.Range(i, count);
            using std::swap;
            swap(list[i], list[j]);
        }
    }
};

}  // namespace tessaline
