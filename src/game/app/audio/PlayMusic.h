#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace tessaline {

class MusicManager;

// The root's audio manager, or nothing before the root exists.
MusicManager* AppMusic();

// A scene's music: starts musicClip through the audio manager when first shown.
class PlayMusic : public engine::Behaviour {
public:
    const char* TypeName() const override { return "PlayMusic"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Start() override;

    std::string musicClip;
};

// Plays audioClip as an effect one-shot each time its object is shown.
class PlaySoundOnEnable : public engine::Behaviour {
public:
    const char* TypeName() const override { return "PlaySoundOnEnable"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void OnEnable() override;

    std::string audioClip;
};

}  // namespace tessaline
