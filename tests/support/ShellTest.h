#pragma once

// A run of the game on its own data folder, as the learner's device starts it. StartRun() points the run
// at the folder and the device's language; Relaunch() closes the game, writing what it keeps, and starts a
// fresh engine on the same folder, as the learner starting the game again. Fixtures register the scenes
// they need after each of those. For game tests: it waits on the game manager's scene loads.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameManager.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace testing_support {

class ShellTest : public EngineTest {
protected:
    ~ShellTest() override { engine.reset(); }  // the preferences are written while the folder still exists

    void StartRun(const char* locale = "en-US") {
        engine::Application::SetPersistentDataPath(data.path().string());
        engine::Application::SetSystemLanguage(locale);
    }
    void Relaunch(const char* locale = "en-US") {
        engine::Preferences::Save();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        StartRun(locale);
    }

    // Opens a scene at once (as the runner opens the first one) and lets it start.
    void Open(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frame();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    // The object at `path` in the open scenes; a failed test (by exception) when there is none.
    static engine::GameObject& At(const std::string& path) {
        engine::GameObject* object = engine::GameObject::FindAtPath(path);
        if (!object) throw std::runtime_error("nothing at " + path);
        return *object;
    }
    // Whether the object at `path` is there and shown.
    static bool Shown(const std::string& path) {
        engine::GameObject* object = engine::GameObject::FindAtPath(path);
        return object && object->activeInHierarchy();
    }

    // Frames until the game manager's scene load is over; a failure when it takes longer than `maxFrames`.
    void FinishLoading(int maxFrames = 60) {
        for (int i = 0; i < maxFrames; ++i) {
            GameManager* manager = GameManager::existingInstance();
            if (!manager || !manager->isLoading()) return;
            Frame();
        }
        ADD_FAILURE() << "the scene load did not finish within " << maxFrames << " frames";
    }

    TempDir data;
};

}  // namespace testing_support
