#include "engine/time/GameTime.h"

#include <algorithm>

namespace engine {

GameTime& GameTime::Get() {
    // Never destroyed: nodes and routines may outlive static destruction order.
    static GameTime* instance = new GameTime();
    return *instance;
}

int GameTime::BeginFrame(double realDt) {
    // A long stall (debugger, suspended window) must not replay minutes of game time in one frame.
    double dt = std::clamp(realDt, 0.0, 1.0 / 3.0);
    realtimeSinceStartup += realDt;
    unscaledDeltaTime = static_cast<float>(dt);
    unscaledTime += dt;
    double scaled = dt * std::max(0.0f, timeScale);
    deltaTime = static_cast<float>(scaled);
    time += scaled;
    ++frameCount;
    fixedAccumulator_ += scaled;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime && steps < 8) {
        fixedAccumulator_ -= fixedDeltaTime;
        fixedTime += fixedDeltaTime;
        ++steps;
    }
    if (steps == 8) fixedAccumulator_ = 0;
    return steps;
}

void GameTime::Reset() {
    *this = GameTime();
}

}  // namespace engine
