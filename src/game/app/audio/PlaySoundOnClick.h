#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace tessaline {

// Plays `sound` as an effect one-shot on each click of its object's button and, when
// isEnableSoundToggle is set, on each change of its toggle.
class PlaySoundOnClick : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "PlaySoundOnClick"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Awake() override;

    std::string sound = "soundButton";
    bool isEnableSoundToggle = true;

  private:
    void Play();
};

}  // namespace tessaline
