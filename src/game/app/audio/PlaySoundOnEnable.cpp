/*
 * Sends its clip to the audio manager at every enable, so hiding and showing the node again
 * repeats the sound; with no manager it does nothing.
 */
#include "game/app/audio/PlaySoundOnEnable.h"

#include "engine/layout/Layout.h"
#include "game/app/GameController.h"
#include "game/app/audio/MusicManager.h"

namespace tessaline {

void PlaySoundOnEnable::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    audioClip = ctx.String(props, "audioClip", audioClip);
}

void PlaySoundOnEnable::OnEnable() {
    if (GameController::Instance && GameController::Instance->musicManager)
        GameController::Instance->musicManager->PlayOneShot(audioClip, MusicManager::SourceAudio::Effect);
}

}  // namespace tessaline
