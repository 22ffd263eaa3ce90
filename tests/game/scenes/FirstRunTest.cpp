/*
 * Starts the game from its first scene and follows a learner through the language choice, the main
 * menu and into a lesson. The fixture sets up a run for a device language, registers the scenes
 * and loads build index 0, and the tests then press buttons by their object path and wait for
 * loading to finish. What a run shows depends on the stored preferences, so tests that go through
 * several languages delete them between launches. A stored first-run preference decides whether
 * the language question appears at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/PrefKeys.h"
#include "game/scenes/SceneList.h"
#include "support/ShellTest.h"

namespace {

using engine::GameObject;

// The game as it starts: the first scene of the build, on a device of the given language.
class FirstRunTest : public testing_support::ShellTest {
protected:
    // The scenes are registered before index 0 is looked up, since the lookup needs them. Two
    // frames then pass before a test inspects the scene.
    void Launch(const char* locale = "en-US") {
        StartRun(locale);
        RegisterGameScenes();
        engine::SceneManager::LoadScene(engine::SceneManager::GetSceneNameByBuildIndex(0));
        Frames(2);
    }
    void Relaunch(const char* locale = "en-US") {
        // Hides the base method of the same name, so the call has to be qualified; without that it
        // would call itself forever.
        testing_support::ShellTest::Relaunch(locale);
        Launch(locale);
    }
    static std::string Scene() { return ActiveScene(); }
    // Returns null when the dropdown is missing, so a test can assert on it before reading the
    // caption.
    static engine::Dropdown* LanguageChoice() {
        GameObject* object = GameObject::Find("Canvas/Panel/LanguageDropdown");
        return object ? object->GetComponent<engine::Dropdown>() : nullptr;
    }
    // Presses through the interface system and then runs one frame for the effects. The ASSERT for
    // a missing object ends only this helper, not the test that called it.
    void Click(const char* path) {
        GameObject* object = GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        std::string problem;
        EXPECT_TRUE(engine::UiSystem::Click(*object, &problem)) << problem;
        Frame();
    }
};

TEST_F(FirstRunTest, TheBuildStartsWithTheLanguageSceneAndThenTheMainMenu) {
    Launch();
    EXPECT_EQ(engine::SceneManager::GetSceneNameByBuildIndex(0), SceneNames::SelectLanguage);
    EXPECT_EQ(engine::SceneManager::GetBuildIndexByName(SceneNames::MainMenu), SceneIndices::MainMenu);
    EXPECT_EQ(Scene(), "SelectLanguage");
}

// German is taken over from the device, while French falls back to English - US, so the dropdown
// always has a valid entry selected.
TEST_F(FirstRunTest, TheFirstRunAsksForTheLanguageWithTheDevicesLanguageChosen) {
    struct Case {
        const char* locale;
        const char* shown;
    };
    for (const Case& c :
         {Case{"en-US", "English - US"}, Case{"de-DE", "Deutsch"}, Case{"fr-FR", "English - US"}}) {
        SCOPED_TRACE(c.locale);
        Relaunch(c.locale);
        ASSERT_NE(LanguageChoice(), nullptr);
        EXPECT_EQ(LanguageChoice()->captionText->text, c.shown);
        GameManager* manager = GameManager::existingInstance();
        ASSERT_NE(manager, nullptr) << "the picker uses the game manager's overlay";
        EXPECT_FALSE(manager->menuButton->activeSelf()) << "no pause button in the first scene";
        // Clears what this pass stored, so the next locale starts as a first run again.
        engine::Preferences::DeleteAll();
    }
}

TEST_F(FirstRunTest, ConfirmingGoesToTheMainMenuWithMusicAndThePauseButton) {
    Launch();
    Click("Canvas/Panel/ConfirmButton");
    // Checked before loading is finished, while the loading screen still covers the change of
    // scene.
    EXPECT_TRUE(GameManager::instance().loadingScreen->activeSelf());
    FinishLoading();
    EXPECT_EQ(Scene(), "MainMenu");
    SoundtrackManager& sounds = SoundtrackManager::instance();
    EXPECT_TRUE(sounds.music->isPlaying());
    EXPECT_FALSE(sounds.oceanBreeze->isPlaying());
    EXPECT_TRUE(GameManager::instance().menuButton->activeSelf());
    GameObject* title = GameObject::Find("Canvas/SafeArea/TopBar/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Bowline");
    EXPECT_FALSE(
        GameObject::Find("Canvas/SafeArea/Lessons/Caption")->GetComponent<engine::Text>()->text.empty());
}

TEST_F(FirstRunTest, AGermanLearnerWhoPicksEnglishGetsEnglishMenus) {
    Launch("de-DE");
    EXPECT_EQ(LocalizationManager::instance().currentLanguage(), Language::de_de);
    // The language value doubles as the position in the dropdown, so the order of the choices must
    // match the enum.
    LanguageChoice()->SetValue(static_cast<int>(Language::en_us));
    Click("Canvas/Panel/ConfirmButton");
    FinishLoading();
    EXPECT_EQ(LocalizationManager::instance().currentLanguage(), Language::en_us);
    // Compared with the phrase lookup instead of a fixed word, so rewording the label does not
    // break the test; the line before has already fixed the language as English.
    EXPECT_EQ(
        GameObject::Find("Canvas/SafeArea/TopBar/OptionsButton/Label")->GetComponent<engine::Text>()->text,
        LocalizationManager::GetPhrase(TextKeys::uiOptions));
}

TEST_F(FirstRunTest, ALaterRunGoesStraightToTheMainMenu) {
    engine::Application::SetPersistentDataPath(data.path().string());
    // Stored before Launch, because the first scene reads it as it starts. The data path is set
    // first so that the value goes to this test's directory.
    engine::Preferences::SetString(PrefKeys::isFirstRun, PrefKeys::falseText);
    Launch();
    // Looked up while the first scene is still active; once loading finishes, the main menu has
    // replaced it.
    EXPECT_FALSE(GameObject::FindAtPath("Canvas/Panel")->activeSelf()) << "the choice never shows";
    FinishLoading();
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(SoundtrackManager::instance().music->isPlaying());
}

// Having a stored value is not enough to skip the question; a stored true leaves the learner in
// the language scene.
TEST_F(FirstRunTest, AStoredTrueStillCountsAsAFirstRun) {
    engine::Application::SetPersistentDataPath(data.path().string());
    engine::Preferences::SetString(PrefKeys::isFirstRun, PrefKeys::trueText);
    Launch();
    // Gives a wrong jump to the main menu time to happen before the scene name is checked.
    Frames(10);
    EXPECT_EQ(Scene(), "SelectLanguage");
    EXPECT_NE(LanguageChoice(), nullptr);
}

TEST_F(FirstRunTest, TheMainMenuOffersEveryLessonInTheBuildAndLoadsItsScene) {
    Launch();
    int built = 0;
    // Registers a small scene under the Trim name and index that counts how often it is built. The
    // counter is captured by reference, so it must outlive the loading below.
    engine::SceneManager::Register(SceneNames::Trim, SceneIndices::Trim, [&built](engine::Scene&) {
        ++built;
        GameObject::Create("TrimRoot");
    });
    GameManager::instance().LoadMainMenu();
    FinishLoading();
    for (const LessonScene& lesson : LessonScenes()) {
        const std::string slide = std::string("Canvas/SafeArea/Lessons/Slides/") + lesson.sceneName + "Slide";
        // Works in both directions: a scene without a slide fails, and so does a slide whose scene
        // does not exist.
        EXPECT_EQ(GameObject::FindAtPath(slide) != nullptr, engine::SceneManager::Exists(lesson.sceneName))
            << "a lesson is offered exactly when its scene is in the build: " << slide;
    }
    Click("Canvas/StartPanel");
    Frames(40);                                          // the lessons slide in
    Click("Canvas/SafeArea/Lessons/Arrows/NextButton");  // the points of sail come first, the sail trim next
    Frames(30);
    Click("Canvas/SafeArea/Lessons/Slides/TrimSlide/Card/StartButton");
    FinishLoading();
    EXPECT_EQ(Scene(), "Trim");
    // One build shows that the start button loaded the scene registered above, and did so once.
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(SoundtrackManager::instance().oceanBreeze->isPlaying());
}

TEST_F(FirstRunTest, TheMainMenusOptionsOpenTheOptionsOverThePausedGame) {
    Launch();
    GameManager::instance().LoadMainMenu();
    FinishLoading();
    // The start panel has to be clicked away first, as in the lesson test above, before the menu's
    // own buttons are used.
    Click("Canvas/StartPanel");
    Click("Canvas/SafeArea/TopBar/OptionsButton");
    GameManager& manager = GameManager::instance();
    EXPECT_TRUE(manager.isPaused);
    EXPECT_TRUE(manager.optionsMenu->activeSelf());
}

TEST_F(FirstRunTest, TheGreetingTakesOneLineInEveryLanguage) {
    for (const char* locale : {"en-US", "de-DE"}) {
        SCOPED_TRACE(locale);
        Relaunch(locale);
        // Brings the layout up to date first, because the line count and width below are results
        // of it.
        engine::UiSystem::UpdateLayout();
        const engine::Text& welcome = *GameObject::Find("Canvas/Panel/Welcome")->GetComponent<engine::Text>();
        EXPECT_EQ(welcome.text, LocalizationManager::GetPhrase(TextKeys::uiWelcome));
        EXPECT_EQ(welcome.layout().lines.size(), 1u) << "a second line would crowd the prompt";
        // Also compares the width, since a single line could still run past the edges of its box.
        EXPECT_LE(welcome.layout().width, welcome.rectTransform().rect().width);
        engine::Preferences::DeleteAll();
    }
}

}  // namespace
