// The real main menu and the overlay over it, as a learner meets them on a first start: what the fingers
// reach, what is shown once, and how the pieces share the screen of a laptop, a notched phone and a 4:3
// tablet in both languages.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../LayoutChecks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/save/PrefKeys.h"
#include "game/scenes/SceneList.h"
#include "game/ui/menus/SwipeMenu.h"
#include "support/Gestures.h"
#include "support/ShellTest.h"

namespace {

using engine::GameObject;
using engine::UiRect;
using engine::Vector2;

constexpr const char* kSwipeHint = "Canvas/SafeArea/Lessons/Hints/Hint_hint_swipe_menu";

class MainMenuScene : public testing_support::ShellTest {
protected:
    void Launch(const char* locale = "en-US") {
        StartRun(locale);
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SceneNames::MainMenu);
        Frames(2);
    }
    // The learner closes the game and starts it again.
    void Relaunch() {
        testing_support::ShellTest::Relaunch();
        Launch();
    }
    // Taps through the start panel and waits for the lessons to slide in.
    void TapToStart() {
        Click("Canvas/StartPanel");
        Frames(40);
    }

    void Click(const std::string& path) {
        std::string problem;
        EXPECT_TRUE(engine::UiSystem::Click(At(path), &problem)) << path << ": " << problem;
        Frame();
    }
    static SwipeMenu& Deck() { return *At("Canvas/SafeArea/Lessons").GetComponent<SwipeMenu>(); }

    // A finger from `from` to `to` (screen pixels from the bottom left), a few frames on the way.
    void Drag(Vector2 from, Vector2 to, int steps = 6) {
        testing_support::DragTouch(*engine, input, from, to, steps);
    }

    engine::ScriptedInput input;
};

TEST_F(MainMenuScene, PullingTheMusicDownInTheOptionsLeavesTheLessonsBehindWhereTheyWere) {
    Launch();
    TapToStart();
    ASSERT_TRUE(Deck().canSwipe);
    Click("Canvas/SafeArea/TopBar/OptionsButton");
    ASSERT_TRUE(Shown("GameManager/OptionsMenu"));

    // From the knob at the slider's right end far to the left, as a finger keeps going past the end.
    GameObject& music = At("GameManager/OptionsMenu/Panel/MusicVolumeSlider");
    const UiRect slider = layout_checks::ScreenRectOf(music);
    const float width = static_cast<float>(engine::Screen::width());
    Drag({slider.xMax() - 10, slider.center().y}, {slider.x - 0.3f * width, slider.center().y});
    EXPECT_FLOAT_EQ(music.GetComponent<engine::Slider>()->value(), 0) << "the slider took the finger";
    EXPECT_EQ(Deck().CurrentSlideIndex(), 0) << "the deck under the options did not turn";

    // Back in the menu (straight back: the options were opened over it, not from a pause menu) the same
    // stroke turns the page.
    Click("GameManager/OptionsMenu/Panel/BackButton");
    EXPECT_FALSE(Shown("GameManager/PauseMenu")) << "no Paused panel over the main menu";
    EXPECT_FALSE(GameManager::instance().isPaused);
    Drag({width * 0.8f, slider.center().y}, {width * 0.2f, slider.center().y});
    EXPECT_EQ(Deck().CurrentSlideIndex(), 1);
}

TEST_F(MainMenuScene, TheSwipeHintWaitsForTheLessonsAndShowsOnceAcrossRestarts) {
    Launch();
    EXPECT_FALSE(Shown(kSwipeHint)) << "not spent behind the start panel";
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::swipeMenuHint));
    TapToStart();
    ASSERT_TRUE(Shown(kSwipeHint));
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::swipeMenuHint), 1);

    // A stroke that begins on the hint is the hint's, not the deck's.
    const UiRect hint = layout_checks::ScreenRectOf(At(kSwipeHint));
    Drag({hint.xMax() - 20, hint.center().y}, {hint.x - 200, hint.center().y});
    EXPECT_EQ(Deck().CurrentSlideIndex(), 0);

    Click(std::string(kSwipeHint) + "/OkButton");
    EXPECT_FALSE(Shown(kSwipeHint));

    Relaunch();
    TapToStart();
    EXPECT_FALSE(Shown(kSwipeHint)) << "seen in an earlier run";
}

// ---- sharing the screen ----

class MainMenuLayout : public MainMenuScene, public testing::WithParamInterface<layout_checks::Device> {
protected:
    MainMenuLayout() {
        const layout_checks::Device& d = GetParam();
        layout_checks::PutOnScreen(d);
        Launch(std::string(d.language) == "de" ? "de-DE" : "en-US");
        TapToStart();
        engine::UiSystem::UpdateLayout();
    }
};

TEST_P(MainMenuLayout, TheLessonsPageKeepsItsPiecesApartAndTheTopBarInLineWithThePauseButton) {
    const layout_checks::Device& d = GetParam();
    const std::string lessons = "Canvas/SafeArea/Lessons/";
    const std::string card = lessons + "Slides/" + Deck().slides[0]->gameObject().name + "/Card";
    const std::string bar = "Canvas/SafeArea/TopBar/";
    const std::string pause = "GameManager/SafeArea/MenuButton";
    EXPECT_EQ(Shown(bar + "FullScreenButton"), !d.handheld) << "full screen is a desktop's";
    ASSERT_TRUE(Shown(kSwipeHint));

    std::vector<std::string> pieces{
        bar + "Title", bar + "AwardsButton",          bar + "OptionsButton", pause,      lessons + "Caption",
        card,          lessons + "Arrows/NextButton", lessons + "PageDots",  kSwipeHint, lessons + "Version"};
    if (!d.handheld) pieces.push_back(bar + "FullScreenButton");
    for (size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_TRUE(Shown(pieces[i])) << pieces[i];
        const UiRect box = layout_checks::ScreenRectOf(At(pieces[i]));
        EXPECT_TRUE(layout_checks::Inside(box, d.safeColumns())) << pieces[i] << " leaves the safe area";
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(layout_checks::Overlap(box, layout_checks::ScreenRectOf(At(pieces[j]))))
                << pieces[i] << " overlaps " << pieces[j];
        }
    }

    const float line = layout_checks::ScreenRectOf(At(pause)).center().y;
    for (const char* name : {"Title", "AwardsButton", "OptionsButton"})
        EXPECT_NEAR(layout_checks::ScreenRectOf(At(bar + name)).center().y, line, 1.0f) << name;
    layout_checks::ExpectControlsFit(At("Canvas"), d, "main menu");
    layout_checks::ExpectControlsFit(At(pause), d, "pause button");
}

TEST_P(MainMenuLayout, ThePauseOptionsLanguageAndConfirmationPanelsFitAndAreEasyToTap) {
    const layout_checks::Device& d = GetParam();
    GameManager& game = GameManager::instance();
    game.PauseGame();
    Frame();
    layout_checks::ExpectControlsFit(*game.pauseMenu, d, "pause menu");
    game.PressedControlsButton();
    Frame();
    layout_checks::ExpectControlsFit(*game.controlsCard, d, "controls card");
    // The card of this device: its own way of playing and the game controller.
    const bool handheld = d.handheld;
    EXPECT_EQ(At("GameManager/ControlsCard/Panel/Keyboard").activeSelf(), !handheld);
    EXPECT_EQ(At("GameManager/ControlsCard/Panel/Touch").activeSelf(), handheld);
    EXPECT_TRUE(At("GameManager/ControlsCard/Panel/Controller").activeSelf());
    std::string problem;
    ASSERT_TRUE(engine::UiSystem::Click(At("GameManager/ControlsCard/Panel/BackButton"), &problem))
        << problem;
    Frame();
    EXPECT_FALSE(game.controlsCard->activeSelf());
    EXPECT_TRUE(game.pauseMenu->activeSelf()) << "back leads to the pause menu";
    game.PressedOptionsButton();
    Frame();
    layout_checks::ExpectControlsFit(*game.optionsMenu, d, "options");
    game.PressedLanguageMenuButton();
    Frame();
    layout_checks::ExpectControlsFit(*game.selectLanguageMenu, d, "language menu");
    game.ReturnToOptionsMenu();
    game.ReturnToPauseScreen();
    game.ReturnToMainMenu();
    Frame();
    layout_checks::ExpectControlsFit(At("GameManager/ConfirmationPopUp/ConfirmationPanel"), d,
                                     "confirmation");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MainMenuLayout,
    testing::Values(layout_checks::Device{"Laptop", 1280, 720, 96, false, "en-us"},
                    layout_checks::Device{"Laptop", 1280, 720, 96, false, "de"},
                    layout_checks::Device{"Phone", 2340, 1080, 410, true, "en-us", 132, 0, 132, 63},
                    layout_checks::Device{"Phone", 2340, 1080, 410, true, "de", 132, 0, 132, 63},
                    layout_checks::Device{"Tablet", 2048, 1536, 264, true, "en-us"},
                    layout_checks::Device{"Tablet", 2048, 1536, 264, true, "de"},
                    layout_checks::Device{"UprightTablet", 1536, 2048, 264, true, "en-us"},
                    layout_checks::Device{"UprightTablet", 1536, 2048, 264, true, "de"}),
    layout_checks::DeviceName);

}  // namespace
