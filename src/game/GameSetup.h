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
// Registers every component type a layout may name (engine and game).
void RegisterGameComponents();
// Registers the components, sets up the stand-ins, and on the first frame runs the start-up
// step and loads "Loading" (so driver settings given before the first frame apply).
void StartGame();
void StopGame();  // the app is quitting
// Ends this run and starts the game again on the same data, as a second launch would.
void RelaunchGame();
// Driver commands of the game: set consent, relaunch, fade, effect, box (docs/driver.md).
void RegisterDriverCommands(engine::Driver& driver);

}  // namespace tessaline
