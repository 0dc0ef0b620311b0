#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace tessaline {

// The temporary cover of a scene change: fades in, loads the scene when fully covering, fades
// out once the new scene has loaded, then removes itself. Steps follow game time.
class Fader : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "Fader"; }
    void Start() override;
    void OnDestroy() override;

    bool start = false;
    float fadeDamp = 0;
    std::string fadeScene;
    float alpha = 0;
    engine::Color fadeColor = engine::Color::Black();
    bool isFadeIn = false;
    engine::CanvasGroup* myCanvas = nullptr;
    engine::Image* bg = nullptr;
    float lastTime = 0;
    bool startedLoading = false;

    // Builds the fade object under the persistent root, ready to run.
    static Fader* Create(const std::string& scene, engine::Color col, float multiplier);

  private:
    engine::Routine FadeIt();
    bool Step();  // one step of the cover; false once the fade is over
    bool firstStep_ = true;
    bool finished_ = false;
    int loadedListener_ = 0;
};

}  // namespace tessaline
