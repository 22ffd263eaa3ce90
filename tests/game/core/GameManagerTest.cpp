/*
 * Exercises the game's one long-lived manager through its public calls, its shown and hidden
 * overlay objects and the buttons "Submit" and "Cancel". A test opens a scene, obtains the
 * manager, acts on it and then reads the overlay, the active scene and engine-wide state such as
 * the time scale, the log and the preferences. A load runs over several frames, so a test calls
 * FinishLoading() before it looks at the new scene. Questions go through ConfirmationPopUp, whose
 * answer decides whether a restart or a return to the menu goes ahead. Restart() begins a later
 * run in which stored preferences remain but the manager's own memory is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShellTest.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/save/PrefKeys.h"
#include "game/services/PushNotifications.h"
#include "game/ui/ConfirmationPopUp.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using shell_test::ShellTest;

class GameManagerTest : public ShellTest {
protected:
    // The scene is opened before the manager is first asked for, because the scene it is created
    // in decides whether the pause button shows. The returned reference stays good across scene
    // loads, but not across Restart().
    GameManager& StartIn(const std::string& scene) {
        Open(scene);
        GameManager& manager = GameManager::instance();
        Frame();
        return manager;
    }
    // Gives an empty string when there is no pop-up or no description text, so a comparison with a
    // phrase fails cleanly instead of reading through a null pointer.
    static std::string Question() {
        ConfirmationPopUp* popUp = ConfirmationPopUp::instance();
        return popUp && popUp->descriptionOfActionText ? popUp->descriptionOfActionText->text : std::string();
    }
};

// ---- creation ----

TEST_F(GameManagerTest, FirstUseMakesOneNamedCopyOfTheTemplateThatSurvivesSceneLoads) {
    Open("Start");
    // existingInstance() looks without creating. It has to be asked before instance(), which makes
    // the manager on first use.
    ASSERT_EQ(GameManager::existingInstance(), nullptr);
    GameManager& manager = GameManager::instance();
    EXPECT_EQ(&GameManager::instance(), &manager);
    EXPECT_EQ(manager.gameObject().name, "GameManager");
    // Living in the persistent scene is what lets the manager outlast the load of "Lesson" below.
    EXPECT_EQ(&manager.gameObject().scene(), &engine::SceneManager::PersistentScene());

    Open("Lesson");
    EXPECT_EQ(GameManager::existingInstance(), &manager);
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>(true).size(), 1u);
}

TEST_F(GameManagerTest, ALaterCopyOfTheTemplateDestroysItselfAndTheFirstStays) {
    GameManager& first = StartIn("Lesson");
    // Instantiating the template directly goes around instance(), which would simply hand back the
    // first manager.
    GameObject* copy = engine::Templates::Instantiate(GameManager::InstanceResourceName);
    ASSERT_NE(copy, nullptr);
    Frame();
    EXPECT_EQ(GameManager::existingInstance(), &first);
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>(true).size(), 1u);
    // The pop-up belongs to the same template, so a count of one shows that the whole copy went,
    // not just its manager component.
    EXPECT_EQ(engine::FindObjectsOfType<ConfirmationPopUp>(true).size(), 1u);
}

TEST_F(GameManagerTest, AManagerMadeInsideASceneBuildIsTheLiveOneAtOnce) {
    GameManager* seen = nullptr;
    // The callback asks for the manager while the scene is still being built. It writes to a local
    // variable by reference, so "Builds" may be opened only while this test runs.
    engine::SceneManager::Register("Builds", 3, [&seen](engine::Scene&) { seen = &GameManager::instance(); });
    Open("Builds");
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(GameManager::existingInstance(), seen);
    // The test runs no frame of its own between creation and these checks, so the menus must
    // already be in their starting state when the manager appears.
    EXPECT_FALSE(Shown(seen->pauseMenu));
    EXPECT_TRUE(Shown(seen->menuButton));
}

TEST_F(GameManagerTest, TheFirstSceneStartsWithoutThePauseButtonAndEveryLoadedSceneEndsWithIt) {
    GameManager& manager = StartIn("Start");
    EXPECT_FALSE(Shown(manager.menuButton));
    EXPECT_FALSE(Shown(manager.loadingScreen));
    EXPECT_FALSE(Shown(manager.pauseMenu));
    EXPECT_FALSE(Shown(manager.optionsMenu));

    // The loading screen replaces the pause button within the call itself, before a frame has
    // passed.
    manager.LoadLevel("Lesson");
    EXPECT_TRUE(Shown(manager.loadingScreen));
    EXPECT_FALSE(Shown(manager.menuButton));
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "Lesson");
    EXPECT_FALSE(Shown(manager.loadingScreen));
    EXPECT_TRUE(Shown(manager.menuButton));

    // Build index 0 is "Start" again, yet this time the button shows. It is hidden because the
    // manager was created there, not because of the scene itself.
    manager.LoadLevel(0);
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_TRUE(Shown(manager.menuButton));
}

TEST_F(GameManagerTest, ManagerCreatedInALaterSceneShowsThePauseButtonAtOnce) {
    GameManager& manager = StartIn("Lesson");
    // No load has run here, so the button cannot owe its visibility to the end of a loading
    // sequence.
    EXPECT_TRUE(Shown(manager.menuButton));
}

TEST_F(GameManagerTest, FirstRunRegistersWithThePushServiceAndItsHandlersOnlyLog) {
    GameManager& manager = StartIn("Start");
    const auto& push = PushNotifications::registration();
    EXPECT_TRUE(push.initialized);
    EXPECT_EQ(push.appId, manager.pushAppId);
    EXPECT_EQ(push.inFocusDisplaying, PushNotifications::InFocusDisplay::Notification);
    // The handlers are called by hand below, so an unset one has to end the test here first.
    ASSERT_TRUE(push.onPermissionChanged && push.onNotificationOpened);
    push.onPermissionChanged();
    push.onNotificationOpened();
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "HandlePermissionsChanged"));
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "HandleNotificationOpened"));
}

// ---- the loading sequence ----

TEST_F(GameManagerTest, TheLoadingBarFillsWithTheProgressAndIsFullAtNineTenths) {
    GameManager& manager = StartIn("Start");
    manager.LoadLevel("Lesson");
    std::vector<engine::Vector3> scales;
    // Takes one sample after each frame, including the frame in which the load ends, so the last
    // sample is the bar at its fullest.
    while (manager.isLoading()) {
        Frame();
        scales.push_back(manager.loadingBar->transform().localScale());
    }
    // The loop below compares neighbours from index 1 and would pass without checking anything if
    // there were fewer than two samples. back() also needs a sample to exist.
    ASSERT_GE(scales.size(), 3u);
    for (std::size_t i = 1; i < scales.size(); ++i) EXPECT_GE(scales[i].x, scales[i - 1].x);
    for (const auto& s : scales) {
        EXPECT_FLOAT_EQ(s.y, 1);
        EXPECT_FLOAT_EQ(s.z, 0);
        EXPECT_LE(s.x, 1.0f);
    }
    // The bar's width is the progress times loadingBarScale. Progress counts as complete at 0.9,
    // so the two checks together hold the scale to about 1 / 0.9 = 1.111, which gives 0.9 * 1.111
    // = 1.
    EXPECT_NEAR(scales.back().x, 0.9f * GameManager::loadingBarScale, 1e-5);
    EXPECT_NEAR(scales.back().x, 1.0f, 1e-4);
}

TEST_F(GameManagerTest, TheMainMenuPlaysTheMusicAndFadesTheSeaOutOtherScenesTheReverse) {
    GameManager& manager = StartIn("Start");
    SoundtrackManager& sounds = SoundtrackManager::instance();

    manager.LoadLevel("Lesson");
    FinishLoading();
    EXPECT_TRUE(Playing(sounds.oceanBreeze));
    // The sea follows the music volume, although it is a separate source from the music.
    EXPECT_FLOAT_EQ(sounds.oceanBreeze->volume(), sounds.MusicVolume());
    EXPECT_FALSE(Playing(sounds.music));

    manager.LoadMainMenu();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_TRUE(Playing(sounds.music));
    EXPECT_FLOAT_EQ(sounds.music->volume(), sounds.MusicVolume());
    EXPECT_TRUE(Playing(sounds.oceanBreeze)) << "the sea fades, it does not stop dead";
    // The load ends while the fade is still under way, so the source is playing but already below
    // full volume.
    EXPECT_LT(sounds.oceanBreeze->volume(), 1.0f);
    // Long enough for the rest of the fade, after which the source is stopped and not merely
    // silent.
    Seconds(2.5f);
    EXPECT_FALSE(Playing(sounds.oceanBreeze));
    EXPECT_TRUE(Playing(sounds.music));

    // By name the main menu is the same scene as by its reference.
    manager.LoadLevel("MainMenu");
    FinishLoading();
    EXPECT_TRUE(Playing(sounds.music));
}

TEST_F(GameManagerTest, LoadsLeaveThePauseStateAndTheTimeScaleAlone) {
    GameManager& manager = StartIn("Lesson");
    manager.PressedPause();
    ASSERT_TRUE(manager.isPaused);
    // A plain load clears isPaused and closes the menu but leaves the time scale at 0. The load
    // still completes below, so the loading sequence must not wait on game time.
    manager.LoadLevel("MainMenu");
    EXPECT_FALSE(manager.isPaused);
    EXPECT_FALSE(Shown(manager.pauseMenu)) << "the load closes the pause overlay";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "only a restart or a return to the menu resets time";
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(GameManagerTest, AnUnknownSceneIsRefusedAndNothingChanges) {
    GameManager& manager = StartIn("Lesson");
    manager.PressedPause();
    // Empties the log so that the errors looked for below can come only from the two refused
    // loads.
    engine::Log::Clear();
    manager.LoadLevel("NoSuchScene");
    manager.LoadLevel(42);
    // The scene is looked up before anything is touched. If the pause state were cleared first, a
    // refused load would leave the player in a stopped game without a menu.
    EXPECT_TRUE(manager.isPaused);
    EXPECT_TRUE(Shown(manager.pauseMenu));
    EXPECT_FALSE(Shown(manager.loadingScreen));
    EXPECT_FALSE(manager.isLoading());
    EXPECT_TRUE(engine::Log::Contains(
        LogLevel::Error,
        "There is no scene 'NoSuchScene' in the build to load; staying in the current scene."));
    EXPECT_TRUE(engine::Log::Contains(
        LogLevel::Error, "There is no scene with build index 42 to load; staying in the current scene."));
    // Gives a load that was wrongly queued the time to show itself.
    Frames(10);
    EXPECT_EQ(ActiveScene(), "Lesson");
}

TEST_F(GameManagerTest, ASecondLoadReplacesOneUnderWayAndTheLoadingScreenStillGoes) {
    GameManager& manager = StartIn("Start");
    manager.LoadLevel("Lesson");
    Frame();
    // Arrives one frame into the first load. The newer request wins, and the first must neither
    // switch the scene nor leave the loading screen up.
    manager.LoadMainMenu();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FALSE(Shown(manager.loadingScreen));
    // A leftover of the first load would bring up "Lesson" during these frames.
    Frames(10);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

// ---- pause and the menus ----

TEST_F(GameManagerTest, PauseStopsGameTimeShowsThePauseMenuAndResumeUndoesIt) {
    GameManager& manager = StartIn("Lesson");
    std::vector<bool> raised;
    auto subscription = GameManager::TogglePause.Subscribe([&](bool on) { raised.push_back(on); });

    manager.PressedPause();
    EXPECT_TRUE(manager.isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(Shown(manager.pauseMenu));
    EXPECT_FALSE(Shown(manager.menuButton));
    EXPECT_TRUE(Playing(SoundtrackManager::instance().beep));

    // The same call serves both directions: it pauses a running game and resumes a paused one.
    manager.PressedPause();
    EXPECT_FALSE(manager.isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Shown(manager.pauseMenu));
    EXPECT_TRUE(Shown(manager.menuButton));
    // The event carries the new state and is raised once per change, so two presses give exactly
    // true and then false.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(GameManagerTest, MenusLeadFromPauseToOptionsToLanguageAndBack) {
    GameManager& manager = StartIn("Lesson");
    manager.PauseGame();
    // Each step hides the menu it leaves and shows the next, while the game stays paused
    // throughout.
    manager.PressedOptionsButton();
    EXPECT_FALSE(Shown(manager.pauseMenu));
    EXPECT_TRUE(Shown(manager.optionsMenu));
    manager.PressedLanguageMenuButton();
    EXPECT_FALSE(Shown(manager.optionsMenu));
    EXPECT_TRUE(Shown(manager.selectLanguageMenu));
    manager.ReturnToOptionsMenu();
    EXPECT_FALSE(Shown(manager.selectLanguageMenu));
    EXPECT_TRUE(Shown(manager.optionsMenu));
    manager.ReturnToPauseScreen();
    EXPECT_FALSE(Shown(manager.optionsMenu));
    EXPECT_TRUE(Shown(manager.pauseMenu));
    EXPECT_TRUE(manager.isPaused);
}

TEST_F(GameManagerTest, RestartAsksFirstAndOnYesReloadsTheLessonWithTimeRunning) {
    GameManager& manager = StartIn("Lesson");
    // Marks the old root by renaming it. After the reload, finding "LessonRoot" proves a new
    // object was built, and the missing renamed one proves the old scene went.
    GameObject::Find("LessonRoot")->name = "LessonRootBeforeRestart";
    manager.PressedPause();
    manager.RestartModule();
    ASSERT_TRUE(ConfirmationPopUp::awaitingConfirmation());
    EXPECT_EQ(Question(), LocalizationManager::GetPhrase(LKeys::gRestartModule));
    // Without this, a missing phrase and a missing question would both be empty and the comparison
    // above would pass.
    EXPECT_FALSE(Question().empty());

    ConfirmationPopUp::instance()->Deny();
    EXPECT_TRUE(Shown(manager.pauseMenu)) << "a denied restart leaves the pause menu up";
    EXPECT_TRUE(manager.isPaused);

    // The denial used up the first question, so the restart has to be asked for again.
    manager.RestartModule();
    ConfirmationPopUp::instance()->Confirm();
    // Confirming closes the menu and sets time running at once, before the reload has finished.
    EXPECT_FALSE(Shown(manager.pauseMenu));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(manager.isPaused);
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "Lesson");
    EXPECT_NE(GameObject::Find("LessonRoot"), nullptr) << "the lesson was built afresh";
    EXPECT_EQ(GameObject::Find("LessonRootBeforeRestart"), nullptr);
}

TEST_F(GameManagerTest, ReturnToTheMainMenuAsksFirstAndOnYesLoadsTheMenu) {
    GameManager& manager = StartIn("Lesson");
    manager.PressedPause();
    manager.ReturnToMainMenu();
    EXPECT_EQ(Question(), LocalizationManager::GetPhrase(LKeys::gReturnToMain));
    ConfirmationPopUp::instance()->Deny();
    // Ten frames would reveal a load that had been started in spite of the denial.
    Frames(10);
    EXPECT_EQ(ActiveScene(), "Lesson");

    manager.ReturnToMainMenu();
    ConfirmationPopUp::instance()->Confirm();
    EXPECT_FALSE(manager.isPaused);
    // Unlike a plain LoadLevel(), the confirmed return also puts the time scale back to 1.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

// ---- "Submit" and "Cancel" ----

TEST_F(GameManagerTest, CancelWhileAQuestionIsOpenDeniesItAndDoesNotPause) {
    GameManager& manager = StartIn("Lesson");
    // The question is asked without pausing first, so a Cancel that also reached the pause
    // handling would show up as isPaused turning true.
    manager.ReturnToMainMenu();
    ASSERT_TRUE(ConfirmationPopUp::awaitingConfirmation());
    Tap("Cancel");
    EXPECT_FALSE(ConfirmationPopUp::awaitingConfirmation());
    EXPECT_FALSE(manager.isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Frames(10);
    EXPECT_EQ(ActiveScene(), "Lesson") << "denied: no return to the menu";
}

TEST_F(GameManagerTest, CancelInTheOptionsReturnsToThePauseMenuAndAgainResumes) {
    GameManager& manager = StartIn("Lesson");
    // What Cancel does depends on what is open: with no menu it pauses, in the options it goes
    // back to the pause menu, and in the pause menu it resumes.
    Tap("Cancel");
    ASSERT_TRUE(manager.isPaused);
    manager.PressedOptionsButton();

    Tap("Cancel");
    EXPECT_TRUE(manager.isPaused);
    EXPECT_TRUE(Shown(manager.pauseMenu));
    EXPECT_FALSE(Shown(manager.optionsMenu));

    Tap("Cancel");
    EXPECT_FALSE(manager.isPaused);
    EXPECT_FALSE(Shown(manager.pauseMenu));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameManagerTest, CancelInTheLanguageMenuReturnsToThePauseMenuWithTheLanguageMenuClosed) {
    GameManager& manager = StartIn("Lesson");
    manager.PauseGame();
    manager.PressedOptionsButton();
    manager.PressedLanguageMenuButton();
    // Goes straight to the pause menu and skips the options, unlike ReturnToOptionsMenu(), which
    // goes back one step.
    Tap("Cancel");
    EXPECT_TRUE(manager.isPaused);
    EXPECT_TRUE(Shown(manager.pauseMenu));
    EXPECT_FALSE(Shown(manager.selectLanguageMenu));
    EXPECT_FALSE(Shown(manager.optionsMenu));
}

TEST_F(GameManagerTest, HeldCancelActsOncePerPress) {
    GameManager& manager = StartIn("Lesson");
    Hold("Cancel", 1);
    // If every frame with the button down counted as a press, the pause would flip on and off
    // during these frames.
    Frames(5);
    EXPECT_TRUE(manager.isPaused);
    Hold("Cancel", 0.05f);  // below the threshold counts as let go
    Hold("Cancel", 1);
    EXPECT_FALSE(manager.isPaused);
}

TEST_F(GameManagerTest, HeldSubmitConfirmsOnceAndAFreshPressConfirmsTheNextQuestion) {
    GameManager& manager = StartIn("Lesson");
    int firstYes = 0, secondYes = 0;
    // Adding the bool counts yes answers alone: true adds 1 and false adds 0.
    manager.AskForConfirmation("first?", [&](bool yes) { firstYes += yes; });
    Hold("Submit", 1);
    EXPECT_EQ(firstYes, 1);
    // Asked while "Submit" is still held from the first answer. That press is already spent and
    // must not answer a question the player has not seen.
    manager.AskForConfirmation("second?", [&](bool yes) { secondYes += yes; });
    Frames(5);
    EXPECT_EQ(secondYes, 0) << "still the same press";
    EXPECT_TRUE(ConfirmationPopUp::awaitingConfirmation());
    // Drops below the threshold to end the old press, which makes the next Hold a new one.
    Hold("Submit", 0.05f);
    Hold("Submit", 1);
    EXPECT_EQ(secondYes, 1);
    EXPECT_EQ(firstYes, 1);
}

TEST_F(GameManagerTest, SubmitWithoutAQuestionDoesNothing) {
    GameManager& manager = StartIn("Lesson");
    Tap("Submit");
    EXPECT_FALSE(manager.isPaused);
    EXPECT_FALSE(ConfirmationPopUp::awaitingConfirmation());
}

TEST_F(GameManagerTest, CancelWhileTheLoadingScreenIsUpOpensNoPauseMenu) {
    GameManager& manager = StartIn("Start");
    manager.LoadLevel("Lesson");
    // The press is dropped, not saved up: once the load has finished the game is still running.
    Tap("Cancel");
    FinishLoading();
    EXPECT_FALSE(manager.isPaused);
    EXPECT_FALSE(Shown(manager.pauseMenu));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

// ---- the significant-module flag ----

TEST_F(GameManagerTest, TheSignificantModuleFlagHoldsInLaterRuns) {
    GameManager& manager = StartIn("Lesson");
    EXPECT_FALSE(manager.GetCompletedSignificantModule());
    manager.SetCompletedSignificantModule();
    EXPECT_TRUE(manager.GetCompletedSignificantModule());
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "A significant module was just completed!"));
    // The flag is stored as the text "true", not as a number, and reading it back depends on that
    // exact text.
    EXPECT_EQ(engine::Preferences::GetString(PrefKeys::completedSignificantModule), "true");

    Restart();
    GameManager& later = StartIn("Lesson");
    // The field covers the current run alone. The getter also looks at the stored value, which is
    // why the two differ here.
    EXPECT_FALSE(later.completedSignificantModule);
    EXPECT_TRUE(later.GetCompletedSignificantModule());
}

TEST_F(GameManagerTest, TheStoredFlagIsWrittenOnlyOnceAndOnlyTrueCounts) {
    struct Case {
        const char* stored;
        // What the getter gives for this stored text in a run that has not completed a module
        // itself.
        bool laterRunSees;
    };
    // The comparison is exact, so "True" with a capital counts as not completed, just as "false"
    // does.
    for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"True", false}}) {
        SCOPED_TRACE(c.stored);
        engine::Preferences::SetString(PrefKeys::completedSignificantModule, c.stored);
        GameManager& manager = StartIn("Lesson");
        EXPECT_EQ(manager.GetCompletedSignificantModule(), c.laterRunSees);
        // A key that already exists is not overwritten. With "false" stored, this run answers true
        // from memory, the store keeps "false", and the run after Restart() answers false again.
        manager.SetCompletedSignificantModule();
        EXPECT_TRUE(manager.GetCompletedSignificantModule()) << "this run completed one";
        EXPECT_EQ(engine::Preferences::GetString(PrefKeys::completedSignificantModule), c.stored);
        Restart();
        EXPECT_EQ(GameManager::instance().GetCompletedSignificantModule(), c.laterRunSees);
        engine::Preferences::DeleteKey(PrefKeys::completedSignificantModule);
    }
}

// ---- volumes and web pages ----

TEST_F(GameManagerTest, TheVolumeSlidersRaiseTheirEventsWithTheSlidersValue) {
    GameManager& manager = StartIn("Lesson");
    std::vector<float> music, sounds;
    auto a = GameManager::MusicVolumeChanged.Subscribe([&](float v) { music.push_back(v); });
    // Lives outside the handler so that its active() check lets the second subscription happen
    // once and not on every raise.
    engine::Subscription late;
    auto b = GameManager::SoundsVolumeChanged.Subscribe([&](float v) {
        sounds.push_back(v);
        // Subscribing while the event is being raised is safe; the new handler hears the next raise.
        if (!late.active())
            late = GameManager::SoundsVolumeChanged.Subscribe([&](float v2) { sounds.push_back(-v2); });
    });
    manager.musicVolumeSlider->SetValue(0.25f);
    manager.soundsVolumeSlider->SetValue(0.5f);
    manager.soundsVolumeSlider->SetValue(0.75f);
    EXPECT_EQ(music, (std::vector<float>{0.25f}));
    // The minus sign marks the late handler. The raise of 0.5 reaches the first handler alone, and
    // the raise of 0.75 reaches both in order of subscription, giving 0.75 and then -0.75.
    EXPECT_EQ(sounds, (std::vector<float>{0.5f, 0.75f, -0.75f}));
}

TEST_F(GameManagerTest, HelpAndFeedbackOpenTheirPagesInTheBrowser) {
    GameManager& manager = StartIn("Lesson");
    manager.OpenHelpPage();
    manager.OpenFeedbackPage();
    manager.OpenCustomUrl("https://example.org/tides");
    const auto& opened = engine::Application::openedURLs();
    // The exact count also guards the three index reads below.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], manager.helpPageUrl);
    EXPECT_EQ(opened[1], manager.feedbackPageUrl);
    EXPECT_EQ(opened[2], "https://example.org/tides");
}

}  // namespace
