/*
 * Works the overlay as a user would, by pressing objects found by their path under "GameManager"
 * and reading labels, visibility and stored preferences. It covers the pause menu, the options,
 * the language menu, the confirmation pop-up, the loading screen and the sizing of a desktop
 * window. Several tests call Restart() and start again to show that a choice comes from the
 * preferences and not from memory. Settings that the overlay reads at its start, such as the
 * platform or a stored volume, are put in place before StartIn().
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellTest.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/PrefKeys.h"
#include "game/ui/ConfirmationPopUp.h"

namespace {

using engine::GameObject;

// The overlay as the learner meets it: pressed through the interface, read off the screen.
class OverlayTest : public shell_test::ShellTest {
protected:
    GameManager& StartIn(const std::string& scene) {
        Open(scene);
        GameManager& manager = GameManager::instance();
        Frame();
        return manager;
    }
    // Throws with the full path when nothing is there, so a renamed or moved object is reported by
    // name instead of ending in a null dereference.
    static GameObject& At(const std::string& path) {
        GameObject* object = GameObject::FindAtPath("GameManager/" + path);
        if (!object) throw std::runtime_error("nothing at GameManager/" + path);
        return *object;
    }
    // A press that does not get through is reported with the reason from the interface system, and
    // the test goes on. The frame afterwards lets the overlay catch up before a caller reads it.
    void Click(const std::string& path) {
        std::string problem;
        EXPECT_TRUE(engine::UiSystem::Click(At(path), &problem)) << path << ": " << problem;
        Frame();
    }
    // The path must name the object that carries the Text itself, which for a button is its
    // "Label" child.
    static std::string TextAt(const std::string& path) { return At(path).GetComponent<engine::Text>()->text; }
    // Asks about the whole chain of parents, so an object inside a closed menu counts as not
    // shown.
    static bool ShownAt(const std::string& path) { return At(path).activeInHierarchy(); }
};

TEST_F(OverlayTest, ThePauseButtonOpensThePauseMenuAndResumeClosesIt) {
    GameManager& manager = StartIn("Lesson");
    Click("SafeArea/MenuButton");
    EXPECT_TRUE(manager.isPaused);
    EXPECT_FALSE(ShownAt("SafeArea/MenuButton"));
    EXPECT_EQ(TextAt("PauseMenu/Panel/Title"), "Paused");
    EXPECT_EQ(TextAt("PauseMenu/Panel/ResumeButton/Label"), "Resume");
    Click("PauseMenu/Panel/ResumeButton");
    EXPECT_FALSE(manager.isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(OverlayTest, EveryOverlayTextShowsAPhrase) {
    StartIn("Lesson");
    GameManager::instance().PauseGame();
    for (const char* path : {"PauseMenu/Panel/RestartButton/Label", "PauseMenu/Panel/MainMenuButton/Label",
                             "PauseMenu/Panel/OptionsButton/Label", "PauseMenu/Panel/HelpButton/Label",
                             "PauseMenu/Panel/FeedbackButton/Label", "PauseMenu/Panel/QuitButton/Label"}) {
        EXPECT_FALSE(TextAt(path).empty()) << path;
    }
    GameManager::instance().PressedOptionsButton();
    Frame();
    for (const char* path :
         {"OptionsMenu/Panel/Title", "OptionsMenu/Panel/MusicLabel", "OptionsMenu/Panel/SoundsLabel",
          "OptionsMenu/Panel/SteeringLabel", "OptionsMenu/Panel/WheelButton/Label",
          "OptionsMenu/Panel/LanguageButton/Label", "OptionsMenu/Panel/BackButton/Label"}) {
        EXPECT_FALSE(TextAt(path).empty()) << path;
    }
    // Complements the checks for empty labels: no text may have asked for its phrase before the
    // dictionary was ready.
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "Localization Dictionary not initialized"));
}

TEST_F(OverlayTest, RestartIsGreyedOutInTheMainMenuAndAvailableInALesson) {
    StartIn("MainMenu");
    GameManager::instance().PauseGame();
    Frame();
    // The pointer is used again after the scene load below. That works because the overlay belongs
    // to the persistent manager and is not rebuilt with the scene.
    auto* restart = At("PauseMenu/Panel/RestartButton").GetComponent<engine::Button>();
    EXPECT_FALSE(restart->IsInteractable());
    EXPECT_NE(At("PauseMenu/Panel/RestartButton/Label").GetComponent<engine::Text>()->color,
              engine::Colors::White);
    // Resumes before loading, since a plain load does not set the time scale back to 1.
    GameManager::instance().ResumeGame();

    GameManager::instance().LoadLevel("Lesson");
    FinishLoading();
    GameManager::instance().PauseGame();
    Frame();
    EXPECT_TRUE(restart->IsInteractable());
    EXPECT_EQ(At("PauseMenu/Panel/RestartButton/Label").GetComponent<engine::Text>()->color,
              engine::Colors::White);
}

TEST_F(OverlayTest, ThePauseMenuOffersQuitOnlyWhereAnAppMayQuit) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    StartIn("Lesson");
    GameManager::instance().PauseGame();
    Frame();
    EXPECT_FALSE(ShownAt("PauseMenu/Panel/QuitButton"));
    GameManager::instance().ResumeGame();
    // The platform changes after the overlay was built, so a choice made once at creation would
    // leave the button hidden.
    engine::Application::SetPlatform(engine::RuntimePlatform::WindowsPlayer);
    GameManager::instance().PauseGame();
    Frame();
    EXPECT_TRUE(ShownAt("PauseMenu/Panel/QuitButton"));
}

TEST_F(OverlayTest, TheConfirmationPopUpAsksOverThePauseMenuAndItsButtonsAnswer) {
    StartIn("Lesson");
    Click("SafeArea/MenuButton");
    Click("PauseMenu/Panel/MainMenuButton");
    ASSERT_TRUE(ShownAt("ConfirmationPopUp/ConfirmationPanel"));
    EXPECT_EQ(TextAt("ConfirmationPopUp/ConfirmationPanel/Panel/Description"),
              LocalizationManager::GetPhrase(LKeys::gReturnToMain));
    Click("ConfirmationPopUp/ConfirmationPanel/Panel/NoButton");
    EXPECT_FALSE(ShownAt("ConfirmationPopUp/ConfirmationPanel"));
    // Denying returns to the pause menu with the game still paused, so the same button can be
    // pressed again below.
    EXPECT_TRUE(GameManager::instance().isPaused);

    Click("PauseMenu/Panel/MainMenuButton");
    Click("ConfirmationPopUp/ConfirmationPanel/Panel/YesButton");
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(OverlayTest, TheOptionsShowTheSteeringInForceAndSwitchItOnAPress) {
    StartIn("Lesson");
    Click("SafeArea/MenuButton");
    Click("PauseMenu/Panel/OptionsButton");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::tillerControls, -1), 0)
        << "a fresh install stores wheel steering";
    EXPECT_TRUE(ShownAt("OptionsMenu/Panel/WheelButton"));
    EXPECT_FALSE(ShownAt("OptionsMenu/Panel/TillerButton"));

    // The visible button names the steering in force, and pressing it changes to the other one.
    // Just one of the two shows at a time.
    Click("OptionsMenu/Panel/WheelButton");
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::tillerControls), 1);
    EXPECT_TRUE(ShownAt("OptionsMenu/Panel/TillerButton"));
    EXPECT_FALSE(ShownAt("OptionsMenu/Panel/WheelButton"));

    Click("OptionsMenu/Panel/BackButton");
    EXPECT_TRUE(ShownAt("PauseMenu"));
    // The overlay is built anew after this, so the tiller button can show only if the stored 1 was
    // read back.
    Restart();
    StartIn("Lesson");
    GameManager::instance().PauseGame();
    GameManager::instance().PressedOptionsButton();
    Frame();
    EXPECT_TRUE(ShownAt("OptionsMenu/Panel/TillerButton")) << "the choice holds in a later run";
}

TEST_F(OverlayTest, TheOptionsRoundTheTextSizeAndSwitchReducedMotionAndBothHoldInALaterRun) {
    StartIn("Lesson");
    Click("SafeArea/MenuButton");
    Click("PauseMenu/Panel/OptionsButton");
    EXPECT_EQ(TextAt("OptionsMenu/Panel/TextSizeButton/Label"), "100 %");
    EXPECT_EQ(TextAt("OptionsMenu/Panel/ReducedMotionButton/Label"), "Off");
    engine::Text& title = *At("OptionsMenu/Panel/Title").GetComponent<engine::Text>();
    engine::Text& label = *At("OptionsMenu/Panel/TextSizeLabel").GetComponent<engine::Text>();
    // Measured at 100 % as the base for the comparison after the steps.
    const int titleSize = title.fontSizeUsed();
    struct Step {
        const char* shown;
        float scale;
    } steps[] = {{"125 %", 1.25f}, {"150 %", 1.5f}, {"100 %", 1.0f}, {"125 %", 1.25f}};
    // The sizes go round in a ring, from 100 to 125 to 150 and back to 100. The fourth press
    // leaves 125 in force, so the value stored for the later run differs from the default.
    for (const Step& step : steps) {
        Click("OptionsMenu/Panel/TextSizeButton");
        EXPECT_EQ(TextAt("OptionsMenu/Panel/TextSizeButton/Label"), step.shown);
        EXPECT_FLOAT_EQ(engine::UiSystem::textScale(), step.scale);
    }
    Frame();
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::textSize), 125);
    EXPECT_GT(title.fontSizeUsed(), titleSize) << "the title has room to grow";
    EXPECT_GE(label.fontSizeUsed(), 18) << "a text that has no room keeps its designed size";

    Click("OptionsMenu/Panel/ReducedMotionButton");
    EXPECT_EQ(TextAt("OptionsMenu/Panel/ReducedMotionButton/Label"), "On");
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::reducedMotion), 1);

    Restart();
    // Puts the scale back by hand. Otherwise the 1.25 expected below might be left over from the
    // run before instead of read from the preferences.
    engine::UiSystem::SetTextScale(1);
    StartIn("Lesson");
    EXPECT_FLOAT_EQ(engine::UiSystem::textScale(), 1.25f) << "the stored size holds from the start";
    GameManager::instance().PauseGame();
    GameManager::instance().PressedOptionsButton();
    Frame();
    EXPECT_EQ(TextAt("OptionsMenu/Panel/TextSizeButton/Label"), "125 %");
    EXPECT_EQ(TextAt("OptionsMenu/Panel/ReducedMotionButton/Label"), "On");
}

TEST_F(OverlayTest, TheVolumeSlidersStartAtTheStoredVolumesAndSetThem) {
    // Stored before the overlay exists. Volumes are kept as whole percentages, so 40 becomes a
    // slider value of 0.4, while the sounds, with nothing stored, start at 1.0.
    engine::Preferences::SetInt(PrefKeys::musicVolume, 40);
    StartIn("Lesson");
    GameManager& manager = GameManager::instance();
    manager.PauseGame();
    manager.PressedOptionsButton();
    Frame();
    EXPECT_FLOAT_EQ(manager.musicVolumeSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(manager.soundsVolumeSlider->value(), 1.0f);
    // Giving a slider its starting value must not pass through the path that stores a player's
    // change.
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::musicVolume), 40) << "showing the options stores nothing";

    manager.soundsVolumeSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(SoundtrackManager::instance().SFXVolume(), 0.25f);
    // The way back from slider to store: 0.25 is written as 25.
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::sfxVolume), 25);
    manager.musicVolumeSlider->SetValue(0.9f);
    EXPECT_FLOAT_EQ(SoundtrackManager::instance().MusicVolume(), 0.9f);
}

TEST_F(OverlayTest, TheLanguageMenuSwitchesTheLanguageAndReturnsToTheOptions) {
    StartIn("Lesson");
    Click("SafeArea/MenuButton");
    Click("PauseMenu/Panel/OptionsButton");
    Click("OptionsMenu/Panel/LanguageButton");
    ASSERT_TRUE(ShownAt("SelectLanguageMenu"));
    auto* dropdown = At("SelectLanguageMenu/Panel/LanguageDropdown").GetComponent<engine::Dropdown>();
    EXPECT_EQ(dropdown->captionText->text, "English - US");
    // The language's enum value is used as the index, so the entries of the dropdown must stand in
    // the order of the enum.
    dropdown->SetValue(static_cast<int>(Language::de_de));
    Click("SelectLanguageMenu/Panel/ConfirmButton");
    EXPECT_FALSE(ShownAt("SelectLanguageMenu"));
    EXPECT_TRUE(ShownAt("OptionsMenu"));
    EXPECT_EQ(LocalizationManager::instance().currentLanguage(), Language::de_de);
    EXPECT_EQ(TextAt("OptionsMenu/Panel/BackButton/Label"), LocalizationManager::GetPhrase(TextKeys::uiBack));
    // Had the label and the phrase both stayed English, the check above would still pass. This one
    // proves that the text on screen changed.
    EXPECT_NE(TextAt("OptionsMenu/Panel/BackButton/Label"), "Back");
}

TEST_F(OverlayTest, TheLoadingScreenCoversTheSceneWhileItLoads) {
    StartIn("Start");
    GameManager::instance().LoadLevel("Lesson");
    // One frame in, the load is still under way, so the screen is seen while it is doing its work.
    Frame();
    EXPECT_TRUE(ShownAt("LoadingScreen"));
    EXPECT_FALSE(TextAt("LoadingScreen/Caption").empty());
    FinishLoading();
    EXPECT_FALSE(ShownAt("LoadingScreen"));
}

// The overlay looks after the learner's desktop window from the first scene on; a headless run (the
// scenario runner, these tests) keeps the screen it was given.
TEST_F(OverlayTest, TheOverlaySizesADesktopWindowOnceAndKeepsItsShape) {
    engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    engine::Screen::SetCurrentResolution({1920, 1080, 60});
    StartIn("Lesson");
    EXPECT_EQ(engine::Screen::width(), 1280) << "headless";
    // The headless run must not mark the first sizing as done, or the desktop run below would keep
    // 1280.
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::initialWindowResolutionSet));

    Restart();
    // Set between Restart() and StartIn() because the overlay decides on the window's size as it
    // starts.
    engine::Application::SetHeadless(false);
    engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    engine::Screen::SetCurrentResolution({1920, 1080, 60});
    StartIn("Lesson");
    // 1920 * 3 / 4 = 1440 and 1080 * 3 / 4 = 810, which keeps the display's 16:9 shape.
    EXPECT_EQ(engine::Screen::width(), 1440) << "three quarters of the display on the first start";
    EXPECT_EQ(engine::Screen::height(), 810);

    engine::Screen::SetSize(2560, 1080);  // the learner drags the window too wide
    // The correction is given time to act. It keeps the height and narrows the width: 1080 * 16 /
    // 9 = 1920.
    Seconds(1.5f);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_EQ(engine::Screen::height(), 1080);

    Restart();
    engine::Application::SetHeadless(false);
    engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    // Smaller than three quarters of the display. The run before has already made the first choice
    // of size, so this start has to leave the width alone.
    engine::Screen::SetSize(1000, 700);  // the learner's own size from last time
    StartIn("Lesson");
    EXPECT_EQ(engine::Screen::width(), 1000) << "only the first start chooses the size";
}

}  // namespace
