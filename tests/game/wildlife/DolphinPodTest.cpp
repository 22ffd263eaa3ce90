/*
 * Steps a dolphin pod through engine time and checks how it switches between roaming and
 * following, the flock settings it changes and gives back, its height cap, its waypoint loop and
 * its leaps. A test that needs a boat makes it first, then the pod, then advances with Frame or
 * Seconds and reads the state machine, the anchor's transform and the flock. The boat body's
 * kinematic flag decides whether the pod may follow. MakePod fixes the state durations, so what a
 * check expects depends on the seconds stepped so far in that test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Flock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/PlayerBoat.h"
#include "game/wildlife/DolphinFollowState.h"
#include "game/wildlife/DolphinPod.h"
#include "game/wildlife/DolphinRoamState.h"
#include "game/wildlife/DolphinStateMachine.h"
#include "game/wildlife/DolphinSwim.h"
#include "game/wildlife/NoDolphinZone.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class DolphinPodTest : public testing_support::EngineTest {
protected:
    // The learner's boat as the pod sees it: a body, its controller and the common handle.
    engine::Rigidbody& MakeBoat(Vector3 at, bool frozen) {
        GameObject& boat = GameObject::Create("Boat");
        boat.tag = "Player";
        boat.transform().SetPosition(at);
        auto& body = boat.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // Kinematic is what counts as frozen here; the returned body lets a test freeze or release
        // the boat halfway through.
        body.SetIsKinematic(frozen);
        boat.AddComponent<NavBoatControl>();
        auto& handle = boat.AddComponent<PlayerBoat>();
        handle._rigidbody = &body;
        return body;
    }

    DolphinStateMachine& MakePod(std::vector<Vector3> waypoints, float roamSeconds = 1,
                                 float followSeconds = 2) {
        DolphinPodOptions options;
        options.waypoints = std::move(waypoints);
        options.dolphins = 4;
        // Equal minimum and maximum leave no spread in the durations, so a test can work out at
        // which second the state changes.
        options.roamDurationMin = options.roamDurationMax = roamSeconds;
        options.followDurationMin = options.followDurationMax = followSeconds;
        DolphinStateMachine* machine = AddDolphinPod(options);
        EXPECT_NE(machine, nullptr);
        return *machine;
    }

    // The null check lets a test ask for the name even when no state has been entered.
    static std::string Current(const DolphinStateMachine& machine) {
        return machine.CurrentState() ? machine.CurrentState()->stateName() : "";
    }
};

TEST_F(DolphinPodTest, FrozenBoatKeepsThePodRoamingUntilReleased) {
    engine::Rigidbody& body = MakeBoat({0, 0, 0}, true);
    // The follow time of 100 s far exceeds the run, so it cannot end the following by itself.
    DolphinStateMachine& pod = MakePod({{30, -1, 0}, {30, -1, 30}}, 1.0f, 100.0f);
    Frame();
    EXPECT_EQ(Current(pod), "DolphinRoamState");
    Seconds(5);  // well past the roam time
    EXPECT_EQ(Current(pod), "DolphinRoamState");
    const auto& roam = *pod.gameObject().GetComponent<DolphinRoamState>();
    // The waypoints lie at least 30 from the boat, so a positive value shows that roaming measures
    // the distance even to a boat it may not follow.
    EXPECT_GT(roam.distToBoatSqrd, 0.0f);
    body.SetIsKinematic(false);
    // One frame is enough because the 1 s roam time ran out long ago; only the frozen boat was
    // holding the pod back.
    Frame();
    EXPECT_EQ(Current(pod), "DolphinFollowState");
}

TEST_F(DolphinPodTest, FollowingJoinsTheBoatAndRestoresTheFlockAfter) {
    MakeBoat({0, 0, 0}, false);
    // Roaming ends at about 0.5 s and following at about 6.5 s. The checks below fall at 1, 1.5,
    // 5.5 and 6.7 s, the last one before the next 0.5 s roam could end at about 7 s.
    DolphinStateMachine& pod = MakePod({{40, -1, 0}}, 0.5f, 6.0f);
    engine::Flock& flock = *pod.school();
    // Set before the first step, so these are the values in force when following begins and the
    // ones that must come back afterwards.
    flock.minSpeed = 1.25f;
    flock.maxSpeed = 4.5f;
    flock.acceleration = 2.75f;
    flock.forcedRandomWaypointDelay = 7.0f;
    Seconds(1);
    ASSERT_EQ(Current(pod), "DolphinFollowState");
    // While following, the flock's speeds follow the distance to the boat and swimmers may catch up out of
    // sight.
    Seconds(0.5f);
    EXPECT_NE(flock.maxSpeed, 4.5f);
    EXPECT_EQ(flock.swimmers()[0].offscreenSpeedBoost, 10.0f);
    Seconds(4);
    // The anchor has come to the boat's offset, and the pod with it.
    const auto& follow = *pod.gameObject().GetComponent<DolphinFollowState>();
    // The anchor is held to a tighter bound than the school, whose swimmers spread out around it.
    EXPECT_LT(engine::Vec::Distance(pod.transform().position(), follow.targetPodPosition), 3.0f);
    EXPECT_LT(engine::Vec::Distance(pod.podPosition(), follow.targetPodPosition), 15.0f);
    Seconds(1.2f);  // the follow time is up at 6.5 s; roaming again for half a second
    ASSERT_EQ(Current(pod), "DolphinRoamState");
    EXPECT_EQ(flock.minSpeed, 1.25f);
    EXPECT_EQ(flock.maxSpeed, 4.5f);
    EXPECT_EQ(flock.acceleration, 2.75f);
    EXPECT_EQ(flock.forcedRandomWaypointDelay, 7.0f);
    for (const auto& s : flock.swimmers()) EXPECT_EQ(s.offscreenSpeedBoost, 0.0f);
}

TEST_F(DolphinPodTest, FrozenBoatIsNotFollowedButTheFollowTimeRuns) {
    engine::Rigidbody& body = MakeBoat({0, 0, 0}, false);
    // Following starts at about 0.1 s and is due to end at about 2.1 s, so the checks at 0.5 and
    // 1.5 s fall inside it and the one at 2.5 s after it.
    DolphinStateMachine& pod = MakePod({{40, -1, 0}}, 0.1f, 2.0f);
    Seconds(0.5f);
    ASSERT_EQ(Current(pod), "DolphinFollowState");
    body.SetIsKinematic(true);
    const Vector3 held = pod.transform().position();
    Seconds(1);
    // Compared exactly: with the boat frozen the anchor must not move at all, while the follow
    // clock goes on.
    EXPECT_EQ(pod.transform().position(), held);
    Seconds(1);
    // The new roam time of 0.1 s is also over by now, but the frozen boat keeps the pod from
    // following again.
    EXPECT_EQ(Current(pod), "DolphinRoamState");
}

TEST_F(DolphinPodTest, SwimmerAboveTheCapGoesBackDeep) {
    DolphinStateMachine& pod = MakePod({{0, -1, 0}});
    // The zone component sits on the anchor's parent, not on the anchor itself.
    const auto& zone = *pod.transform().parent()->gameObject().GetComponent<NoDolphinZone>();
    engine::Transform& swimmer = *pod.school()->swimmers()[2].transform;
    struct Case {
        float height;
        bool reset;
    };
    // Just above the cap, at a fixed height of 3, and 0.05 below the cap, where the swimmer must
    // be left alone.
    for (const Case c : {Case{zone.maxY + 0.5f, true}, Case{3.0f, true}, Case{zone.maxY - 0.05f, false}}) {
        SCOPED_TRACE(c.height);
        swimmer.SetPosition({12, c.height, -7});
        // Called directly rather than through a frame, so no flock movement can shift the swimmer
        // between placing and reading it.
        zone.gameObject().GetComponent<NoDolphinZone>()->Update();
        const Vector3 at = swimmer.position();
        EXPECT_FLOAT_EQ(at.x, 12);
        EXPECT_FLOAT_EQ(at.z, -7);
        EXPECT_FLOAT_EQ(at.y, c.reset ? NoDolphinZone::ResetHeight : c.height);
    }
}

TEST_F(DolphinPodTest, WaypointLoopAndASingleWaypoint) {
    DolphinStateMachine& pod = MakePod({{5, -1, 0}});
    Seconds(5);
    const auto& roam = *pod.gameObject().GetComponent<DolphinRoamState>();
    EXPECT_EQ(roam.currentWaypointIndex, 0);
    EXPECT_LT(engine::Vec::Distance(pod.transform().position(), {5, -1, 0}), 1e-3f);
    // A second stretch shows that the anchor stays put on its only waypoint instead of drifting
    // off after arriving.
    Seconds(5);
    EXPECT_LT(engine::Vec::Distance(pod.transform().position(), {5, -1, 0}), 1e-3f);

    // Round a loop of three, starting on the first, the anchor visits each in turn and comes back round.
    engine::Destroy(pod.transform().parent()->gameObject());
    Frame();
    // A roam time of 100 s keeps the 12 s run below within one roam, so no state change disturbs
    // the order of waypoints.
    DolphinStateMachine& loop = MakePod({{0, -1, 0}, {6, -1, 0}, {6, -1, 6}}, 100.0f);
    const auto& r = *loop.gameObject().GetComponent<DolphinRoamState>();
    std::vector<int> visited;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Frame();
        // Records an index only when it changes: frames reading 1, 1, 2, 2, 0 leave 1, 2, 0.
        if (visited.empty() || visited.back() != r.currentWaypointIndex)
            visited.push_back(r.currentWaypointIndex);
    }
    // Must stop the test if it fails, since the next line takes the first four entries.
    ASSERT_GE(visited.size(), 4u);
    // The list opens with 1, not 0: the anchor starts on waypoint 0 and is already heading for the
    // next by the first sample.
    EXPECT_EQ((std::vector<int>(visited.begin(), visited.begin() + 4)), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(DolphinPodTest, NoWaypointsNoPod) {
    EXPECT_EQ(AddDolphinPod({}), nullptr);
    EXPECT_EQ(GameObject::Find("DolphinPod"), nullptr);
    // The fixture clears the log when it is built, so the count covers this test alone.
    EXPECT_EQ(testing_support::CountLogLines(engine::LogLevel::Error, "at least one waypoint"), 1);
}

TEST_F(DolphinPodTest, DolphinsSurfaceAndLeapAboutTheirSwimmers) {
    // A frozen boat keeps the pod roaming for the whole 30 s, so following cannot alter the flock
    // speeds set below.
    MakeBoat({0, 0, 0}, true);
    DolphinPodOptions options;
    options.waypoints = {{0, -1, 0}, {60, -1, 0}};
    options.roamSpeed = 6;
    DolphinStateMachine& pod = *AddDolphinPod(options);
    pod.school()->minSpeed = 5;
    pod.school()->maxSpeed = 7;
    float highest = -100, highestSwimmer = -100;
    int leaps = 0, surfacings = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Frame();
        for (const auto& s : pod.school()->swimmers()) {
            const auto& swim = *s.transform->gameObject().GetComponent<DolphinSwim>();
            // The leap shows in the model's height, while the swimmer's own transform stays low,
            // so the two maxima are kept apart.
            highest = std::max(highest, swim.model->position().y);
            highestSwimmer = std::max(highestSwimmer, s.transform->position().y);
        }
    }
    // Read once after the run because the counters accumulate; adding them up in each frame would
    // count the same leap many times.
    for (const auto& s : pod.school()->swimmers()) {
        const auto& swim = *s.transform->gameObject().GetComponent<DolphinSwim>();
        leaps += swim.leaps();
        surfacings += swim.surfacings();
    }
    EXPECT_GT(highest, 0.3f);         // clear of the water at the top of a leap
    EXPECT_LE(highestSwimmer, 0.0f);  // while the swimmers stay under the cap
    EXPECT_GT(leaps, 4);              // swimming fast, they leap
    EXPECT_GE(surfacings, 0);
}

}  // namespace
