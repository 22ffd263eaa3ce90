/*
 * Checks which trigger calls objects receive, in what order and how often. Listeners record each
 * call as text, such as "TriggerEnter Ball", and the tests compare whole lists, so an extra or
 * repeated call fails as surely as a missing one. Overlaps are found during steps, so a test
 * arranges its objects, runs some steps and then reads the lists. The cases go from plain
 * crossings through compound bodies and two triggers to objects that are deactivated, destroyed,
 * resized or given a new parent while inside.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

using Strings = std::vector<std::string>;

class TriggerTest : public PhysicsTest {};

// A ball crossing a trigger gate, with each kind of trigger shape and each kind of entrant.
struct CrossingCase {
    const char* name;
    // Adds a trigger collider to the gate at the origin.
    void (*makeGate)(GameObject&);
    // Adds a solid collider to the entrant; the test itself gives it a body and a speed.
    void (*makeBall)(GameObject&);
};

void BoxGate(GameObject& gate) {
    auto& box = gate.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetIsTrigger(true);
}
void SphereGate(GameObject& gate) {
    auto& sphere = gate.AddComponent<SphereCollider>();
    sphere.SetRadius(1);
    sphere.SetIsTrigger(true);
}
// Stands upright, so a ball crossing along X at y = 0 meets the straight part, 1 from the axis, as
// with the sphere.
void CapsuleGate(GameObject& gate) {
    auto& capsule = gate.AddComponent<CapsuleCollider>();
    capsule.SetRadius(1);
    capsule.SetHeight(4);
    capsule.SetIsTrigger(true);
}
void SphereBall(GameObject& ball) {
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
}
void BoxBall(GameObject& ball) {
    ball.AddComponent<BoxCollider>().SetSize({1, 1, 1});
}
// Direction 2 lays it along Z, across the path. Along X it reaches just its radius, 0.3, so it
// enters later than the other balls.
void CapsuleBall(GameObject& ball) {
    auto& capsule = ball.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.2f);
    capsule.SetDirection(2);
}
// Builds a cube of edge 1 from its corners alone, as a convex mesh. Bits 0, 1 and 2 of i pick the
// signs of x, y and z: i = 3 gives (0.5, 0.5, -0.5).
void HullBall(GameObject& ball) {
    MeshData cube;
    const float h = 0.5f;
    for (int i = 0; i < 8; ++i) cube.positions.push_back({i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h});
    auto& mesh = ball.AddComponent<MeshCollider>();
    mesh.SetConvex(true);
    mesh.SetMesh(cube);
}

class CrossingTest : public PhysicsTest, public testing::WithParamInterface<CrossingCase> {};

// The ball goes from x = -5 at 5 m/s for 100 steps of 0.02 s, which is 10 units, and ends at x =
// 5, well clear of the gate. Both sides must hear one enter and one exit, each naming the other
// object.
TEST_P(CrossingTest, BallCrossingAGateEntersAndLeavesExactlyOnce) {
    auto& gate = Object("Gate", {0, 0, 0});
    GetParam().makeGate(gate);
    auto& gateEars = Listen(gate);
    auto& ball = Object("Ball", {-5, 0, 0});
    GetParam().makeBall(ball);
    auto& body = AddFloatingBody(ball);
    auto& ballEars = Listen(ball);
    body.SetVelocity({5, 0, 0});

    float enteredAt = 0, leftAt = 0;
    for (int i = 0; i < 100; ++i) {
        // The last call stays at the end of the list in later steps, so the count before the step
        // shows whether it is new. Without this the recorded position would be overwritten on each
        // later step.
        const size_t before = gateEars.calls.size();
        Steps(1);
        if (gateEars.calls.size() > before && gateEars.calls.back() == "TriggerEnter Ball")
            enteredAt = ball.transform().position().x;
        if (gateEars.calls.size() > before && gateEars.calls.back() == "TriggerExit Ball")
            leftAt = ball.transform().position().x;
    }
    EXPECT_EQ(gateEars.calls, (Strings{"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(ballEars.calls, (Strings{"TriggerEnter Gate", "TriggerExit Gate"}));
    // The gate pushed nothing: the ball crossed at its own speed.
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body.velocity().x, 5.0f);
    // The calls came while the two really overlapped (shapes reach about 1.5 from the gate's middle).
    EXPECT_LT(enteredAt, -0.8f);
    EXPECT_GT(enteredAt, -2.0f);
    EXPECT_GT(leftAt, 0.8f);
    EXPECT_LT(leftAt, 2.0f);
}

// Five pairs take in each gate and each ball at least once, without trying every combination.
INSTANTIATE_TEST_SUITE_P(Shapes, CrossingTest,
                         testing::Values(CrossingCase{"BoxGateSphereBall", BoxGate, SphereBall},
                                         CrossingCase{"BoxGateBoxBall", BoxGate, BoxBall},
                                         CrossingCase{"SphereGateCapsuleBall", SphereGate, CapsuleBall},
                                         CrossingCase{"CapsuleGateHullBall", CapsuleGate, HullBall},
                                         CrossingCase{"SphereGateBoxBall", SphereGate, BoxBall}),
                         [](const testing::TestParamInfo<CrossingCase>& shown) {
                             return std::string(shown.param.name);
                         });

// The rock lies wholly inside the gate, yet neither has a body, so no call comes. A body is enough
// to change that, even a kinematic one that no force moves.
TEST_F(TriggerTest, TwoStaticCollidersReportNothingButAKinematicBodyDoes) {
    auto& gate = Object("Gate", {0, 0, 0});
    AddBox(gate, {4, 4, 4}, true);
    auto& gateEars = Listen(gate);
    auto& rock = Object("Rock", {0, 0, 0});
    AddBox(rock, {1, 1, 1});
    auto& rockEars = Listen(rock);
    Steps(5);
    EXPECT_TRUE(gateEars.calls.empty());
    EXPECT_TRUE(rockEars.calls.empty());

    auto& buoy = Object("Buoy", {1, 0, 0});
    AddSphere(buoy, 0.5f);
    buoy.AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(5);
    // The full list shows that the buoy's arrival did not make the gate report the rock as well.
    EXPECT_EQ(gateEars.calls, (Strings{"TriggerEnter Buoy"}));
}

// The boat jumps from place to place with no velocity. Overlap is judged by where it stands at
// each step, and ten steps inside still give a single enter.
TEST_F(TriggerTest, KinematicBodyPlacedInAndOutByItsTransform) {
    auto& gate = Object("Gate", {0, 0, 0});
    AddBox(gate, {2, 2, 2}, true);
    auto& gateEars = Listen(gate);
    auto& boat = Object("Boat", {10, 0, 0});
    AddBox(boat, {1, 1, 1});
    boat.AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(3);
    boat.transform().SetPosition({0.5f, 0, 0});
    Steps(10);
    EXPECT_EQ(gateEars.calls, (Strings{"TriggerEnter Boat"}));
    boat.transform().SetPosition({-10, 0, 0});
    Steps(10);
    EXPECT_EQ(gateEars.calls, (Strings{"TriggerEnter Boat", "TriggerExit Boat"}));
}

// The sensor covers z from 0 to 2 and the buoy 1.35 to 1.85, clear of the boat's box, which ends
// at 0.5. The sensor's object and the body's object are both told, but the buoy hears the name of
// the collider it met, Sensor, not Boat.
TEST_F(TriggerTest, TriggerBelowABodyReportsToTheBodyAsWell) {
    auto& boat = Object("Boat", {0, 0, 0});
    AddBox(boat, {1, 1, 1});
    auto& body = AddFloatingBody(boat);
    auto& boatEars = Listen(boat);
    auto& sensor = Object("Sensor", {0, 0, 1}, &boat);
    AddSphere(sensor, 1, true);
    auto& sensorEars = Listen(sensor);
    auto& buoy = Object("Buoy", {0, 0, 1.6f});
    AddSphere(buoy, 0.25f);
    auto& buoyEars = Listen(buoy);
    Steps(3);
    EXPECT_EQ(sensorEars.calls, (Strings{"TriggerEnter Buoy"}));
    EXPECT_EQ(boatEars.calls, (Strings{"TriggerEnter Buoy"}));
    EXPECT_EQ(buoyEars.calls, (Strings{"TriggerEnter Sensor"}));
    EXPECT_EQ(sensor.GetComponent<SphereCollider>()->attachedRigidbody(), &body);
    // The sensor overlaps the boat's own box, which never counts: a body's parts do not meet each other.
    EXPECT_EQ(boatEars.Count("TriggerEnter Boat"), 0);

    // The sensor rides with the boat, astern, and leaves the buoy behind.
    body.SetVelocity({0, 0, -10});
    // 30 steps at 10 m/s carry the boat 6 back, so the sensor's middle is at z = -5 and the buoy
    // far outside.
    Steps(30);
    EXPECT_EQ(sensorEars.calls, (Strings{"TriggerEnter Buoy", "TriggerExit Buoy"}));
    EXPECT_EQ(boatEars.calls, (Strings{"TriggerEnter Buoy", "TriggerExit Buoy"}));
}

// Two triggers may report each other, but here too one side needs a body; the zone has none, the
// probe does.
TEST_F(TriggerTest, TwoTriggersMeetWhenOneHasABody) {
    auto& zone = Object("Zone", {0, 0, 0});
    AddBox(zone, {2, 2, 2}, true);
    auto& zoneEars = Listen(zone);
    auto& probe = Object("Probe", {0, 0, 0});
    AddSphere(probe, 0.5f, true);
    AddFloatingBody(probe);
    Steps(2);
    EXPECT_EQ(zoneEars.calls, (Strings{"TriggerEnter Probe"}));
}

// Leaving the world is not leaving the volume: no exit call on deactivation or destruction, a fresh enter
// on coming back. Pooled arrows and swapped boats rely on it.
TEST_F(TriggerTest, DeactivatedEntrantSendsNoExitAndEntersAfreshWhenBack) {
    auto& gate = Object("Gate", {0, 0, 0});
    AddBox(gate, {4, 4, 4}, true);
    auto& gateEars = Listen(gate);
    auto& arrow = Object("Arrow", {0, 0, 0});
    AddSphere(arrow, 0.5f);
    AddFloatingBody(arrow);
    Steps(2);
    arrow.SetActive(false);
    Steps(5);
    EXPECT_EQ(gateEars.calls, (Strings{"TriggerEnter Arrow"}));
    // The pair is dropped without a call. This is what makes the return count as new: a pair still
    // remembered would give no second enter.
    EXPECT_EQ(PhysicsWorld::Get().touchingPairCount(), 0);
    arrow.SetActive(true);
    Steps(2);
    EXPECT_EQ(gateEars.calls, (Strings{"TriggerEnter Arrow", "TriggerEnter Arrow"}));
}

// The same rule from the other side: here the trigger goes and comes back while the boat stays.
// The boat hears no exit, just a second enter.
TEST_F(TriggerTest, DeactivatedTriggerSendsNoExitToWhatWasInside) {
    auto& gate = Object("Gate", {0, 0, 0});
    AddBox(gate, {4, 4, 4}, true);
    auto& boat = Object("Boat", {0, 0, 0});
    AddSphere(boat, 0.5f);
    AddFloatingBody(boat);
    auto& boatEars = Listen(boat);
    Steps(2);
    gate.SetActive(false);
    Steps(3);
    gate.SetActive(true);
    Steps(2);
    EXPECT_EQ(boatEars.calls, (Strings{"TriggerEnter Gate", "TriggerEnter Gate"}));
}

// After Destroy the reference to the first ball must not be used again, so the gate's list is the
// evidence: no exit is added.
TEST_F(TriggerTest, DestroyedEntrantSendsNothingAndTheGateKeepsWorking) {
    auto& gate = Object("Gate", {0, 0, 0});
    AddBox(gate, {4, 4, 4}, true);
    auto& gateEars = Listen(gate);
    auto& first = Object("First", {0, 0, 0});
    AddSphere(first, 0.5f);
    AddFloatingBody(first);
    Steps(2);
    Destroy(first);
    Steps(3);
    EXPECT_EQ(gateEars.calls, (Strings{"TriggerEnter First"}));

    // A second ball passes right through, from -5 at 10 m/s for 2 s, to show that the loss of the
    // first left the gate in working order.
    auto& second = Object("Second", {-5, 0, 0});
    AddSphere(second, 0.5f);
    AddFloatingBody(second).SetVelocity({10, 0, 0});
    Steps(100);
    EXPECT_EQ(gateEars.calls, (Strings{"TriggerEnter First", "TriggerEnter Second", "TriggerExit Second"}));
}

// The boat later moves 4 units, out of the space the gate used to fill. It must hear no exit from
// a gate that no longer exists, and its own collider must be the one left in the world.
TEST_F(TriggerTest, DestroyedGateLeavesItsOccupantAlone) {
    auto& gate = Object("Gate", {0, 0, 0});
    AddBox(gate, {4, 4, 4}, true);
    auto& boat = Object("Boat", {0, 0, 0});
    AddSphere(boat, 0.5f);
    auto& body = AddFloatingBody(boat);
    auto& boatEars = Listen(boat);
    Steps(2);
    Destroy(gate);
    Steps(2);
    body.SetVelocity({10, 0, 0});
    Steps(20);
    EXPECT_EQ(boatEars.calls, (Strings{"TriggerEnter Gate"}));
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1);
}

// A volume that removes what enters it, at once, from inside the call.
class Shredder : public Behaviour {
public:
    // True destroys the entrant, false merely deactivates it; the test runs both.
    bool immediate = true;
    void OnTriggerEnter(Collider& other) override {
        if (immediate) {
            // The entrant vanishes while the world is still giving out calls for this pair, so the
            // calls that remain must be dropped rather than sent to a dead object.
            DestroyImmediate(other.gameObject());
        } else {
            other.gameObject().SetActive(false);
        }
    }
};

// The shredder is the first to hear of the overlap and removes the arrow. Neither the listener
// beside it nor the arrow's own listener may be called after that.
TEST_F(TriggerTest, EntrantRemovedDuringTheCallHearsNothingMore) {
    for (bool immediate : {true, false}) {
        auto& gate = Object("Shredder", {0, 0, 0});
        AddBox(gate, {4, 4, 4}, true);
        gate.AddComponent<Shredder>().immediate = immediate;
        auto& gateEars = Listen(gate);  // after the shredder: it hears nothing once the entrant is gone
        auto& arrow = Object("Arrow", {0, 0, 0});
        AddSphere(arrow, 0.5f);
        AddFloatingBody(arrow);
        // A Ref can be tested after its object is destroyed, which a plain reference cannot. In
        // the destroying pass there may be no listener left to ask, hence the test before its list
        // is read.
        Ref<Listener> arrowEars = &Listen(arrow);
        Steps(3);
        EXPECT_TRUE(gateEars.calls.empty()) << (immediate ? "destroyed" : "deactivated");
        if (arrowEars) {
            EXPECT_TRUE(arrowEars->calls.empty());
        }
        // The next pass uses the same place, so what is left of this one must go first. The arrow
        // may already have been destroyed, so it is looked up by name instead of through the old
        // reference.
        DestroyImmediate(gate);
        if (GameObject* left = GameObject::FindAtPath("Arrow")) DestroyImmediate(*left);
    }
}

// The boat stays inside the sphere throughout while radius, kinematic mode and mass change. None
// of these may make the pair look new, so the list still holds one enter and no exit.
TEST_F(TriggerTest, ResizingOrFreezingWhileInsideStartsNothingNew) {
    auto& buoy = Object("Buoy", {0, 0, 0});
    auto& radius = AddSphere(buoy, 1, true);
    auto& buoyEars = Listen(buoy);
    auto& boat = Object("Boat", {0.5f, 0, 0});
    AddBox(boat, {0.5f, 0.5f, 0.5f});
    auto& body = AddFloatingBody(boat);
    Steps(2);
    radius.SetRadius(3);
    Steps(2);
    body.SetIsKinematic(true);
    Steps(2);
    body.SetIsKinematic(false);
    body.SetMass(5);
    Steps(2);
    EXPECT_EQ(buoyEars.calls, (Strings{"TriggerEnter Boat"}));
}

TEST_F(TriggerTest, SwitchingAColliderToTriggerTurnsTheContactIntoAnOverlap) {
    // A locked dynamic rock and a kinematic ball pressed into it: they touch and stay where they are.
    auto& rock = Object("Rock", {0, 0, 0});
    // The box's face is at x = 1 and the ball, at 1.2 with radius 0.5, reaches in to 0.7. The
    // overlap of 0.3 is there both before and after the switch.
    auto& box = AddBox(rock, {2, 2, 2});
    AddFloatingBody(rock).SetConstraints(RigidbodyConstraints::FreezeAll);
    auto& rockEars = Listen(rock);
    auto& ball = Object("Ball", {1.2f, 0, 0});
    AddSphere(ball, 0.5f);
    ball.AddComponent<Rigidbody>().SetIsKinematic(true);
    Steps(2);
    ASSERT_EQ(rockEars.calls, (Strings{"CollisionEnter Ball"}));
    // Nothing moves, yet the kind of pair changes: the collision must end before the overlap
    // begins, so the exit comes ahead of the trigger enter.
    box.SetIsTrigger(true);
    Steps(2);
    EXPECT_EQ(rockEars.calls, (Strings{"CollisionEnter Ball", "CollisionExit Ball", "TriggerEnter Ball"}));
}

}  // namespace

namespace {

// Switching a behaviour off does not cut it off from trigger calls. Code in such a handler that
// should rest while disabled has to check for itself.
TEST_F(TriggerTest, SwitchedOffBehavioursStillHearTheirVolume) {
    auto& judge = Object("Judge", {0, 0, 0});
    AddBox(judge, {2, 2, 2}, true);
    auto& ears = Listen(judge);
    ears.SetEnabled(false);
    auto& boat = Object("Boat", {0, 0, 0});
    AddSphere(boat, 0.5f);
    AddFloatingBody(boat);
    Steps(2);
    EXPECT_EQ(ears.calls, (std::vector<std::string>{"TriggerEnter Boat"}));
}

}  // namespace

namespace {

// The trigger is a child with no body, and just its parent is moved. The volume must follow the
// parent's position, rotation and scale, not its own local values alone.
TEST_F(TriggerTest, VolumesFollowAParentThatIsMoved) {
    auto& course = Object("Course", {0, 0, 0});
    auto& segment = Object("Path Collider Segment", {0, 0, 0}, &course);
    AddBox(segment, {1, 1, 1}, true);
    auto& ears = Listen(segment);
    auto& boat = Object("Boat", {20, 0, 0});
    AddSphere(boat, 0.4f);
    AddFloatingBody(boat);
    Steps(2);
    EXPECT_TRUE(ears.calls.empty());
    course.transform().SetPosition({20, 0, 0});
    Steps(2);
    EXPECT_EQ(ears.calls, (Strings{"TriggerEnter Boat"}));
    course.transform().SetRotation(Quat::Euler(0, 0, 90));
    course.transform().SetLocalScale({0.1f, 0.1f, 0.1f});  // shrinks the box away from the boat's middle
    // The parent's scale of 0.1 turns the offset of 5 into 0.5, and its rotation turns that
    // sideways. The box, now 0.05 from middle to face, comes no nearer than 0.45 to the boat's
    // middle, just outside its radius of 0.4.
    segment.transform().SetLocalPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(ears.calls, (Strings{"TriggerEnter Boat", "TriggerExit Boat"}));
}

// The star starts as a trigger without a body and becomes part of the boat by a change of parent
// during play. Its collider must then count as the boat's: attached to that body and carried
// along, 2 units in 20 steps at 5 m/s.
TEST_F(TriggerTest, StarPickedUpByABoatRidesWithIt) {
    auto& star = Object("Star", {0, 0, 0});
    AddSphere(star, 0.5f, true);
    auto& boat = Object("Boat", {0, 0, 0});
    AddBox(boat, {1, 1, 1});
    auto& body = AddFloatingBody(boat);
    Steps(2);
    star.transform().SetParent(&boat.transform());
    body.SetVelocity({0, 0, 5});
    Steps(20);
    EXPECT_EQ(star.GetComponent<SphereCollider>()->attachedRigidbody(), &body);
    EXPECT_NEAR(star.transform().position().z, boat.transform().position().z, 1e-5f);
    EXPECT_GT(boat.transform().position().z, 1.5f);
    // The star now follows as part of the boat; a buoy it meets hears about it.
    auto& buoy = Object("Buoy", {0, 0, boat.transform().position().z + 0.75f});
    // The buoy has no body, so the star can be reported to it just because it now belongs to the
    // boat's body. Its near side is 0.45 from the star's middle, within the star's radius of 0.5.
    AddSphere(buoy, 0.3f);
    auto& buoyEars = Listen(buoy);
    Steps(1);
    // Counts this one call instead of comparing the list, because the boat's own box reaches the
    // buoy too and may add calls of its own.
    EXPECT_EQ(buoyEars.Count("TriggerEnter Star"), 1);
}

}  // namespace
