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
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace ui_test {

// A run of the game on a fresh data folder with two plain scenes, "MainMenu" and "Lesson", started in the
// lesson. Restart() begins a later run on the same data folder, as the learner starting the game again.
class UiTest : public testing_support::EngineTest {
protected:
    UiTest() {
        Prepare();
        Open("Lesson");
    }
    ~UiTest() override { engine.reset(); }  // the preferences are written while the folder still exists

    void Prepare() {
        engine::Application::SetPersistentDataPath(data.path().string());
        engine::Application::SetSystemLanguage("en-US");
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
        Open("Lesson");
    }

    void Open(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frame();
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

    // Frames until the game manager's scene load is over.
    void FinishLoading(int maxFrames = 60) {
        for (int i = 0; i < maxFrames; ++i) {
            GameManager* manager = GameManager::existingInstance();
            if (!manager || !manager->isLoading()) return;
            Frame();
        }
        ADD_FAILURE() << "the scene load did not finish within " << maxFrames << " frames";
    }

    static void SetScreen(int width, int height) {
        engine::Screen::SetSize(width, height);
        engine::UiSystem::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    }

    testing_support::TempDir data;
};

}  // namespace ui_test
