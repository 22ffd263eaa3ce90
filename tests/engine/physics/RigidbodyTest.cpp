/*
 * Checks the motion of single bodies against formulas worked out by hand: forces, torques, drag,
 * gravity, centre of mass, constraints, kinematic mode, sleep and refused settings. A typical test
 * makes a floating body, sets or pushes it, runs a few fixed steps and compares velocity or
 * position. Pushes are gathered until the next step, which turns them into velocity, applies drag
 * and then moves the body with the new velocity, so a result must be read after the step. Tests
 * that need gravity add a plain Rigidbody instead.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// The expected values are built from this length, so it must equal the step that the fixture's
// Steps runs.
constexpr float kStep = 0.02f;

// Supplies the cube that most force tests push. For a box the inertia about an axis is mass times
// the sum of the squares of the other two edges, over 12: 6 * (1 + 1) / 12 = 1. An angular impulse
// then equals the change in spin.
class RigidbodyTest : public PhysicsTest {
protected:
    // A floating cube of edge 1 at the origin: with mass 6 its inertia is 1 about every axis.
    Rigidbody& Cube(float mass = 6, Vector3 position = Vector3(0)) {
        // The collider goes on before the body, so the body has a shape to take its inertia from.
        auto& object = Object("Cube", position);
        AddBox(object, {1, 1, 1});
        return AddFloatingBody(object, mass);
    }
};

struct ModeCase {
    const char* name;
    ForceMode mode;
    float velocity;  // after one step, for 10 along x on a 2 kg body
};

// Joins the Cube helper to the table of modes, so that each mode runs the same push.
class ForceModeTest : public RigidbodyTest, public testing::WithParamInterface<ModeCase> {};

// The position after one step is the new velocity times the step, which shows that velocity is
// updated before position. With Force, 0.1 m/s gives 0.002 m; moving first would give 0.
TEST_P(ForceModeTest, OneStepGivesTheKnownVelocityAndPosition) {
    Rigidbody& body = Cube(2);
    body.AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().velocity, 1e-5f);
    EXPECT_NEAR(body.transform().position().x, GetParam().velocity * kStep, 1e-6f);
    // Forces last one step only.
    Steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().velocity, 1e-5f);
}

// For a push of 10 on 2 kg: Force divides by mass and multiplies by the step (0.1), Acceleration
// leaves out the mass (0.2), Impulse leaves out the step (5), and VelocityChange leaves out both
// (10).
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         testing::Values(ModeCase{"Force", ForceMode::Force, 10.0f / 2 * kStep},
                                         ModeCase{"Acceleration", ForceMode::Acceleration, 10 * kStep},
                                         ModeCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                         ModeCase{"VelocityChange", ForceMode::VelocityChange, 10}),
                         [](const testing::TestParamInfo<ModeCase>& shown) {
                             return std::string(shown.param.name);
                         });

// Dividing by 1 + drag * step, rather than multiplying by 1 - drag * step, keeps the velocity from
// changing sign however large the drag. Here one step takes 10 to 10 / 1.04, about 9.615.
TEST_F(RigidbodyTest, DragDividesTheVelocityByOnePlusDragTimesTheStep) {
    Rigidbody& body = Cube(1);
    body.SetDrag(2);
    body.SetVelocity({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 10.0f / (1 + 2 * kStep), 1e-5f);
    // Nine more make ten steps in all, hence the tenth power: 10 / 1.04^10 is about 6.756.
    Steps(9);
    EXPECT_NEAR(body.velocity().x, 10.0f / std::pow(1 + 2 * kStep, 10.0f), 1e-4f);
    // A pushed body: the push comes first, then the drag.
    body.SetVelocity({0, 0, 0});
    body.AddForce({0, 0, 50});
    Steps(1);
    EXPECT_NEAR(body.velocity().z, 50 * kStep / (1 + 2 * kStep), 1e-5f);
}

// Each step adds gravity and then divides by 1.02. The velocity that this leaves unchanged is
// gravity over drag, here -9.81, whatever the step length.
TEST_F(RigidbodyTest, FallingWithDragReachesGravityOverDrag) {
    auto& object = Object("Stone", {0, 0, 0});
    AddSphere(object, 0.5f);
    auto& body = object.AddComponent<Rigidbody>();
    body.SetDrag(1);
    Steps(1);
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep / (1 + kStep), 1e-5f);
    // What is left of the gap shrinks by 1.02 each step, so after 1000 steps it is far below the
    // tolerance.
    Steps(999);
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
}

TEST_F(RigidbodyTest, GravityFollowsTheWorldAndTheBodysSwitch) {
    Physics::SetGravity({0, -1, 0});
    auto& object = Object("Stone", {0, 0, 0});
    AddSphere(object, 0.5f);
    auto& body = object.AddComponent<Rigidbody>();
    body.SetDrag(0);
    Steps(1);
    EXPECT_NEAR(body.velocity().y, -kStep, 1e-6f);
    // Switching gravity off stops further gain but keeps the speed already reached, so the value
    // stays at one step's worth.
    body.SetUseGravity(false);
    Steps(5);
    EXPECT_NEAR(body.velocity().y, -kStep, 1e-6f);
}

TEST_F(RigidbodyTest, TorqueTurnsThroughTheInertia) {
    Rigidbody& light = Cube(6, {0, 0, 0});
    Rigidbody& heavy = Cube(12, {5, 0, 0});
    EXPECT_NEAR(light.inertiaTensor().y, 1.0f, 1e-5f);
    EXPECT_NEAR(heavy.inertiaTensor().y, 2.0f, 1e-5f);
    light.AddTorque({0, 3, 0});
    heavy.AddTorque({0, 3, 0});
    Steps(1);
    EXPECT_NEAR(light.angularVelocity().y, 3 * kStep, 1e-6f);
    EXPECT_NEAR(heavy.angularVelocity().y, 1.5f * kStep, 1e-6f);
    const Quaternion turned = light.rotation();
    // The vector part of a unit quaternion has length sin(angle / 2). The angle is 3 * 0.02 * 0.02
    // = 0.0012, so small that w is almost 1 and an arccosine of it would lose the precision
    // needed.
    EXPECT_NEAR(2 * std::asin(Vec::Magnitude({turned.x, turned.y, turned.z})), 3 * kStep * kStep, 1e-6f);

    // Clears the spin from the first push, so that the next values come from the new modes alone.
    light.SetAngularVelocity({0, 0, 0});
    heavy.SetAngularVelocity({0, 0, 0});
    light.AddTorque({0, 3, 0}, ForceMode::Impulse);
    // Acceleration ignores inertia: the heavy cube gains the full 0.06, where plain torque gave it
    // half.
    heavy.AddTorque({0, 3, 0}, ForceMode::Acceleration);
    Steps(1);
    EXPECT_NEAR(light.angularVelocity().y, 3, 1e-5f);
    EXPECT_NEAR(heavy.angularVelocity().y, 3 * kStep, 1e-6f);
}

// Angular drag uses the same division as linear drag: 0.5 / 1.01 after one step. It is then set to
// 0 so that the limit alone decides the second result.
TEST_F(RigidbodyTest, AngularDragAndTheSpinLimit) {
    Rigidbody& body = Cube(6);
    body.SetAngularDrag(0.5f);
    body.SetAngularVelocity({0, 0.5f, 0});
    Steps(1);
    EXPECT_NEAR(body.angularVelocity().y, 0.5f / (1 + 0.5f * kStep), 1e-6f);
    body.SetAngularDrag(0);
    body.SetMaxAngularVelocity(0.55f);
    body.SetAngularVelocity({0, 5, 0});
    Steps(1);
    EXPECT_NEAR(Vec::Magnitude(body.angularVelocity()), 0.55f, 1e-5f);
}

// A yaw of 90 degrees turns the body's +Z to world +X and its +X to world -Z. The push along local
// Z must therefore appear in x, and the turn about local X as a negative z.
TEST_F(RigidbodyTest, RelativeForcesFollowTheBodysHeading) {
    Rigidbody& body = Cube(1);
    body.transform().SetRotation(Quat::Euler(0, 90, 0));  // bow to +X
    body.AddRelativeForce({0, 0, 10}, ForceMode::VelocityChange);
    body.AddRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 10, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().z, -1, 1e-4f);
}

// A push off the centre gives the full linear change, 1 / 6, and a turn besides; the lever does
// not weaken the push.
TEST_F(RigidbodyTest, ForceAtAPointPushesAndTurns) {
    Rigidbody& body = Cube(6);
    body.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(body.velocity().z, 1.0f / 6, 1e-5f);
    EXPECT_NEAR(body.angularVelocity().y, -1, 1e-5f);  // (1,0,0) × (0,0,1), inertia 1

    body.SetVelocity({0, 0, 0});
    body.SetAngularVelocity({0, 1, 0});
    // The body has moved in the step, so the point is taken from its present centre. At rest with
    // spin (0, 1, 0), a point at (1, 0, 0) moves at spin × offset = (0, 0, -1).
    const Vector3 v = body.GetPointVelocity(body.worldCenterOfMass() + Vector3(1, 0, 0));
    EXPECT_NEAR(v.x, 0, 1e-5f);
    EXPECT_NEAR(v.z, -1, 1e-5f);
    EXPECT_NEAR(Vec::Magnitude(body.GetRelativePointVelocity({0, 0, 0})), 0, 1e-5f);
}

// Child positions are given in world space: the stern at 13 is 3 from the boat at 10. The centre
// is then (1 * 0 + 2 * 3) / 3 = 2 in the boat's frame and 12 in the world.
TEST_F(RigidbodyTest, CentreOfMassComesFromTheCollidersUnlessSet) {
    auto& boat = Object("Boat", {10, 0, 0});
    auto& body = AddFloatingBody(boat);
    auto& bow = Object("Bow", {10, 0, 0}, &boat);
    AddBox(bow, {1, 1, 1});
    auto& stern = Object("Stern", {13, 0, 0}, &boat);
    AddBox(stern, {2, 1, 1});
    // Volumes 1 and 2: the centre lies two thirds of the way to the larger box.
    EXPECT_NEAR(body.centerOfMass().x, 2.0f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body.centerOfMass().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body.worldCenterOfMass().x, 12.0f, 1e-5f);
    // A centre set by hand replaces the computed one until it is reset, after which the colliders
    // count again.
    body.SetCenterOfMass({0, -1, 0});
    EXPECT_NEAR(body.worldCenterOfMass().y, -1.0f, 1e-5f);
    body.ResetCenterOfMass();
    EXPECT_NEAR(body.centerOfMass().x, 2.0f, 1e-5f);
}

// The box sits 1 above the object's origin. In 50 steps at 1 rad/s the body turns about 1 radian,
// so the centre stays put while the origin swings along a circle of radius 1, about 0.96 away in a
// straight line.
TEST_F(RigidbodyTest, ABodyTurnsAboutItsCentreOfMass) {
    auto& buoy = Object("Buoy", {0, 0, 0});
    auto& box = AddBox(buoy, {1, 1, 1});
    box.SetCenter({0, 1, 0});
    auto& body = AddFloatingBody(buoy);
    const Vector3 centre = body.worldCenterOfMass();
    EXPECT_NEAR(centre.y, 1.0f, 1e-6f);
    body.SetAngularVelocity({0, 0, 1});
    Steps(50);
    EXPECT_NEAR(Vec::Distance(body.worldCenterOfMass(), centre), 0.0f, 1e-4f);
    EXPECT_GT(Vec::Distance(buoy.transform().position(), Vector3(0)), 0.5f);
    // Pushing through the centre of mass does not turn it; pushing below it does.
    body.SetAngularVelocity({0, 0, 0});
    body.AddForceAtPosition({1, 0, 0}, body.worldCenterOfMass(), ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(Vec::Magnitude(body.angularVelocity()), 0, 1e-5f);
    body.AddForceAtPosition({1, 0, 0}, body.worldCenterOfMass() - Vector3(0, 1, 0), ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(Vec::Magnitude(body.angularVelocity()), 0.1f);
}

// This body has gravity, so the frozen Y is tested against a constant pull. Frozen values are
// compared exactly, since a locked axis must not drift even by rounding; the free x and the free
// yaw must still move.
TEST_F(RigidbodyTest, LockedAxesStayPut) {
    auto& object = Object("Boat", {0, 5, 0});
    AddBox(object, {1, 1, 1});
    auto& body = object.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    body.SetVelocity({1, 0, 0});
    body.AddTorque({5, 5, 5}, ForceMode::VelocityChange);
    Steps(50);
    EXPECT_EQ(object.transform().position().y, 5.0f);
    EXPECT_GT(object.transform().position().x, 0.9f);
    const Vector3 w = body.angularVelocity();
    EXPECT_EQ(w.x, 0.0f);
    EXPECT_EQ(w.z, 0.0f);
    EXPECT_GT(w.y, 1.0f);
    // Upright: its up axis has not tilted.
    EXPECT_NEAR(object.transform().up().y, 1.0f, 1e-5f);

    body.SetConstraints(RigidbodyConstraints::FreezeAll);
    // Taken after the body has moved and turned, so FreezeAll has to hold it where it is and not
    // where it began.
    const Vector3 held = object.transform().position();
    const Quaternion heldRotation = object.transform().rotation();
    body.AddForce({100, 100, 100}, ForceMode::Impulse);
    body.AddTorque({100, 100, 100}, ForceMode::Impulse);
    Steps(5);
    EXPECT_EQ(object.transform().position(), held);
    EXPECT_NEAR(Quat::Angle(object.transform().rotation(), heldRotation), 0, 1e-3f);
}

// Moving the transform is a jump, not a motion: the next step goes on from the new place at the
// old speed, 10 + 1 * 0.02.
TEST_F(RigidbodyTest, PlacingTheTransformKeepsTheVelocity) {
    Rigidbody& body = Cube(1);
    body.SetVelocity({1, 0, 0});
    Steps(1);
    body.transform().SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_NEAR(body.transform().position().x, 10 + kStep, 1e-5f);
    EXPECT_FLOAT_EQ(body.velocity().x, 1);
    body.SetPosition({-3, 2, 1});
    body.MovePosition({4, 0, 0});  // a dynamic body is placed where it was moved to
    Steps(1);
    EXPECT_NEAR(body.position().x, 4 + kStep, 1e-5f);
}

// Becoming kinematic clears the velocity at once, without a step. The push of 100 upward must be
// dropped, not stored: had it waited, the body would rise instead of fall once it is dynamic
// again.
TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndStopWhenFrozen) {
    auto& object = Object("Boat", {0, 0, 0});
    AddBox(object, {1, 1, 1});
    auto& body = object.AddComponent<Rigidbody>();
    body.SetVelocity({3, 0, 0});
    Steps(1);
    body.SetIsKinematic(true);
    EXPECT_EQ(body.velocity(), Vector3(0));
    body.AddForce({0, 100, 0}, ForceMode::VelocityChange);
    const Vector3 held = object.transform().position();
    Steps(20);
    EXPECT_EQ(object.transform().position(), held);
    body.SetIsKinematic(false);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 0, 1e-6f);
    EXPECT_LT(body.velocity().y, 0);  // falls from rest again

    // A kinematic body still obeys its Move calls; the next step carries out both the turn and the
    // move.
    body.SetIsKinematic(true);
    body.MoveRotation(Quat::Euler(0, 30, 0));
    body.MovePosition({1, 2, 3});
    Steps(1);
    EXPECT_NEAR(Vec::Distance(object.transform().position(), {1, 2, 3}), 0, 1e-5f);
    EXPECT_NEAR(Quat::Angle(object.transform().rotation(), Quat::Euler(0, 30, 0)), 0, 1e-2f);
}

// Steps alone leave a sleeping body asleep, but a push wakes it and still takes full effect.
// WakeUp works at once, with no step between.
TEST_F(RigidbodyTest, SleepingAndWaking) {
    Rigidbody& body = Cube(1);
    Steps(1);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    Steps(3);
    EXPECT_TRUE(body.IsSleeping());
    body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.velocity().z, 1, 1e-6f);
    body.Sleep();
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
}

// A refused value leaves the earlier one in place and the body usable. The last two would
// otherwise spread: one infinite or NaN component in the velocity would reach the position in the
// next step and never leave it.
TEST_F(RigidbodyTest, NonsenseSettingsAreRefusedAndLogged) {
    Rigidbody& body = Cube(3);
    body.SetMass(0);
    body.SetMass(-2);
    body.SetMass(std::nanf(""));
    EXPECT_EQ(body.mass(), 3.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Rigidbody on 'Cube' refused mass 0; a mass must be above 0"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Rigidbody on 'Cube' refused a mass that is not a number"));
    body.SetDrag(-1);
    EXPECT_EQ(body.drag(), 0.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Rigidbody on 'Cube' refused a negative drag"));
    body.SetVelocity({Mathf::Infinity, 0, 0});
    body.AddForce({std::nanf(""), 0, 0});
    Steps(2);
    EXPECT_EQ(body.velocity(), Vector3(0));
    EXPECT_EQ(body.transform().position(), Vector3(0));
}

}  // namespace
