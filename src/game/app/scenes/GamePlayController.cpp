/*
 * Runs the new-day check against the device clock as the object wakes, on the game controller's
 * profile or, without a controller, on a local one.
 */
#include "game/app/scenes/GamePlayController.h"

#include "engine/time/Clock.h"
#include "game/app/GameController.h"
#include "game/app/TimeManager.h"

namespace tessaline {

void GamePlayController::OnAwake() {
    if (GameController::Instance)
        TimeManager::CheckNewDay(*GameController::Instance->useProfile, engine::DeviceClock());
    else {
        UseProfile profile;
        TimeManager::CheckNewDay(profile, engine::DeviceClock());
    }
}

}  // namespace tessaline
