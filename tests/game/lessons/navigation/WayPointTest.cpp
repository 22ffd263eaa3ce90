// The gates of a course: a boat reaches a gate by sailing into its volume, only the learner's boat counts,
// reaching a gate counts the ones before it, the last completes the group, and a respawn starts again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/lessons/navigation/WayPoint.h"
#include "game/lessons/navigation/WayPointGroup.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/PlayerBoat.h"
#include "game/sailing/SailingTest.h"

namespace navigation_waypoint_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The listeners set up in MakeCourse fill bells and completions. A test that builds several
// courses has to clear both between them.
class WayPointTest : public sailing_test::SailingTest {
protected:
    WayPoint& MakeGate(const std::string& name, Vector3 at, float heading, float width,
                       engine::Transform* parent) {
        GameObject& object = GameObject::Create(name, parent);
        object.transform().SetPositionAndRotation(at, engine::Quat::Euler(0, heading, 0));
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        // The volume is 12 high around a centre 2 above the gate, so it spans y = -4 to 8 and
        // takes in a boat at water level. It reaches 4 units to either side along the heading.
        box.SetSize({width, 12, 8});
        box.SetCenter({0, 2, 0});
        return object.AddComponent<WayPoint>();
    }

    WayPointGroup& MakeCourse(int gates) {
        GameObject& object = GameObject::Create("Gates");
        // The group stays inactive until its list is full, so that it starts with every gate
        // known.
        object.SetActive(false);
        WayPointGroup& group = object.AddComponent<WayPointGroup>();
        for (int i = 0; i < gates; ++i) {
            WayPoint& gate =
                MakeGate("Gate" + std::to_string(i + 1), {1000.0f + 50.0f * static_cast<float>(i), 0, 0}, 0,
                         20, &object.transform());
            group.waypoints.emplace_back(&gate);
            // The subscription is kept in the fixture, since the listener must last beyond this
            // loop. Each reached gate adds its name to bells, also those counted because a later
            // one was reached.
            subscriptions.push_back(gate.OnWayPointReached.Subscribe(
                [this](WayPoint& w) { bells.push_back(w.gameObject().name); }));
        }
        group.OnGroupCompleted.AddListener([this](WayPointGroup&) { ++completions; });
        object.SetActive(true);
        return group;
    }

    // The PlayerBoat component marks the boat as the learner's; one from MakeBoat alone is a
    // stranger to the gates. The boat is not made the instance here, so a test that needs that
    // does it itself.
    NavBoatControl& LearnersBoat(float yaw) {
        NavBoatControl& boat = MakeBoat(yaw, 0, "DaySailor");
        auto& handle = boat.gameObject().AddComponent<PlayerBoat>();
        handle._rigidbody = boat.gameObject().GetComponent<engine::Rigidbody>();
        return boat;
    }

    std::vector<engine::Subscription> subscriptions;
    std::vector<std::string> bells;
    int completions = 0;
};

TEST_F(WayPointTest, TheLearnersBoatSailingThroughAGateReachesItOnceAndSwitchesItOff) {
    // The gate's volume spans z = 16 to 24. At a target speed of 8 for 5 seconds the boat can
    // cover up to 40 units, and passing z = 30 proves that it went right through.
    WayPoint& gate = MakeGate("Gate", {0, 0, 20}, 0, 20, nullptr);
    int reached = 0;
    auto sub = gate.OnWayPointReached.Subscribe([&](WayPoint&) { ++reached; });
    NavBoatControl& boat = LearnersBoat(0);
    Steps(2);
    boat.targetSpeed = 8;
    SailFor(5);
    ASSERT_GT(boat.transform().position().z, 30);
    EXPECT_TRUE(gate.reached());
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(gate.GetComponent<engine::BoxCollider>()->enabled());
    gate.Reset();
    EXPECT_FALSE(gate.reached());
    EXPECT_TRUE(gate.GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(WayPointTest, AGateTurnedAcrossTheCourseIsNotReachedByABoatSailingPastItsEnd) {
    // The finish of the harbour tour beside its start: a turned gate must not reach out to the boat.
    WayPoint& gate = MakeGate("Finish", {-15, 0, 15}, 20, 44, nullptr);
    // The gate's nearest corner lies at about x = 4.3, z = 3.7. A boat on heading 100 from (-20,
    // 0) is down at about z = -4.3 by then, so it passes some 8 units clear.
    NavBoatControl& boat = LearnersBoat(100);
    boat.transform().SetPosition({-20, 0, 0});
    Steps(2);
    boat.targetSpeed = 8;
    SailFor(4);
    EXPECT_GT(boat.transform().position().x, 5);
    EXPECT_FALSE(gate.reached());
}

TEST_F(WayPointTest, AnotherBoatDoesNotReachAGate) {
    WayPoint& gate = MakeGate("Gate", {0, 0, 20}, 0, 20, nullptr);
    // Gate and course are the same as in the test of the learner's boat; only the PlayerBoat
    // component is absent.
    NavBoatControl& other = MakeBoat(0, 0, "Visitor");
    Steps(2);
    other.targetSpeed = 8;
    SailFor(5);
    EXPECT_FALSE(gate.reached());
    EXPECT_TRUE(engine::Log::Contains("WayPoint Gate entered by Visitor: not the learner's boat, ignored"));
}

TEST_F(WayPointTest, ReachingAGateCountsEveryGateBeforeItAndTheLastCompletes) {
    struct Case {
        int gates;
        int first;  // the gate reached first (1-based)
        int reached;
        int completions;
    };
    // Reaching gate 5 of 8 first counts gates 1 to 5 and completes nothing. Reaching gate 8 first
    // counts all eight and completes the group once. A single gate is first and last at the same
    // time.
    for (const Case c : {Case{8, 5, 5, 0}, Case{8, 8, 8, 1}, Case{3, 1, 1, 0}, Case{1, 1, 1, 1}}) {
        WayPointGroup& group = MakeCourse(c.gates);
        bells.clear();
        completions = 0;
        group.waypoints[static_cast<size_t>(c.first - 1)]->Reached();
        EXPECT_EQ(group.reachedCount(), c.reached) << c.first << " of " << c.gates;
        EXPECT_EQ(static_cast<int>(bells.size()), c.reached) << "one bell for each gate counted";
        EXPECT_EQ(completions, c.completions);
        // Reaching it again (the volume is off, but a second call) changes nothing.
        group.waypoints[static_cast<size_t>(c.first - 1)]->Reached();
        EXPECT_EQ(static_cast<int>(bells.size()), c.reached);
        // Each row builds its own course, so the old group and its subscriptions go before the
        // next one is made.
        engine::Destroy(group.gameObject());
        subscriptions.clear();
        Steps(1);
    }
}

TEST_F(WayPointTest, TheLearnersBoatComingBackStartsTheGatesAgain) {
    WayPointGroup& group = MakeCourse(4);
    NavBoatControl& boat = LearnersBoat(0);
    boat.SetAsInstance();
    Steps(2);
    group.waypoints[2]->Reached();
    ASSERT_EQ(group.reachedCount(), 3);
    // The spawn event is raised directly, which spares the test a real sinking and the wait for
    // the respawn.
    NavBoatControl::OnBoatSpawn.Invoke(boat);
    EXPECT_EQ(group.reachedCount(), 0);
    EXPECT_EQ(group.NextWayPoint(), group.waypoints[0].get());

    // Reaching the second gate counts two. With resetOnBoatSpawn off the same event must leave
    // that count as it is.
    group.waypoints[1]->Reached();
    group.resetOnBoatSpawn = false;
    NavBoatControl::OnBoatSpawn.Invoke(boat);
    EXPECT_EQ(group.reachedCount(), 2);
}

}  // namespace
}  // namespace navigation_waypoint_test
