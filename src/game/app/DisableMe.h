#pragma once
#include "engine/scene/Behaviour.h"

namespace tessaline {

// Hides its object `time` seconds (game time) after each showing; a pooled object goes back
// to its pool instead, and an object that came from no pool is destroyed.
class DisableMe : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "DisableMe"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void OnEnable() override;

    bool isPool = false;
    float time = 1;
};

}  // namespace tessaline
