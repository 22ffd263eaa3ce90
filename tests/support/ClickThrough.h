#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

// Presses the interface elements at `paths` in turn, as a learner tapping through to a screen, and runs
// `settle` after each press so that what it opens has appeared. Call it inside ASSERT_NO_FATAL_FAILURE:
// a path that is missing or cannot be pressed ends the test there.
inline void ClickThrough(const std::vector<const char*>& paths, const std::function<void()>& settle) {
    for (const char* path : paths) {
        engine::GameObject* target = engine::GameObject::FindAtPath(path);
        ASSERT_NE(target, nullptr) << path;
        std::string problem;
        ASSERT_TRUE(engine::UiSystem::Click(*target, &problem)) << path << ": " << problem;
        settle();
    }
}

}  // namespace testing_support
