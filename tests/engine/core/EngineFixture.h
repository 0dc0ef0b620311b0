/*
 * Gives the engine tests clean shared engine, scene and time state, and lets them run frames by
 * hand instead of in real time.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/GameTime.h"

// Fresh engine state per test; Step advances simulated 1/60 s frames.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::SceneManager::Get().Reset();
        engine::Time().Reset();
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        engine::SceneManager::Get().Reset();
    }
    static void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().Frame(dt);
    }
    // Looked up on each call because loading a scene replaces the root; a stored pointer would go
    // stale.
    static engine::Node* Root() { return engine::Engine::Get().SceneRoot(); }
};
