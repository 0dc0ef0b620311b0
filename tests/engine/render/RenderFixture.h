/*
 * Gives render tests a headless renderer, the fixture content directory, and helpers to build a
 * scene, capture it and read pixels. Set-up runs the base fixture first, clears events and input,
 * then swaps the content directory and starts the renderer; tear-down shuts the renderer down and
 * puts the directory back. Probes go from canvas units through SX and SY to a pixel index.
 */
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/EngineComponents.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

// A headless 1080 x 1920 output (one pixel per canvas unit) over a fresh engine, with the
// render fixtures as the content directory.
class RenderTest : public EngineTest {
  protected:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    static void SetUpTestSuite() {
        // SDL reads this when its video part starts, so it has to be set before the first
        // InitHeadless. The 1 overwrites a value inherited from the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        unsetenv("DISPLAY");
        engine::RegisterEngineComponents();
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::EventSystem::Get().Reset();
        engine::Input::Get().Clear();
        savedContent_ = engine::Assets::Get().ContentDir();
        engine::Assets::Get().SetContentDir(TESSALINE_SOURCE_DIR "/tests/fixtures/render");
        std::string error;
        // If this fails, the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(engine::Renderer::Get().InitHeadless(kWidth, kHeight, &error)) << error;
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::EventSystem::Get().Reset();
        engine::Renderer::Get().Shutdown();
        engine::Assets::Get().SetContentDir(savedContent_);
    }

    static engine::Node* MakeCanvas(engine::Node* parent = nullptr, const std::string& name = "Canvas") {
        engine::Node* n = (parent ? parent : Root())->CreateChild(name);
        n->AddComponent<engine::Canvas>();
        return n;
    }
    // A rectangle child centred at `pos` (canvas units from the parent's centre).
    static engine::Node* MakeRect(engine::Node* parent, const std::string& name, engine::Vec2 pos,
                                  engine::Vec2 size) {
        engine::Node* n = parent->CreateChild(name);
        n->hasRect = true;
        n->sizeDelta = size;
        n->SetAnchoredPosition(pos);
        return n;
    }
    static std::vector<uint32_t> Capture() {
        std::vector<uint32_t> px;
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(engine::Renderer::Get().Capture(&px, &error)) << error;
        return px;
    }
    // The buffer is stored row by row, so x must be in 0..1079 and y in 0..1919. The mask drops
    // the top byte and leaves 0xRRGGBB.
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) {
        return px[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] & 0xFFFFFFu;
    }
    // Screen pixel of a canvas point (centre origin, y up) at one pixel per unit.
    static int SX(float x) { return kWidth / 2 + static_cast<int>(x); }
    // The sign flips because rows grow downwards: SY(200) = 760 lies above SY(-200) = 1160. The
    // cast drops fractions.
    static int SY(float y) { return kHeight / 2 - static_cast<int>(y); }
    static std::string OutDir() { return TESSALINE_BINARY_DIR "/tests-out"; }

  private:
    std::string savedContent_;
};
