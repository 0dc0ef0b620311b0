#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace tessaline {

// Plays audioClip as an effect one-shot each time its object is shown.
class PlaySoundOnEnable : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "PlaySoundOnEnable"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void OnEnable() override;

    std::string audioClip;
};

}  // namespace tessaline
