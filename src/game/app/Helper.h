#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/random/Random.h"
#include "engine/routine/Routine.h"

namespace tessaline {

// Small shared helpers.
class Helper {
  public:
    // A one-shot delayed action to run on the caller's object (`StartRoutine(Helper::StartAction(f, 2))`):
    // waits `time` seconds of game time, then runs `action`. It ends with its object, so an object
    // switched off or destroyed before the wait is over never runs it.
    static engine::Routine StartAction(std::function<void()> action, float time);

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
