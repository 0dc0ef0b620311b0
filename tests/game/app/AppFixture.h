#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Canvas.h"
#include "engine/render/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/GameTime.h"
#include "game/GameSetup.h"
#include "game/app/GameController.h"
#include "game/app/Initiate.h"
#include "game/app/audio/MusicManager.h"
#include "game/app/boxes/BoxController.h"
#include "game/app/localize/LocalizationAsset.h"
#include "game/app/localize/LocalizeService.h"
#include "game/rewards/DataContain.h"
#include "game/rewards/MoneyEffectController.h"
#include "services/consent/ConsentSimulator.h"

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
        tessaline::LocalizationAsset::Get().Reset();
        tessaline::Initiate::areWeFading = false;
        // The consent SDK stays silent unless a test wants the start-up to go on.
        services::ConsentSimulator::Get().Reset();
        services::ConsentSimulator::Get().config().neverAnswer = true;
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        engine::SceneManager::Get().Reset();
        engine::Assets::Get().SetContentDir("content");
        tessaline::LocalizationAsset::Get().Reset();
        services::ConsentSimulator::Get().Reset();
        engine::Time().timeScale = 1;
        engine::SetLogSink(nullptr);
    }
    // The game's own content folder, its component types and its localization tables.
    static void UseGameContent() {
        engine::Assets::Get().SetContentDir(std::string(TESSALINE_SOURCE_DIR) + "/content");
        engine::RegisterEngineComponents();
        tessaline::RegisterGameComponents();
        tessaline::LocalizeService::Instance().Init();
    }
    // An app root like the start-up scene's: root services, popup stack and effects layer. It
    // waits for a consent answer that does not come unless the test configures the SDK.
    static tessaline::GameController* MakeRoot() {
        engine::Node* n = Root()->CreateChild("GameController");
        auto* root = n->AddComponent<tessaline::GameController>();
        n->AddComponent<tessaline::MusicManager>();
        n->AddComponent<tessaline::DataContain>()->giftDatabase =
            tessaline::GiftDatabase::Load("UI/GiftDatabase", nullptr);
        engine::Node* layer = n->CreateChild("EffectLayer");
        layer->AddComponent<engine::Canvas>()->sortingOrder = 30000;
        auto* fx = n->AddComponent<tessaline::MoneyEffectController>();
        fx->parentPool = layer;
        n->CreateChild("BoxController")->AddComponent<tessaline::BoxController>();
        // Wired like the template: the root takes its siblings when it wakes, so wake it again.
        root->Awake();
        return root;
    }
    static void QuietLog() {
        engine::SetLogSink([](engine::LogLevel, std::string_view) {});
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
