// The game shell in the first scene of the build (the language picker of a first run), and the settings
// check it makes when the game starts.

#include <gtest/gtest.h>

#include <string>

#include "ShellTest.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/ui/ConfirmationPopUp.h"

#include "support/LogLines.h"

namespace {

using engine::LogLevel;
using shell_test::ShellTest;

class FirstSceneAndSettingsTest : public ShellTest {
protected:
    GameManager& StartIn(const std::string& scene) {
        Open(scene);
        GameManager& manager = GameManager::instance();
        Frame();
        return manager;
    }
    static int LinesWith(LogLevel level, const std::string& part) {
        return testing_support::CountLogLines(level, part);
    }
};

TEST_F(FirstSceneAndSettingsTest, CancelInTheFirstSceneOpensNoPauseMenu) {
    GameManager& manager = StartIn("Start");
    Tap("Cancel");
    EXPECT_FALSE(manager.isPaused);
    EXPECT_FALSE(Shown(manager.pauseMenu));
    EXPECT_FALSE(Shown(manager.menuButton));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // Not even after the first scene was loaded again through the loading screen.
    manager.LoadLevel(0);
    FinishLoading();
    Tap("Cancel");
    EXPECT_FALSE(manager.isPaused);
    EXPECT_FALSE(Shown(manager.pauseMenu));
    EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(FirstSceneAndSettingsTest, InTheFirstSceneCancelStillAnswersQuestionsAndClosesAnOpenPause) {
    GameManager& manager = StartIn("Start");
    bool answered = false, confirmed = true;
    manager.AskForConfirmation("leave?", [&](bool yes) {
        answered = true;
        confirmed = yes;
    });
    Tap("Cancel");
    EXPECT_TRUE(answered);
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(manager.isPaused);

    // A pause opened by its button (shown after a load of the scene) goes back and closes with "Cancel".
    manager.PressedPause();
    manager.PressedOptionsButton();
    Tap("Cancel");
    EXPECT_TRUE(Shown(manager.pauseMenu));
    EXPECT_FALSE(Shown(manager.optionsMenu));
    Tap("Cancel");
    EXPECT_FALSE(manager.isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FirstSceneAndSettingsTest, SettingsOfTheWrongKindOrRangeAreNamedOnceWhenTheGameStarts) {
    data.Write("preferences.json",
               R"({"format": "bowline-preferences", "version": 1, "values": )"
               R"({"musicVolume": "abc", "sfxVolume": -40, "language": 12, "tillerControls": 1}})");
    StartIn("Lesson");
    Frames(5);
    EXPECT_EQ(
        LinesWith(LogLevel::Warning,
                  R"(Preference "musicVolume" holds the text "abc", but the game keeps an integer there)"),
        1);
    EXPECT_EQ(
        LinesWith(LogLevel::Warning, R"(Preference "sfxVolume" holds the integer -40, outside the range)"),
        1);
    EXPECT_EQ(LinesWith(LogLevel::Warning,
                        R"(Preference "language" holds the integer 12, but the game keeps a text there)"),
              1);
    EXPECT_EQ(LinesWith(LogLevel::Warning, R"(Preference "tillerControls")"), 0);

    Restart();
    engine::Preferences::DeleteAll();
    engine::Log::Clear();
    StartIn("Lesson");
    EXPECT_EQ(LinesWith(LogLevel::Warning, "Preference \""), 0) << "a clean store is not mentioned";
}

}  // namespace
