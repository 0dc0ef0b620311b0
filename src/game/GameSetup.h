#pragma once
#include <string>

namespace engine {
class Driver;
}

namespace tessaline {

struct GameConfig {
    std::string dataDir;
    std::string contentDir;
    bool headless = false;
};

// Wiring of the game into the engine: component types, services, the first scene.
void Configure(const GameConfig& config);
const GameConfig& Config();
void StartGame();  // registers components and loads the first scene
void StopGame();   // the app is quitting
// Driver commands of the services and the game (set ads, set consent, ...).
void RegisterDriverCommands(engine::Driver& driver);

}  // namespace tessaline
