#include "game/GameSetup.h"

#include "engine/driver/Driver.h"
#include "engine/render/EngineComponents.h"
#include "engine/scene/SceneManager.h"

namespace tessaline {

namespace {
GameConfig config;
}

void Configure(const GameConfig& c) {
    config = c;
}
const GameConfig& Config() {
    return config;
}

void StartGame() {
    engine::RegisterEngineComponents();
    engine::SceneManager::Get().LoadScene("Loading");
}

void StopGame() {}

void RegisterDriverCommands(engine::Driver&) {}

}  // namespace tessaline
