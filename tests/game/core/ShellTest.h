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
#include "support/ShellTest.h"

namespace shell_test {

// A run of the game on a fresh data folder, with three plain scenes: "Start" (the first of the build),
// "MainMenu" and "Lesson". Restart() begins a later run on the same data folder.
class ShellTest : public testing_support::ShellTest {
protected:
    ShellTest() { Prepare(); }

    void Prepare() {
        StartRun();
        engine::SceneManager::Register("Start", 0,
                                       [](engine::Scene&) { engine::GameObject::Create("StartRoot"); });
        engine::SceneManager::Register("MainMenu", 1,
                                       [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
        engine::SceneManager::Register("Lesson", 2,
                                       [](engine::Scene&) { engine::GameObject::Create("LessonRoot"); });
    }

    void Restart() {
        Relaunch();
        Prepare();
    }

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
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    static bool Playing(const engine::Ref<engine::AudioSource>& source) {
        return source && source->isPlaying();
    }

    engine::ScriptedInput input;
};

}  // namespace shell_test
