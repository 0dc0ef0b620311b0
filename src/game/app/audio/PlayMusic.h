#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace tessaline {

// A scene's music: starts musicClip through the audio manager when first shown.
class PlayMusic : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "PlayMusic"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Start() override;

    std::string musicClip;
};

}  // namespace tessaline
