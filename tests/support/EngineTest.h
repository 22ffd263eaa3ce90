#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testing_support {

// A test with its own running engine and a clean log; step it frame by frame like the headless runner.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine = std::make_unique<engine::Engine>(1234u);
    }
    ~EngineTest() override { engine.reset(); }

    void Frame(float seconds = 1.0f / 60.0f) { engine->Step(seconds); }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine->Step(seconds);
    }
    void Seconds(float seconds) { engine->Run(seconds); }

    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
