#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"

namespace tessaline {

// A panel's own opening animation, set up in its layout: each time the panel is shown it
// scales from `from` to its layout scale. A box whose main panel carries one plays it instead
// of the base scale-in, and switches it to unscaled time.
class TweenAnimation : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "TweenAnimation"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Awake() override;
    void OnEnable() override;

    engine::Vec2 from{0.6f, 0.6f};
    float duration = 0.35f;
    engine::Ease ease = engine::Ease::OutBack;
    bool unscaled = false;
    int plays = 0;  // how many times it has run

  private:
    engine::Vec2 to_{1, 1};
};

}  // namespace tessaline
