/*
 * Hooks a sound onto the button and toggle found on the same node when it wakes. The audio manager
 * is looked up at each play, not at hook-up, so without one a click is simply silent.
 */
#include "game/app/audio/PlaySoundOnClick.h"

#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/app/GameController.h"
#include "game/app/audio/MusicManager.h"

namespace tessaline {

void PlaySoundOnClick::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    sound = ctx.String(props, "sound", sound);
    isEnableSoundToggle = ctx.Bool(props, "isEnableSoundToggle", isEnableSoundToggle);
}

void PlaySoundOnClick::Play() {
    if (GameController::Instance && GameController::Instance->musicManager)
        GameController::Instance->musicManager->PlayOneShot(sound, MusicManager::SourceAudio::Effect);
}

void PlaySoundOnClick::Awake() {
    if (auto* button = node()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Play(); });
    // Read once, after the button is hooked up: the flag governs the toggle only, and changing it
    // later has no effect.
    if (!isEnableSoundToggle) return;
    if (auto* toggle = node()->GetComponent<engine::Toggle>())
        toggle->onValueChanged.AddListener([this](bool) { Play(); });
}

}  // namespace tessaline
