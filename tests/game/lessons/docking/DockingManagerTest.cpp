/*
 * Plays the docking lesson by calling its manager directly, with no steering or collisions. A
 * scenario is chosen, waits with the boat held until gameplay starts, and is won by a timer that
 * begins on entering the landing zone. Failures stop that timer and cost the perfect result until
 * the scenario is chosen again. The tests step time to just before and just after each limit,
 * using the manager's own constants, so they keep working if those change.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/lessons/docking/DockingManager.h"
#include "game/lessons/docking/LandingZone.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneList.h"
#include "support/ShellTest.h"

namespace dock_test {

// The docking scene as the game builds it, driven through the lesson's own operations: the buttons' and
// the landing zones' calls.
class DockingManagerTest : public testing_support::ShellTest {
protected:
    DockingManagerTest() {
        StartRun();
        RegisterGameScenes();
        engine::SceneManager::LoadScene("Docking");
        Frames(2);
    }
    static DockingManager& Manager() { return *engine::FindObjectOfType<DockingManager>(); }
    // A kinematic body is not moved by physics, so this flag tells whether the lesson is holding
    // the boat.
    static bool BoatHeld() {
        return engine::GameObject::FindAtPath("DaySailor")->GetComponent<engine::Rigidbody>()->isKinematic();
    }
    // Chooses the scenario, waits out the clean-up and then starts. Starting earlier would let the
    // clean-up overlap the attempt.
    void StartWindward() {
        Manager().SwitchToWindward();
        Seconds(DockingManager::cleanUpSeconds + 0.1f);  // the mode switch's clean-up is over
        Manager().StartGameplay();
        Frame();
    }
    static const DockingModuleSaveData& Record() { return *Manager().dockingSaveData(); }
};

TEST_F(DockingManagerTest, AScenarioWaitsOnItsInstructionsSeenFromAboveAndSailsWithTheFollowCamera) {
    EXPECT_TRUE(engine::GameObject::FindAtPath("Canvas/Briefing")->activeSelf());
    Manager().SwitchToModeMenu();
    EXPECT_TRUE(engine::GameObject::FindAtPath("Canvas/SafeArea/ModeMenu")->activeSelf());
    Manager().SwitchToCrosswind();
    EXPECT_EQ(Manager().state, DockingManager::DockingState::Crosswind);
    EXPECT_EQ(Manager().modeName, "Crosswind");
    EXPECT_TRUE(engine::GameObject::FindAtPath("CrosswindSetup")->activeSelf());
    EXPECT_FALSE(engine::GameObject::FindAtPath("WindwardSetup")->activeSelf());
    EXPECT_TRUE(BoatHeld());
    // The overhead camera shows the scene while the instructions wait; starting hands over to the
    // main camera.
    EXPECT_TRUE(Manager().overhead->enabled());
    Manager().StartGameplay();
    Frame();
    EXPECT_FALSE(BoatHeld());
    EXPECT_TRUE(Manager().main->enabled());
    EXPECT_FALSE(Manager().overhead->enabled());
    const engine::Vector3 at = engine::GameObject::FindAtPath("DaySailor")->transform().position();
    // The boat has been free for one frame, so a small drift from the start position is allowed.
    EXPECT_NEAR(at.x, Manager().crosswindStartPosition.position.x, 0.2f);
}

TEST_F(DockingManagerTest, LeavingTheZoneAtOnceStillWinsThreeSecondsLater) {
    StartWindward();
    // The zone is entered once and never reported again, so the win depends on the timer and not
    // on staying inside.
    Manager().EnterLandingZone();
    Seconds(Manager().dockingTime - 0.2f);
    EXPECT_FALSE(Record().completedWindward);
    // From 0.2 seconds before the docking time, this goes to 0.2 seconds after docking time plus
    // win delay, when the win must be recorded.
    Seconds(0.4f + DockingManager::winDelay);
    EXPECT_TRUE(Record().completedWindward);
    EXPECT_TRUE(Record().completedWindwardPerfect);
    EXPECT_TRUE(BoatHeld());
    EXPECT_TRUE(SaveDataManager::instance().GetLevelSaveData("dock001"));
}

TEST_F(DockingManagerTest, AFailureCancelsTheDockingTimerAndTheLaterWinIsNotPerfect) {
    StartWindward();
    Manager().EnterLandingZone();
    // Part of the docking time passes first, so the failure interrupts a timer that is really
    // running.
    Seconds(1);
    Manager().Fail();
    EXPECT_FALSE(Manager().docking());
    EXPECT_EQ(Manager().failCount, 1);
    Manager().Win();  // a win while the failure shows is ignored
    Seconds(DockingManager::failSeconds - 0.2f);
    EXPECT_FALSE(Record().completedWindward) << "no win from the cancelled timer";
    // Ends 0.2 seconds after the failure display is over, when the next attempt has already begun
    // by itself.
    Seconds(0.4f);
    EXPECT_FALSE(Manager().isFailing);
    EXPECT_FALSE(BoatHeld()) << "a new attempt from the start";
    Manager().EnterLandingZone();
    Seconds(Manager().dockingTime + DockingManager::winDelay + 0.1f);
    EXPECT_TRUE(Record().completedWindward);
    // The count is still 1 from the first attempt, so this win completes the scenario without
    // being perfect.
    EXPECT_FALSE(Record().completedWindwardPerfect);

    // Choosing the scenario again starts with no failures.
    StartWindward();
    EXPECT_EQ(Manager().failCount, 0);
    Manager().EnterLandingZone();
    Seconds(Manager().dockingTime + DockingManager::winDelay + 0.1f);
    // An earlier imperfect win does not block a perfect one later.
    EXPECT_TRUE(Record().completedWindwardPerfect);
}

TEST_F(DockingManagerTest, TheCompletedStarNeedsBothScenarios) {
    StartWindward();
    Manager().EnterLandingZone();
    Seconds(Manager().dockingTime + DockingManager::winDelay + 0.1f);
    EXPECT_EQ(SaveDataManager::instance().GetAwardData(Manager().completedAwardIndex)->currentStars, 0);
    // The second scenario needs the same switch, clean-up wait and start as StartWindward gives
    // the first.
    Manager().SwitchToCrosswind();
    Seconds(DockingManager::cleanUpSeconds + 0.1f);
    Manager().StartGameplay();
    Frame();
    Manager().EnterLandingZone();
    Seconds(Manager().dockingTime + DockingManager::winDelay + 0.1f);
    EXPECT_EQ(SaveDataManager::instance().GetAwardData(Manager().completedAwardIndex)->currentStars, 1);
    // Neither scenario had a failure, so the perfect award arrives together with the completed
    // one.
    EXPECT_EQ(SaveDataManager::instance().GetAwardData(Manager().perfectAwardIndex)->currentStars, 1);
}

}  // namespace dock_test
