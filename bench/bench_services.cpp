// The services' per-frame costs: a remote tunable read (the collapsible banner reads one every
// frame it is up) and a frame of the engine with the ad manager and every simulator running.
#include <benchmark/benchmark.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/time/GameTime.h"
#include "game/ads/AdmobAds.h"
#include "game/analytics/RemoteConfigController.h"
#include "services/ServiceStandIns.h"
#include "services/core/BuildSettings.h"

namespace {

void Setup() {
    engine::Engine::Get().Reset();
    engine::Time().Reset();
    engine::SetPrefs(engine::PreferenceStore::Open(":memory:"));
    services::BuildSettings::SetCurrent(services::BuildSettings::Load(std::string(TESSALINE_SOURCE_DIR) +
                                                                      "/config/build_settings.sample.json"));
    auto config = services::ServicesConfig::Defaults();
    services::ServiceStandIns::Get().Configure(config, "");
}

void BM_RemoteGetter(benchmark::State& state) {
    Setup();
    tessaline::RemoteConfigController::ResetForLaunch();
    // Thirteen filler keys and the one being read make 14. They are set before FetchData is
    // called, so that the fetch can find them.
    for (int i = 0; i < 13; ++i)
        services::ServiceStandIns::Get().RemoteConfigSim().SetRemoteValue("key_" + std::to_string(i), "12.5");
    services::ServiceStandIns::Get().RemoteConfigSim().SetRemoteValue("timer_destroy_collap", "30");
    // The task is kept in a local so that it outlives the frames run below.
    auto task = tessaline::RemoteConfigController::FetchData();
    // 120 frames of 1/60 s give the fetch 2 s of engine time before the timed reads start.
    for (int i = 0; i < 120; ++i) engine::Engine::Get().Frame(1.0 / 60.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tessaline::RemoteConfigController::GetFloatConfig("timer_destroy_collap", 30));
    services::ServiceStandIns::Get().Shutdown();
}
BENCHMARK(BM_RemoteGetter);

void BM_FrameWithAds(benchmark::State& state) {
    Setup();
    auto* root = engine::Engine::Get().PersistentRoot()->CreateChild("GameController");
    auto* ads = root->AddComponent<tessaline::AdmobAds>();
    ads->Init();
    // Two seconds of engine time pass untimed, which keeps the work right after Init out of the
    // result.
    for (int i = 0; i < 120; ++i) engine::Engine::Get().Frame(1.0 / 60.0);
    for (auto _ : state) engine::Engine::Get().Frame(1.0 / 60.0);
    engine::Engine::Get().Reset();
    services::ServiceStandIns::Get().Shutdown();
}
BENCHMARK(BM_FrameWithAds);

}  // namespace

BENCHMARK_MAIN();
