/*
 * Resets the engine, clock, device and main-thread queue around each test, so no state leaks from
 * one to the next. A test may edit config, then calls Start to apply it and Step to advance frames
 * by hand. Log lines meanwhile collect in a shared buffer.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/GameTime.h"
#include "services/ServiceStandIns.h"

// Fresh simulators and timeline per test; log lines are captured for the tests that read them.
class StandInTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lines = std::make_shared<Captured>();
        // The sink holds its own shared_ptr, so the buffer lives as long as the sink does.
        engine::SetLogSink([l = lines](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(l->mutex);
            l->text.emplace_back(line);
        });
        engine::Engine::Get().Reset();
        engine::Time().Reset();
        engine::Device::Get().Reset();
        engine::MainThreadDispatcher::Get().Drain();
        config = services::ServicesConfig::Defaults();
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        services::ServiceStandIns::Get().Shutdown();
        engine::MainThreadDispatcher::Get().Drain();
        // Removed last, so lines logged during shutdown are still captured.
        engine::SetLogSink(nullptr);
    }
    void Start(const std::string& dataDir = "") {
        services::ServiceStandIns::Get().Configure(config, dataDir);
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().Frame(1.0 / 60.0);
    }
    // Adding 0.5 rounds to the nearest frame: 0.11 s is 6.6 frames, so 7 run.
    static void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    std::vector<std::string> Log() const {
        std::lock_guard lock(lines->mutex);
        return lines->text;
    }
    void ClearLog() {
        std::lock_guard lock(lines->mutex);
        lines->text.clear();
    }

    struct Captured {
        std::mutex mutex;
        std::vector<std::string> text;
    };
    std::shared_ptr<Captured> lines;
    services::ServicesConfig config;
};
