#pragma once
#include <cstdint>

namespace engine {

// Frame timing. deltaTime follows timeScale; unscaled and real time do not. Headless, the driver
// feeds simulated 1/60 s frames, so every clock here follows one timeline.
class GameTime {
  public:
    static GameTime& Get();

    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // seconds of this frame, ignoring timeScale
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;  // real (wall or simulated) seconds, never paused by timeScale
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;  // scaled time of the last fixed step
    int64_t frameCount = 0;
    int targetFrameRate = 60;

    // Starts a frame that lasted realDt seconds; returns how many fixed steps are due.
    int BeginFrame(double realDt);
    void Reset();

  private:
    double fixedAccumulator_ = 0;
};

inline GameTime& Time() {
    return GameTime::Get();
}

}  // namespace engine
