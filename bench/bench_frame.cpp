// Frame update (no render) of a busy scene: 5,000 nodes, each with a behaviour, a running
// routine and a looping tween.
#include <benchmark/benchmark.h>

#include "engine/routine/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/time/GameTime.h"
#include "engine/tween/Tween.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0;
    void Update() override { angle += engine::Time().deltaTime * 90; }
};

// The loop has no exit, so each node keeps a waiting routine for the whole run. The scale flips on
// each wake: 1.1 is above 1 and goes to 1.0, and 1.0 is not and goes to 1.1.
engine::Routine Pulse(engine::Node* n) {
    for (;;) {
        co_await engine::WaitForSeconds(0.25f);
        n->localScale.x = n->localScale.x > 1 ? 1.0f : 1.1f;
    }
}

void BM_FrameUpdate5000Nodes(benchmark::State& state) {
    engine::Engine::Get().Reset();
    engine::Time().Reset();
    engine::Node* root = engine::Engine::Get().SceneRoot();
    const int groups = 50;
    for (int g = 0; g < groups; ++g) {
        engine::Node* group = root->CreateChild("group" + std::to_string(g));
        // 5000 / 50 - 1 is 99 children, which with their group node makes 100 per group and 5,000
        // in all.
        for (int i = 0; i < 5000 / groups - 1; ++i) {
            engine::Node* n = group->CreateChild("n" + std::to_string(i));
            auto* s = n->AddComponent<Spinner>();
            s->StartRoutine(Pulse(n));
            engine::DOLocalMoveX(n, 5, 1).SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    state.counters["nodes"] = static_cast<double>(engine::Engine::Get().NodeCount());
    // At a fixed step of 1/60 s the 0.25 s waits end about every 15 frames. The routines start
    // together, so their wake-ups fall in the same frames.
    for (auto _ : state) engine::Engine::Get().Frame(1.0 / 60.0);
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_FrameUpdate5000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
