/*
 * Passes the layout's clip name to the audio manager when the component starts; with no game
 * controller or no manager, nothing plays and nothing is reported.
 */
#include "game/app/audio/PlayMusic.h"

#include "engine/layout/Layout.h"
#include "game/app/GameController.h"
#include "game/app/audio/MusicManager.h"

namespace tessaline {

void PlayMusic::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    musicClip = ctx.String(props, "musicClip", musicClip);
}

void PlayMusic::Start() {
    if (GameController::Instance && GameController::Instance->musicManager)
        GameController::Instance->musicManager->PlayMusic(musicClip);
}

}  // namespace tessaline
