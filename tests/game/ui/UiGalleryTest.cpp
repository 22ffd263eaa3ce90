/*
 * Loads the gallery scene with a temporary folder as the data path, presses a key through scripted
 * input and reads back the file that the scene's exporter object writes. The folder has to be set
 * and the scenes registered before the gallery is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "game/localization/EnglishTextExporter.h"
#include "game/localization/TextKeys.h"
#include "game/scenes/SceneList.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

class UiGalleryTest : public testing_support::EngineTest {
protected:
    // The engine is shut down in the destructor body, which runs before the members are destroyed,
    // so the input and the folder outlive it.
    ~UiGalleryTest() override { engine.reset(); }
    testing_support::TempDir data;
    engine::ScriptedInput input;
};

// The gallery shows the game's panels in one place, so it is where a translator's list of texts is made.
TEST_F(UiGalleryTest, PressingTheRightBracketExportsTheTextsOnShow) {
    engine::Application::SetPersistentDataPath(data.path().string());
    RegisterGameScenes();
    engine::SceneManager::LoadScene(SceneNames::UiGallery);
    Frames(2);
    engine::GameObject* holder = engine::GameObject::Find("EnglishTextExporter");
    ASSERT_NE(holder, nullptr);
    const EnglishTextExporter& exporter = *holder->GetComponent<EnglishTextExporter>();
    ASSERT_FALSE(exporter.exportFileName.empty());
    // Shows that the file found later comes from the key press and not from loading the scene.
    EXPECT_FALSE(std::filesystem::exists(exporter.ExportPath()));

    input.Key("RightBracket", true);
    Frame();
    input.Key("RightBracket", false);
    Frame();
    ASSERT_TRUE(std::filesystem::exists(exporter.ExportPath()));
    std::ifstream file(exporter.ExportPath());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(std::string(TextKeys::hintSliders)), std::string::npos)
        << "the gallery's hint is among the texts";
}

}  // namespace
