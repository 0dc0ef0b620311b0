#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/GameTime.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/PopupDelayInter.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/GameServices.h"
#include "game/analytics/RemoteConfigController.h"
#include "services/ServiceStandIns.h"
#include "services/core/BuildSettings.h"
#include "services/core/SimScheduler.h"

// A fresh engine, preference store and set of simulators per test, with the sample build settings.
// The app root is stood in for by a node under the persistent root carrying the ad manager.
class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Log lines are kept, and shown only when the test fails.
        logLines = std::make_shared<Lines>();
        engine::SetLogSink([lines = logLines](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(lines->mutex);
            lines->text.emplace_back(line);
        });
        engine::Engine::Get().Reset();
        engine::SceneManager::Get().Reset();
        engine::Time().Reset();
        engine::MainThreadDispatcher::Get().Drain();
        engine::Device::Get().Reset();
        engine::SetPrefs(engine::PreferenceStore::Open(":memory:"));
        services::BuildSettings::SetCurrent(services::BuildSettings::Load(
            std::string(TESSALINE_SOURCE_DIR) + "/config/build_settings.sample.json"));
        tessaline::GameServices::Instance().Reset();
        tessaline::RemoteConfigController::ResetForLaunch();
        tessaline::AnalyticsController::SetInitialized(false);
        config = services::ServicesConfig::Defaults();
        // Quiet banners unless a test wants them: their refreshes would pay revenue at any moment.
        config.banner.refreshSeconds = 0;
        config.adaptive.refreshSeconds = 0;
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        tessaline::GameServices::Instance().Reset();
        services::ServiceStandIns::Get().Shutdown();
        services::ServiceStandIns::Get().SetWindowed(false);
        engine::MainThreadDispatcher::Get().Drain();
        engine::Time().Reset();
        tessaline::RemoteConfigController::ResetForLaunch();
        tessaline::AnalyticsController::SetInitialized(false);
        engine::SetLogSink(nullptr);
        if (HasFailure())
            for (auto& line : logLines->text) std::cerr << "  log: " << line << "\n";
    }

    std::vector<std::string> LogText() const {
        std::lock_guard lock(logLines->mutex);
        return logLines->text;
    }

    // Simulators from `config`; dataDir empty keeps their files in memory.
    void StartServices(const std::string& dataDir = "") {
        services::ServiceStandIns::Get().Configure(config, dataDir);
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().Frame(1.0 / 60.0);
    }
    static void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // Frames until pred holds, at most maxSeconds of simulated time; true when it held.
    template <typename P>
    static bool StepUntil(P pred, double maxSeconds = 60) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    static services::MediationSimulator& Mediation() {
        return services::ServiceStandIns::Get().MediationSim();
    }
    static services::NetworkAdsSimulator& Network() {
        return services::ServiceStandIns::Get().NetworkAdsSim();
    }

    services::ServicesConfig config;
    struct Lines {
        std::mutex mutex;
        std::vector<std::string> text;
    };
    std::shared_ptr<Lines> logLines;
};

// Services plus an initialised ad manager with both full-screen ads loaded.
class AdsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        config.interstitial.latency = 0.2;
        config.rewarded.latency = 0.2;
        config.interstitial.showSeconds = 2;
        config.rewarded.showSeconds = 3;
        config.rewarded.skipAfterSeconds = 1;
    }

    // Call after adjusting `config`.
    void StartAds(bool waitForLoads = true) {
        StartServices();
        root = engine::Engine::Get().PersistentRoot()->CreateChild("GameController");
        ads = root->AddComponent<tessaline::AdmobAds>();
        ads->Init();
        if (waitForLoads) {
            ASSERT_TRUE(StepUntil(
                [&] { return tessaline::AdmobAds::isAdmobInitDone && Mediation().IsInitialized(); }));
            StepUntil(
                [&] {
                    return ads->IsLoadedInterstitial() && Mediation().IsRewardedAdReady(Units().rewardedUnit);
                },
                2);
        }
    }
    static const services::BuildSettings& Units() { return services::BuildSettings::Current(); }

    engine::Node* root = nullptr;
    tessaline::AdmobAds* ads = nullptr;
};
