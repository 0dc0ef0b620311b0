#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/GameTime.h"

// Fresh engine, store, device and audio per test; Step runs simulated 1/60 s frames.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::SceneManager::Get().Reset();
        engine::Time().Reset();
        engine::SetPrefs(engine::PreferenceStore::Open(":memory:"));
        engine::Device::Get().Reset();
        engine::AudioSystem::Get().Init(std::string(TESSALINE_SOURCE_DIR) + "/content/audio", false);
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        engine::SceneManager::Get().Reset();
        engine::Assets::Get().SetContentDir("content");
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Get().Frame(1.0 / 60.0);
            engine::AudioSystem::Get().Update(1.0 / 60.0);  // as the game's loop does
        }
    }
    static void Wait(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    static engine::Node* Root() { return engine::Engine::Get().SceneRoot(); }

    // A throw-away content folder for layouts of one test.
    std::filesystem::path MakeContent() {
        auto dir = std::filesystem::path(TESSALINE_BINARY_DIR) / "tests-tmp" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Assets::Get().SetContentDir(dir.string());
        return dir;
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};
