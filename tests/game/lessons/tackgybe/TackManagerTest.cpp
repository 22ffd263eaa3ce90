/*
 * Plays the tacking and jibing lesson in its loaded scene and checks what the manager does to the
 * boat, the cameras, the panels, the saved record and the award stars. The fixture loads the scene
 * and runs two frames, so each test begins in the Idle state at the mode menu. From there a test
 * picks a mode, starts playing, and ends the run through FinishRun, the finish line's trigger or a
 * sinking. Records and stars carry over from one run to the next within a test, so the order of
 * the rows in the tables matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/behaviours/Fader.h"
#include "game/lessons/tackgybe/TackGybeWinBox.h"
#include "game/lessons/tackgybe/TackManager.h"
#include "game/lessons/tackgybe/TackModuleSteeringPopup.h"
#include "game/sailing/NavBoatControl.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneList.h"
#include "game/ui/ModuleSummary.h"
#include "support/LogLines.h"
#include "support/ShellTest.h"

namespace tackgybe_test {

using State = TackManager::TackState;

// The tacking and jibing scene as the game builds it, on a fresh data folder, at its mode menu.
class TackManagerTest : public testing_support::ShellTest {
protected:
    TackManagerTest() {
        StartRun();
        RegisterGameScenes();
        engine::SceneManager::LoadScene("TackGybe");
        Frames(2);
    }
    // Looks the manager up again on each call instead of keeping a reference. The result is
    // dereferenced unchecked, so a scene with a TackManager must be loaded.
    static TackManager& Manager() { return *engine::FindObjectOfType<TackManager>(); }
    static NavBoatControl& Boat() { return *Manager().playerBoat; }
    static int Stars(int award) { return SaveDataManager::instance().GetAwardData(award)->currentStars; }
    // EXPECT_NE marks the test as failed but does not stop it, so a missing record is replaced by
    // a default one rather than dereferenced as null.
    static TackJibeModuleSaveData Stored() {
        auto record =
            ModuleSaveDataAs<TackJibeModuleSaveData>(SaveDataManager::instance().GetLevelSaveData("tack001"));
        EXPECT_NE(record, nullptr);
        return record ? *record : TackJibeModuleSaveData();
    }
    static ModuleSummary& Summary() { return *ModuleSummary::instance(); }
    // A run of the mode that ends after `seconds`, as the finish line ends it.
    void Finish(State mode, float seconds) {
        if (mode == State::Tacking)
            Manager().SwitchToTackMode();
        else
            Manager().SwitchToJibeMode();
        // A mode has to be chosen first, because starting from Idle only logs an error and shows
        // the menu.
        Manager().StartPlaying();
        Frame();
        // An earlier Finish in the same test leaves its summary behind, so it is closed before the
        // next result arrives.
        Summary().Close();
        // The time is handed over directly, so a 90 second result costs one frame of play and does
        // not depend on the lesson's own clock.
        Manager().FinishRun(seconds);
    }
};

TEST_F(TackManagerTest, OpensAtTheModeMenuWithBothCoursesHidden) {
    EXPECT_EQ(Manager().state, State::Idle);
    EXPECT_TRUE(Manager().modeMenu->activeSelf());
    EXPECT_FALSE(Manager().tackSetup->activeSelf());
    EXPECT_FALSE(Manager().jibeSetup->activeSelf());
    EXPECT_TRUE(Boat().rigidbody()->isKinematic());
    EXPECT_TRUE(Manager().overhead->enabled());
    EXPECT_FALSE(Manager().main->enabled());
}

TEST_F(TackManagerTest, EachModeShowsOnlyItsOwnCourseAndPutsTheBoatAtItsStart) {
    // The mode switch is held as a member function pointer, so both modes go through the same
    // checks. The jibe row runs straight after the tack row without a reload, which also proves
    // that switching hides the other mode's course and instructions.
    const struct {
        void (TackManager::*mode)();
        State state;
        const char* start;
        bool tack;
    } cases[] = {{&TackManager::SwitchToTackMode, State::Tacking, "TackStart", true},
                 {&TackManager::SwitchToJibeMode, State::Jibing, "JibeStart", false}};
    for (const auto& c : cases) {
        (Manager().*c.mode)();
        EXPECT_EQ(Manager().state, c.state);
        EXPECT_EQ(Manager().tackSetup->activeSelf(), c.tack);
        EXPECT_EQ(Manager().jibeSetup->activeSelf(), !c.tack);
        EXPECT_EQ(Manager().tackingInstructionsUI->activeSelf(), c.tack);
        EXPECT_EQ(Manager().jibingInformationUI->activeSelf(), !c.tack);
        const engine::Transform& start = engine::GameObject::FindAtPath(c.start)->transform();
        EXPECT_LT(engine::Vec::Distance(Boat().transform().position(), start.position()), 0.01f);
        // Compares addresses: the boat must hold the start's own transform, not merely one at the
        // same position.
        EXPECT_EQ(Boat().respawnTransform(), &start) << "a crash brings the boat back to this start";
        EXPECT_TRUE(Boat().rigidbody()->isKinematic()) << "held until the learner sets off";
    }
}

TEST_F(TackManagerTest, StartingReleasesTheBoatWithTheSailEasedAndTheClockRunning) {
    Manager().SwitchToTackMode();
    Manager().StartPlaying();
    EXPECT_FALSE(Boat().rigidbody()->isKinematic());
    EXPECT_TRUE(Manager().gameplayUI->activeSelf());
    EXPECT_TRUE(Manager().main->enabled());
    // 75.9 seconds are one minute and 15.9 seconds. The expected 01'15" shows that the fraction is
    // cut off, since rounding would give 16.
    Seconds(75.9f);
    EXPECT_EQ(Manager().timerText->text, "01'15\"");
}

TEST_F(TackManagerTest, StartingWhileIdleIsAnErrorThatShowsTheModeMenu) {
    Manager().SwitchToModeMenu();
    // The menu is hidden by hand so that only StartPlaying can be the reason it is visible again
    // below.
    Manager().modeMenu->SetActive(false);
    Manager().StartPlaying();
    EXPECT_EQ(testing_support::CountLogLines(engine::LogLevel::Error,
                                             "Started Playing when not in Tacking or Jibing state"),
              1);
    EXPECT_TRUE(Manager().modeMenu->activeSelf());
    EXPECT_EQ(Manager().state, State::Idle);
}

TEST_F(TackManagerTest, TheInTimeFlagNeedsAFinishUnderTheLimit) {
    // The limits are 60 seconds for the tack and 75 for the jibe, and a time exactly on the limit
    // is too late. For each mode the late row comes first, because its expected zero stars could
    // not be checked once the in-time row had earned the star.
    const struct {
        State mode;
        float seconds;
        bool inTime;
    } cases[] = {{State::Tacking, 60, false},
                 {State::Tacking, 59.5f, true},
                 {State::Jibing, 75, false},
                 {State::Jibing, 74.9f, true}};
    for (const auto& c : cases) {
        Finish(c.mode, c.seconds);
        const TackJibeModuleSaveData r = Stored();
        const bool tack = c.mode == State::Tacking;
        EXPECT_EQ(tack ? r.completedTackCourseInTime : r.completedJibeCourseInTime, c.inTime) << c.seconds;
        EXPECT_TRUE(tack ? r.completedTackCourse : r.completedJibeCourse);
        EXPECT_EQ(Stars(tack ? Manager().tackTimeAwardIndex : Manager().jibeTimeAwardIndex),
                  c.inTime ? 1 : 0);
        // The completion star needs no time limit, and a second completed run leaves it at 1.
        EXPECT_EQ(Stars(tack ? Manager().tackCompletedAwardIndex : Manager().jibeCompletedAwardIndex), 1);
    }
}

TEST_F(TackManagerTest, BestTimesKeepTheFastestRunOfEachMode) {
    // Each row builds on the record left by the rows above it. Infinity is the best time of a mode
    // that has no finished run yet, so any first time beats it. The tack run of 55 after one of 50
    // keeps 50 and is not announced as a new best.
    const struct {
        State mode;
        float seconds;
        float bestTack;
        float bestJibe;
        bool newBest;
    } cases[] = {
        {State::Tacking, 90, 90, std::numeric_limits<float>::infinity(), true},  // a first run is a new best
        {State::Tacking, 70, 70, std::numeric_limits<float>::infinity(),
         true},  // over the limit, still faster
        {State::Tacking, 50, 50, std::numeric_limits<float>::infinity(), true},
        {State::Tacking, 55, 50, std::numeric_limits<float>::infinity(), false},
        {State::Jibing, 80, 50, 80, true},  // the jibe compares with its own best, not the tack's 50
        {State::Jibing, 85, 50, 80, false},
    };
    for (const auto& c : cases) {
        Finish(c.mode, c.seconds);
        const TackJibeModuleSaveData r = Stored();
        EXPECT_FLOAT_EQ(r.bestTackCompletionTime, c.bestTack) << c.seconds;
        EXPECT_FLOAT_EQ(r.bestJibeCompletionTime, c.bestJibe) << c.seconds;
        EXPECT_EQ(Summary().showNewBest, c.newBest) << c.seconds;
    }
}

TEST_F(TackManagerTest, OnlyThePlayersBoatLeavingTheFinishLineWins) {
    Manager().SwitchToTackMode();
    Manager().StartPlaying();
    TackGybeWinBox& box =
        *engine::GameObject::FindAtPath("TackSetup/FinishLine")->GetComponent<TackGybeWinBox>();
    // The trigger is called directly with a collider that does not belong to the boat, so no
    // physics step is needed to tell the two cases apart.
    engine::GameObject& stranger = engine::GameObject::Create("Driftwood");
    auto& strangerCollider = stranger.AddComponent<engine::BoxCollider>();
    box.OnTriggerExit(strangerCollider);
    EXPECT_FALSE(Manager().finishing());
    box.OnTriggerExit(*Boat().GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(Manager().finishing());
    EXPECT_TRUE(Boat().rigidbody()->isKinematic());
    EXPECT_TRUE(Manager().overhead->enabled());
    // Leaving the line at once marks the manager as finishing, holds the boat and turns the
    // overhead camera on. The record and the summary are checked only after this wait.
    Seconds(1.2f);
    EXPECT_TRUE(Stored().completedTackCourse);
    EXPECT_TRUE(Summary().showTime);
}

TEST_F(TackManagerTest, ACrashShowsTheBannerAndTheRespawnStartsTheModeOver) {
    Manager().SwitchToJibeMode();
    Manager().StartPlaying();
    Seconds(2);
    Boat().Sink();
    Frame();
    EXPECT_TRUE(Manager().lose->gameObject().activeSelf());
    EXPECT_TRUE(Manager().lose->fading);
    // Long enough for the respawn to be over. The mode is then back where SwitchToJibeMode leaves
    // it, with the boat held and waiting for StartPlaying.
    Seconds(5);
    EXPECT_EQ(Manager().state, State::Jibing);
    EXPECT_TRUE(Manager().jibingInformationUI->activeSelf()) << "the instructions show again";
    EXPECT_TRUE(Boat().rigidbody()->isKinematic());
    const engine::Vector3 start = engine::GameObject::FindAtPath("JibeStart")->transform().position();
    EXPECT_LT(engine::Vec::Distance(Boat().transform().position(), start), 0.5f);
}

TEST_F(TackManagerTest, TheSteeringChoiceIsKeptAndReachesTheBoat) {
    engine::GameObject& popupObject = *engine::GameObject::FindAtPath("Canvas/SteeringPopup");
    popupObject.SetActive(true);
    TackModuleSteeringPopup& popup = *popupObject.GetComponent<TackModuleSteeringPopup>();
    // Two passes with opposite values, so the second must overwrite the stored choice of the first
    // and change the boat back.
    for (bool tiller : {true, false}) {
        popup.tillerToggle->SetIsOn(tiller);
        popup.PressedOkButton();
        // The fallback of -1 matches neither choice, so a preference that was never written fails
        // the check in both passes.
        EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::tillerControls, -1), tiller ? 1 : 0);
        EXPECT_EQ(Boat().usingTillerSteeringControls, tiller);
        EXPECT_FALSE(popupObject.activeSelf());
        // Pressing OK closed the popup, so it is opened again for the next pass.
        popupObject.SetActive(true);
    }
}

}  // namespace tackgybe_test
