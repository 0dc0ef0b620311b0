// Cost of the write-through preference store: every set is its own commit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Declare it before the store that uses it: locals are destroyed in reverse order, so the store
// goes first and the directory is removed after it.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        char pattern[] = "/tmp/tessaline-bench-prefs-XXXXXX";
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a pointer to a literal.
        path = mkdtemp(pattern);
    }
    ~ScratchDir() { fs::remove_all(path); }
};

void BM_SetIntOnDisk(benchmark::State& state) {
    ScratchDir dir;
    auto store = engine::PreferenceStore::Open((dir.path / "prefs.db").string());
    int i = 0;
    for (auto _ : state) store->SetInt("Coins", i++);
}
BENCHMARK(BM_SetIntOnDisk);

void BM_SetStringManyKeysOnDisk(benchmark::State& state) {
    ScratchDir dir;
    auto store = engine::PreferenceStore::Open((dir.path / "prefs.db").string());
    int i = 0;
    // The first 1,000 passes add new keys; after that the index wraps and the same keys are set
    // again.
    for (auto _ : state) store->SetString("has_PrincessDress_" + std::to_string(i++ % 1000), "1");
}
BENCHMARK(BM_SetStringManyKeysOnDisk);

void BM_GetIntOnDisk(benchmark::State& state) {
    ScratchDir dir;
    auto store = engine::PreferenceStore::Open((dir.path / "prefs.db").string());
    store->SetInt("level_unlock", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("level_unlock"));
}
BENCHMARK(BM_GetIntOnDisk);

void BM_Flush(benchmark::State& state) {
    ScratchDir dir;
    auto store = engine::PreferenceStore::Open((dir.path / "prefs.db").string());
    int i = 0;
    // Each flush follows a fresh set, so the time per pass covers both calls.
    for (auto _ : state) {
        store->SetInt("Coins", i++);
        store->Flush();
    }
}
BENCHMARK(BM_Flush)->Unit(benchmark::kMicrosecond);

// Start-up: opening a store with a season's worth of keys, integrity check included.
void BM_OpenExisting(benchmark::State& state) {
    ScratchDir dir;
    const std::string path = (dir.path / "prefs.db").string();
    {
        // The inner scope destroys the filling store before the timed openings begin.
        auto store = engine::PreferenceStore::Open(path);
        for (int i = 0; i < state.range(0); ++i) store->SetInt("key_" + std::to_string(i), i);
    }
    // The result is a temporary dropped at the end of each pass, so its release is timed along
    // with the opening.
    for (auto _ : state) benchmark::DoNotOptimize(engine::PreferenceStore::Open(path));
}
BENCHMARK(BM_OpenExisting)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
