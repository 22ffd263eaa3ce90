#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "support/ShellTest.h"

namespace ui_test {

// A run of the game on a fresh data folder with two plain scenes, "MainMenu" and "Lesson", started in the
// lesson. Restart() begins a later run on the same data folder, as the learner starting the game again.
class UiTest : public testing_support::ShellTest {
protected:
    UiTest() {
        Prepare();
        Open("Lesson");
    }

    void Prepare() {
        StartRun();
        engine::SceneManager::Register("MainMenu", 1,
                                       [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
        engine::SceneManager::Register("Lesson", 2,
                                       [](engine::Scene&) { engine::GameObject::Create("LessonRoot"); });
    }

    void Restart() {
        Relaunch();
        Prepare();
        Open("Lesson");
    }

    static void SetScreen(int width, int height) {
        engine::Screen::SetSize(width, height);
        engine::UiSystem::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    }
};

}  // namespace ui_test
