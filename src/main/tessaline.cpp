// The game: a window by default, or headless for tests, the scripted driver and screenshots.
#include <SDL.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/driver/Driver.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/render/EngineComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/GameTime.h"
#include "game/GameSetup.h"

namespace fs = std::filesystem;

namespace {

// Length of one headless frame in seconds. The window loop does not use it; there the measured
// time between frames drives the game.
constexpr double kFrame = 1.0 / 60.0;

// Command-line settings with their defaults. The content folder is relative to the working
// directory, an empty dataDir is filled in by main, and width and height apply to the window only,
// since headless runs render at a fixed 1080 by 1920.
struct Options {
    bool headless = false;
    std::string script;
    std::string dataDir;
    std::string contentDir = "content";
    uint64_t seed = 0;
    // Tells an explicit --seed 0 apart from no seed at all, which the value alone cannot do.
    bool seedGiven = false;
    std::string screenshot;
    bool fresh = false;
    int width = 540, height = 960;
};

// A variable that is set but empty counts as unset. With neither variable usable, the result is a
// folder relative to the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tessaline";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tessaline";
    return ".tessaline";
}

// Headless: one simulated timeline. Game, unscaled and real time and the device clock all
// advance by exactly the frame length, as fast as the CPU allows.
class SimulatedRun {
  public:
    explicit SimulatedRun(std::shared_ptr<engine::SimulatedClock> clock) : clock_(std::move(clock)) {}
    void Frame() {
        // The clock moves before the engine runs, so code inside the frame already reads the time
        // at which that frame ends.
        clock_->Advance(kFrame);
        engine::Engine::Get().Frame(kFrame);
        engine::AudioSystem::Get().Update(kFrame);
    }
    void Advance(double seconds) {
        // Whole frames covering the span; the remainder carries into the next wait.
        debt_ += seconds;
        // The small tolerance keeps rounding from losing a frame when the debt is a hair under a
        // full one. Five waits of 0.02 s run 1, 1, 1, 1 and 2 frames: the fifth starts with 0.0133
        // s carried over, reaches 0.0333 s, and the total is the six frames that 0.1 s holds.
        while (debt_ + 1e-9 >= kFrame) {
            Frame();
            debt_ -= kFrame;
        }
    }

  private:
    std::shared_ptr<engine::SimulatedClock> clock_;
    double debt_ = 0;
};

// A window needs a display server, unless SDL was pointed at a video driver explicitly.
bool HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The dummy and offscreen drivers show nothing on a screen, so naming one of them does not
    // count as having a display.
    return driver && *driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
}

bool PrepareDataDir(const Options& o) {
    std::error_code ec;
    if (o.fresh) fs::remove_all(o.dataDir, ec);
    // A directory that already exists is not an error here, so repeated starts with the same
    // folder pass.
    fs::create_directories(o.dataDir, ec);
    if (ec) {
        std::cerr << "tessaline: cannot create the data directory " << o.dataDir << ": " << ec.message()
                  << "\n";
        return false;
    }
    return true;
}

// Returns 1 when the renderer or the final screenshot fails, 2 when the script file cannot be
// opened, and otherwise the driver's own result.
int RunHeadless(const Options& o) {
    std::string error;
    if (!engine::Renderer::Get().InitHeadless(1080, 1920, &error)) {
        std::cerr << "tessaline: " << error << "\n";
        return 1;
    }
    // Simulated time starts at the real current time and UTC offset; from then on SimulatedRun
    // moves it frame by frame, however long the CPU takes.
    auto clock = std::make_shared<engine::SimulatedClock>(
        engine::SystemClock().Now(), engine::SystemClock().UtcOffsetSeconds(engine::SystemClock().Now()));
    // Installed before StartGame so that anything reading the device clock during start-up is
    // already on the simulated timeline.
    engine::SetDeviceClock(clock);
    SimulatedRun run(clock);
    engine::Device::Get().SetScreen(1080, 1920);
    tessaline::StartGame();

    int rc = 0;
    if (!o.script.empty()) {
        engine::Driver::Hooks hooks;
        // The hooks hold run by reference. It is declared before the driver and so outlives it.
        // Script waits go through Advance and keep its remainder, while the frame hook steps
        // exactly one frame and leaves that remainder alone.
        hooks.advance = [&](double s) { run.Advance(s); };
        hooks.frame = [&] { run.Frame(); };
        hooks.screenshot = [](const std::string& path, std::string* err) {
            return engine::Renderer::Get().Screenshot(path, err);
        };
        hooks.screenPoint = [](engine::Node* n) { return engine::Renderer::Get().NodeScreenPoint(n); };
        hooks.hitTest = [](engine::Vec2 p) { return engine::Renderer::Get().HitTest(p); };
        engine::Driver driver(hooks);
        tessaline::RegisterDriverCommands(driver);
        if (o.script == "-") {
            rc = driver.Run(std::cin, "-");
        } else {
            std::ifstream in(o.script);
            if (!in) {
                std::cerr << "tessaline: cannot open script " << o.script << "\n";
                rc = 2;
            } else {
                rc = driver.Run(in, o.script);
            }
        }
    } else {
        // Without a script there is nothing to wait for, so 300 frames are run.
        run.Advance(5.0);  // let the start-up show itself
    }
    // Taken only after a successful script, and before StopGame while the scene is still up.
    if (rc == 0 && !o.screenshot.empty()) {
        std::string err;
        if (!engine::Renderer::Get().Screenshot(o.screenshot, &err)) {
            std::cerr << "tessaline: screenshot: " << err << "\n";
            rc = 1;
        }
    }
    tessaline::StopGame();
    return rc;
}

int RunWindowed(const Options& o) {
    std::string error;
    if (!engine::Renderer::Get().InitWindow(o.width, o.height, "Tessaline", &error)) {
        std::cerr << "tessaline: cannot open a window (" << error << ").\n"
                  << "Without a display, run headless: tessaline --headless [--script FILE] [--screenshot "
                     "out.png]\n";
        return 1;
    }
    // The size comes from the renderer rather than the options, so the game starts with the
    // dimensions the window really got.
    engine::Device::Get().SetScreen(engine::Renderer::Get().Width(), engine::Renderer::Get().Height());
    engine::Window::SetPauseCallback([](bool paused) { engine::Device::Get().NotifyPause(paused); });
    tessaline::StartGame();
    auto last = std::chrono::steady_clock::now();
    bool running = true;
    while (running) {
        // When this turns false the current pass still completes, so one last frame is updated and
        // drawn before the loop ends.
        running = engine::Window::PumpEvents();
        auto now = std::chrono::steady_clock::now();
        // Measured from the start of the previous pass, so it includes that pass's drawing and its
        // sleep.
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine::Engine::Get().Frame(dt);
        engine::AudioSystem::Get().Update(dt);
        engine::Renderer::Get().Render();
        // Pace to the target frame rate (vsync may already do it).
        int fps = std::max(1, engine::Time().targetFrameRate);
        double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
        // Time left in this frame. At 60 fps with 6 ms of work it is about 10.7 ms, which the
        // delay cuts to 10 whole milliseconds; less than a millisecond is not slept at all.
        double budget = 1.0 / fps - spent;
        if (budget > 0.001) SDL_Delay(static_cast<Uint32>(budget * 1000));
    }
    tessaline::StopGame();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tessaline: a dress-up duel game"};
    Options o;
    app.add_flag("--headless", o.headless, "run without a window or audio device");
    app.add_option("--script", o.script,
                   "play a driver script (FILE, or - for standard input); implies --headless");
    app.add_option("--data-dir", o.dataDir,
                   "where the player's data lives (default $XDG_DATA_HOME/tessaline)");
    app.add_option("--content", o.contentDir, "the content folder")->check(CLI::ExistingDirectory);
    auto* seedOpt = app.add_option("--seed", o.seed, "seed of the random source");
    app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame on exit (headless)");
    app.add_flag("--fresh", o.fresh, "start from an empty data directory (deletes it first)");
    CLI11_PARSE(app, argc, argv);
    o.seedGiven = seedOpt->count() > 0;
    // Must come before the display check, or a script on a machine without a display would be
    // refused.
    if (!o.script.empty()) o.headless = true;
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    if (!o.headless && !HasDisplay()) {
        std::cerr << "tessaline: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                  << "Run headless instead: tessaline --headless [--script FILE] [--screenshot out.png]\n"
                  << "  (docs/driver.md describes the scripted driver)\n";
        return 1;
    }
    if (!PrepareDataDir(o)) return 1;

    engine::Random::Shared().Seed(
        o.seedGiven ? o.seed
                    : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Assets::Get().SetContentDir(o.contentDir);
    // The preferences file lives inside the data directory, which is why PrepareDataDir has to
    // succeed first.
    engine::SetPrefs(engine::PreferenceStore::Open(o.dataDir + "/prefs.sqlite"));
    engine::Device::Get().SetHeadless(o.headless);
    engine::AudioSystem::Get().Init(o.contentDir + "/audio", !o.headless);
    tessaline::Configure({o.dataDir, o.contentDir, o.headless});

    int rc = o.headless ? RunHeadless(o) : RunWindowed(o);
    // Runs after StopGame, so preferences changed while the game was stopping are written too. The
    // scene is then reset before audio and renderer shut down, while both still exist for its
    // components.
    engine::Prefs().Flush();
    engine::Engine::Get().Reset();
    engine::AudioSystem::Get().Shutdown();
    engine::Renderer::Get().Shutdown();
    return rc;
}
