// One software-rendered 1080 x 1920 frame (the headless path) of 500 world sprites and 100
// overlay labels in several scripts. Goal: 16 ms or less per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/render/Canvas.h"
#include "engine/render/EngineComponents.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace {

// Labels pick their text by index modulo 8, so label 9 shows the second string followed by its own
// number.
const char* const kTexts[] = {"Coins 1250", "Добро пожаловать", "ドレスアップ対決", "مرحبا بك",
                              "ยินดีต้อนรับ",   "欢迎来到换装对决", "드레스업 대결",    "Level 7 - Beach"};

std::vector<engine::Label*> BuildScene(int sprites, int labels) {
    // SDL reads this variable when its video starts, so it has to be set before InitHeadless.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::RegisterEngineComponents();
    engine::Assets::Get().SetContentDir(TESSALINE_SOURCE_DIR "/tests/fixtures/render");
    std::string error;
    if (!engine::Renderer::Get().InitHeadless(1080, 1920, &error)) std::abort();
    engine::Engine::Get().Reset();
    engine::Node* root = engine::Engine::Get().SceneRoot();
    const char* layers[] = {"Background", "Default", "Dress", "Hair"};
    // The fixed seed gives the same scene in every run, which keeps timings comparable.
    unsigned seed = 7;
    // Unsigned arithmetic wraps without undefined behaviour. The shift drops the low bits, which
    // repeat quickly in this kind of generator, and the mask leaves 0 to 65535.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int i = 0; i < sprites; ++i) {
        engine::Node* n = root->CreateChild("sprite" + std::to_string(i));
        // Gives x from -5.00 to 4.99 and y from -9.00 to 8.99. Braces evaluate left to right, so x
        // takes the first draw on every compiler.
        n->localPosition = {(next() % 1000) / 100.0f - 5.0f, (next() % 1800) / 100.0f - 9.0f, 0};
        float s = 0.6f + (next() % 100) / 100.0f;  // 60 to 160 px
        n->localScale = {s, s};
        // One sprite in ten is rotated, 50 of the 500. Only these take the extra draw.
        if (i % 10 == 0) n->localRotation = static_cast<float>(next() % 360);
        n->sortingLayer = layers[i % 4];
        n->sortingOrder = static_cast<int>(next() % 10);
        auto* sr = n->AddComponent<engine::SpriteRenderer>();
        // Layer and sprite both follow the index: even ones are "frame" on Background or Dress,
        // odd ones "square" on Default or Hair. Each layer therefore holds a single kind of
        // sprite.
        sr->sprite = i % 2 ? "square" : "frame";
        sr->color = {(next() % 255) / 255.0f, (next() % 255) / 255.0f, (next() % 255) / 255.0f, 0.9f};
    }
    engine::Node* canvas = root->CreateChild("canvas");
    canvas->AddComponent<engine::Canvas>();
    std::vector<engine::Label*> out;
    for (int i = 0; i < labels; ++i) {
        engine::Node* n = canvas->CreateChild("label" + std::to_string(i));
        n->hasRect = true;
        n->sizeDelta = {400, 80};
        // Two columns with rows 36 apart: labels 0 and 1 sit at y 900, labels 98 and 99 at 900 -
        // 49 * 36 = -864.
        n->SetAnchoredPosition({(i % 2 ? 250.0f : -250.0f), 900.0f - (i / 2) * 36.0f});
        auto* l = n->AddComponent<engine::Label>();
        l->text = std::string(kTexts[i % 8]) + " " + std::to_string(i);
        l->fontSize = 32;
        out.push_back(l);
    }
    engine::Renderer::Get().Render();  // rasterise sprites and text once
    return out;
}

// Clears the scene while the renderer is still up, then shuts the renderer down. BuildScene starts
// both afresh for the next benchmark.
void Teardown() {
    engine::Engine::Get().Reset();
    engine::Renderer::Get().Shutdown();
}

void BM_Frame500Sprites100Labels(benchmark::State& state) {
    BuildScene(500, 100);
    for (auto _ : state) engine::Renderer::Get().Render();
    state.counters["drawCalls"] = engine::Renderer::Get().LastDrawCalls();
    Teardown();
}
BENCHMARK(BM_Frame500Sprites100Labels)->Unit(benchmark::kMillisecond);

// The same frame while 10 labels change their text every frame (a counting timer, coins).
void BM_Frame500Sprites100LabelsTenChanging(benchmark::State& state) {
    auto labels = BuildScene(500, 100);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The number differs between labels and between frames: frame 1 shows 10 to 19, frame 2
        // shows 20 to 29. No text comes back, so an earlier frame's text cannot be reused.
        for (int i = 0; i < 10; ++i)
            labels[static_cast<size_t>(i)]->text = "Coins " + std::to_string(frame * 10 + i);
        engine::Renderer::Get().Render();
    }
    Teardown();
}
BENCHMARK(BM_Frame500Sprites100LabelsTenChanging)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
