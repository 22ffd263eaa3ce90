/*
 * Plays the man-overboard lesson by calling its manager's operations directly and letting frames
 * or seconds pass between them, then checks the state, cameras, panels and whether the boat is
 * held. The fixture loads the scene afresh for each test, and the tests start from the briefing.
 * From there the order matters: close the instructions, sail, pick up or fail, then wait out the
 * result before the next stage is there to check. The pick-up rule itself is tested at the end as
 * plain arithmetic, with no scene.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/lessons/mob/MOBManager.h"
#include "game/lessons/mob/ManOverboard.h"
#include "game/sailing/NavBoatControl.h"
#include "game/scenes/SceneList.h"
#include "game/ui/awards/CongratulationsPopUp.h"
#include "support/ShellTest.h"

namespace mob_test {

using MobState = MOBManager::MOBState;

// The man-overboard scene as the game builds it, driven through the lesson's own operations.
class MOBManagerTest : public testing_support::ShellTest {
protected:
    // The scenes have to be registered before one can be loaded by name. The two frames let the
    // load finish, so a test finds the manager and the objects in place.
    MOBManagerTest() {
        StartRun();
        RegisterGameScenes();
        engine::SceneManager::LoadScene("ManOverboard");
        Frames(2);
    }
    // Valid once the constructor has loaded the scene, which is what sets the instance.
    static MOBManager& Manager() { return *MOBManager::s_instance(); }
    static engine::GameObject& Object(const char* path) {
        engine::GameObject* object = engine::GameObject::FindAtPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Physics forces don't move a kinematic body, so that flag is what holding the boat comes down
    // to.
    static bool BoatHeld() { return Object("DaySailor").GetComponent<engine::Rigidbody>()->isKinematic(); }
    // Through the briefing and the first instructions onto the water.
    void Sail() {
        // The first call goes from the briefing to the first instructions, the second from there
        // to play.
        Manager().ClosedInstructionsPanel();
        Manager().ClosedInstructionsPanel();
        Frames(2);
    }
    // Needs play under way in the first set-up. Landing takes landSeconds, the result then shows
    // for resultSeconds, and the extra 0.1 s on each wait carries the clock past the change.
    void WinFirstSetUp() {
        Manager().Land();
        Seconds(MOBManager::landSeconds + 0.1f);
        Seconds(MOBManager::resultSeconds + 0.1f);
    }
};

TEST_F(MOBManagerTest, TheBriefingAndTheInstructionsLeadOntoTheWaterWithTheFollowCamera) {
    EXPECT_EQ(Manager().curState, MobState::briefing);
    EXPECT_TRUE(BoatHeld());
    EXPECT_TRUE(Manager().overhead->enabled());
    Manager().ClosedInstructionsPanel();
    EXPECT_EQ(Manager().curState, MobState::setup1Instructions);
    EXPECT_TRUE(Object("Canvas/Setup1Instructions").activeSelf());
    Manager().ClosedInstructionsPanel();
    // One frame passes before the checks, so the cameras and the boat's release are seen after the
    // change of state has been carried out.
    Frame();
    EXPECT_EQ(Manager().curState, MobState::gameplay);
    EXPECT_FALSE(BoatHeld());
    EXPECT_TRUE(Manager().main->enabled());
    EXPECT_FALSE(Manager().overhead->enabled());
    EXPECT_TRUE(Object("Canvas/SafeArea/GameplayUI").activeSelf());
}

TEST_F(MOBManagerTest, RunningThePersonDownDuringThePickUpDoesNotFail) {
    Sail();
    Manager().Land();
    Seconds(1);
    Manager().Fail();
    EXPECT_EQ(Manager().curState, MobState::gameplay) << "the pick-up goes on";
    // With the second already spent this makes landSeconds + 1 since the pick-up began, so it has
    // ended in spite of the call to Fail.
    Seconds(MOBManager::landSeconds);
    EXPECT_EQ(Manager().curState, MobState::reset) << "won";
    Manager().Land();  // a second pick-up while the first ends is ignored
    // Had the second Land started a new pick-up, the lesson would not have reached the next
    // instructions by now.
    Seconds(MOBManager::resultSeconds);
    EXPECT_EQ(Manager().curState, MobState::setup2Instructions);
}

TEST_F(MOBManagerTest, AfterTheFirstWinTheSecondSetUpWaitsWithTheBoatHeldAtItsStart) {
    Sail();
    WinFirstSetUp();
    EXPECT_EQ(Manager().curState, MobState::setup2Instructions);
    EXPECT_TRUE(Object("Setup2").activeSelf());
    EXPECT_FALSE(Object("Setup1").activeSelf());
    EXPECT_TRUE(Object("Canvas/Setup2Instructions").activeSelf());
    EXPECT_FALSE(Object("Canvas/SafeArea/GameplayUI").activeSelf());
    EXPECT_TRUE(BoatHeld());
    const engine::Vector3 at = Object("DaySailor").transform().position();
    EXPECT_NEAR(at.x, Manager().setup2transform.position.x, 0.01f);
    EXPECT_NEAR(at.z, Manager().setup2transform.position.z, 0.01f);
}

TEST_F(MOBManagerTest, AFailureInTheSecondSetUpRestartsTheSecondSetUp) {
    Sail();
    WinFirstSetUp();
    Manager().ClosedInstructionsPanel();
    Frames(2);
    ASSERT_EQ(Manager().curState, MobState::gameplay);
    Seconds(2);  // sail off the start
    Manager().Fail();
    Frame();
    EXPECT_EQ(Manager().curState, MobState::reset);
    EXPECT_TRUE(Manager().overhead->enabled());
    EXPECT_FALSE(BoatHeld()) << "the boat is not held while the failure shows";
    // The result of a failure shows as long as that of a win, but leads straight back into play
    // with no instructions to close.
    Seconds(MOBManager::resultSeconds + 0.1f);
    EXPECT_EQ(Manager().curState, MobState::gameplay);
    EXPECT_TRUE(Manager().secondSetup());
    const engine::Vector3 at = Object("DaySailor").transform().position();
    // Wider than the 0.01 allowed when the boat is held: play is on again by now, so the boat may
    // have sailed a little way from its start.
    EXPECT_NEAR(at.x, Manager().setup2transform.position.x, 0.3f);
    EXPECT_NEAR(at.z, Manager().setup2transform.position.z, 0.3f);
    EXPECT_TRUE(Manager().main->enabled());

    // The second win ends the lesson on the congratulations panel, even with the pick-up begun at once:
    // the restart's clean-up a second later leaves a pick-up of the new attempt alone.
    Manager().Land();
    // One wait covers both the landing and the result, and is long enough for the restart's late
    // clean-up to fall inside it.
    Seconds(MOBManager::landSeconds + MOBManager::resultSeconds + 0.2f);
    EXPECT_EQ(Manager().curState, MobState::win);
    EXPECT_TRUE(Object("Canvas/CongratulationsPopUp/CongratsPanel").activeSelf());
}

TEST_F(MOBManagerTest, ASecondManagerRemovesItself) {
    // Taken before the second manager exists, so the last check can tell that the instance still
    // points to the first.
    MOBManager& live = Manager();
    engine::GameObject& other = engine::GameObject::Create("OtherMOBManager");
    other.AddComponent<MOBManager>();
    Frames(2);
    EXPECT_EQ(engine::GameObject::Find("OtherMOBManager"), nullptr);
    EXPECT_EQ(MOBManager::s_instance(), &live);
}

// WithinReach is called with a reach of 5.5 and a limit of 1 knot, and both have to be met.
TEST(PickUpZoneTest, ThePickUpNeedsTheBoatCloseAndAllButStopped) {
    const engine::Vector3 person{10, 0, 10};
    // One knot in game speed, as the speedometer reads it.
    const float knot = NavBoatControl::SpeedMagicNumber / NavBoatControl::MetersPerSecondToKnots;
    // The boat at (13, 0, 14) is 3 and 4 away from the person, so 5 off. Raised by 3 it would be
    // about 5.83 off in a straight line, beyond the reach, so that case passes only if height is
    // left out.
    const struct {
        engine::Vector3 boat;
        // In game speed, not knots, hence the factor in the table.
        float speed;
        bool picksUp;
    } cases[] = {
        {{13, 0, 14}, 0.5f * knot, true},    // 5 m off, creeping
        {{10, 0, 15.4f}, 0, true},           // stopped, just inside the reach
        {{10, 0, 15.6f}, 0, false},          // stopped, just outside it
        {{13, 0, 14}, 1.05f * knot, false},  // close, but still making way
        {{13, 3, 14}, 0.5f * knot, true},    // height does not count
        {{30, 0, 10}, 0, false},             // stopped far off
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PickUpZone::WithinReach(c.boat, c.speed, person, 5.5f, 1.0f), c.picksUp)
            << c.boat.x << "," << c.boat.z << " at " << c.speed;
    }
}

}  // namespace mob_test
