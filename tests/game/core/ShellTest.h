#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace shell_test {

// A run of the game on a fresh data folder, with three plain scenes: "Start" (the first of the build),
// "MainMenu" and "Lesson". Restart() begins a later run on the same data folder.
class ShellTest : public testing_support::EngineTest {
protected:
    ShellTest() { Prepare(); }
    ~ShellTest() override {
        // The preferences are written as the engine shuts down; the data folder must still be there.
        engine.reset();
    }

    void Prepare() {
        engine::Application::SetPersistentDataPath(data.path().string());
        engine::Application::SetSystemLanguage("en-US");
        engine::SceneManager::Register("Start", 0,
                                       [](engine::Scene&) { engine::GameObject::Create("StartRoot"); });
        engine::SceneManager::Register("MainMenu", 1,
                                       [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
        engine::SceneManager::Register("Lesson", 2,
                                       [](engine::Scene&) { engine::GameObject::Create("LessonRoot"); });
    }

    void Restart() {
        engine::Preferences::Save();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        Prepare();
    }

    // Opens a scene at once (as the runner opens the first one) and lets it start.
    void Open(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frame();
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

    // Holds the axis for one frame.
    void Hold(const char* axis, float value = 1) {
        input.SetAxis(axis, value);
        Frame();
    }
    // A press and a release, a frame each.
    void Tap(const char* axis) {
        Hold(axis, 1);
        Hold(axis, 0);
    }
    // Frames until no scene load is pending and the game manager's loading screen is gone.
    void FinishLoading(int maxFrames = 30);

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    static bool Playing(const engine::Ref<engine::AudioSource>& source) {
        return source && source->isPlaying();
    }

    testing_support::TempDir data;
    engine::ScriptedInput input;
};

}  // namespace shell_test
