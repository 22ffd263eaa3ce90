#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"

namespace testing_support {

// Steps 1/60 s frames until `done` holds or `seconds` of wall-clock time have passed, resting a moment
// between frames so that servers on other threads get their turn. Whether `done` held.
inline bool FramesUntil(engine::Engine& engine, const std::function<bool()>& done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
