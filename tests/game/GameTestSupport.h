/*
 * Gives each game test the same starting point by replacing the engine's shared store, clock,
 * random seed and log sink before the test, and detaching the clock and the sink afterwards. A
 * derived fixture that overrides SetUp has to call this one before it uses Store() or Now(),
 * because both read what is installed there.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "game/progress/GameData.h"

namespace tessaline::testing {

// A fresh in-memory store, a simulated device clock at a fixed local moment (UTC+2), the
// launch state reset, a seeded shared random source and the log captured.
class GameStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SetPrefs(engine::PreferenceStore::Open(":memory:"));
        clock = std::make_shared<engine::SimulatedClock>(engine::DateTime::FromCivil(2024, 3, 10, 12, 0, 0),
                                                         7200);
        engine::SetDeviceClock(clock);
        GameData::ResetLaunchState();
        engine::Random::Shared().Seed(12345);
        engine::SetLogEnabled(true);
        // The sink captures this, so TearDown has to remove it before the fixture dies. Info lines
        // are dropped, so Logged() finds only the other levels.
        engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) logLines.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::SetLogSink(nullptr);
        engine::SetDeviceClock(nullptr);
        GameData::ResetLaunchState();
    }

    engine::PreferenceStore& Store() { return engine::Prefs(); }
    engine::DateTime Now() const { return clock->Now(); }
    bool Logged(const std::string& part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<engine::SimulatedClock> clock;
    std::vector<std::string> logLines;
};

}  // namespace tessaline::testing
