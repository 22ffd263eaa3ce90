/*
 * Tests how colliders take their shape from their settings and their object's transform, which
 * body they belong to, and when they enter or leave the physics world. Objects are built with the
 * fixture's helpers, time moves only through Steps at 0.02 s each, and results are read from
 * bounds, world counts, raycasts, resting heights and the log. Destroy is followed by a step
 * before its effect is checked, while enabling, resizing and mesh changes are in places checked
 * with no step between.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class ColliderTest : public PhysicsTest {};

// Extents are half sizes, measured from the centre along the world axes. The tolerance absorbs
// rounding from rotations.
void ExpectBounds(const Bounds& b, Vector3 center, Vector3 extents) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.center[i], center[i], 1e-4f) << "centre axis " << i;
        EXPECT_NEAR(b.extents[i], extents[i], 1e-4f) << "extent axis " << i;
    }
}

TEST_F(ColliderTest, BoundsFollowPositionRotationAndScale) {
    auto& crate = Object("Crate", {1, 2, 3});
    auto& box = AddBox(crate, {2, 4, 6});
    // The offset adds to the object's position: (1, 2, 3) + (0, 1, 0) = (1, 3, 3). It lies on the
    // Y axis, so the turn about Y below leaves the centre alone.
    box.SetCenter({0, 1, 0});
    ExpectBounds(box.bounds(), {1, 3, 3}, {1, 2, 3});
    crate.transform().SetRotation(Quat::Euler(0, 90, 0));  // X and Z swap
    ExpectBounds(box.bounds(), {1, 3, 3}, {3, 2, 1});
    crate.transform().SetLocalScale({2, 1, 1});
    // Scale works on the box's own axes before the turn. Local X grows from 2 to 4 and now points
    // along world Z, so the Z extent goes from 1 to 2 and the X extent stays 3.
    ExpectBounds(box.bounds(), {1, 3, 3}, {3, 2, 2});

    auto& ball = Object("Ball", {0, 0, 0});
    ball.transform().SetLocalScale({1, 3, 1});
    ExpectBounds(AddSphere(ball, 0.5f).bounds(), {0, 0, 0}, {1.5f, 1.5f, 1.5f});  // the largest axis rules

    auto& spar = Object("Spar", {0, 0, 0});
    auto& capsule = spar.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.25f);
    capsule.SetHeight(3);
    capsule.SetDirection(2);
    // Direction 2 is Z, and the height includes the round ends, so the half length is 1.5. At
    // height 0.2, less than two radii (0.5), the radius alone decides the extents.
    ExpectBounds(capsule.bounds(), {0, 0, 0}, {0.25f, 0.25f, 1.5f});
    capsule.SetHeight(0.2f);  // shorter than its ends: a ball
    ExpectBounds(capsule.bounds(), {0, 0, 0}, {0.25f, 0.25f, 0.25f});

    auto& rock = Object("Rock", {0, 10, 0});
    auto& mesh = rock.AddComponent<MeshCollider>();
    mesh.SetMesh(Cube(2));
    ExpectBounds(mesh.bounds(), {0, 10, 0}, {1, 1, 1});
}

TEST_F(ColliderTest, AttachedBodyIsTheNearestAbove) {
    auto& boat = Object("Boat", {0, 0, 0});
    auto& boatBody = boat.AddComponent<Rigidbody>();
    auto& keel = Object("Keel", {0, -1, 0}, &boat);
    auto& keelBox = AddBox(keel, {0.2f, 1, 2});
    // The dinghy hangs below the boat but has a body of its own, which wins over the boat's
    // because it is nearer. The keel has none and goes up to its parent's.
    auto& dinghy = Object("Dinghy", {0, 0, -3}, &boat);
    auto& dinghyBody = dinghy.AddComponent<Rigidbody>();
    auto& dinghyBox = AddBox(dinghy, {1, 0.5f, 2});
    auto& pier = Object("Pier", {10, 0, 0});
    auto& pierBox = AddBox(pier, {1, 1, 1});
    EXPECT_EQ(keelBox.attachedRigidbody(), &boatBody);
    EXPECT_EQ(dinghyBox.attachedRigidbody(), &dinghyBody);
    EXPECT_EQ(pierBox.attachedRigidbody(), nullptr);
    Steps(1);
    EXPECT_EQ(keelBox.attachedRigidbody(), &boatBody);
    // Without its body the keel stays behind as scenery.
    Destroy(boatBody);
    Steps(1);
    EXPECT_EQ(keelBox.attachedRigidbody(), nullptr);
    // The one body left is the dinghy's.
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1);
    auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The dinghy's box spans about 1 m either side of z = -3, so this ray at z = 0 passes it and
    // can meet only the keel.
    EXPECT_EQ(hit->collider, &keelBox);
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(ColliderTest, BodyAddedLaterTakesTheCollidersBelowIt) {
    auto& boat = Object("Boat", {0, 5, 0});
    AddBox(boat, {1, 1, 1});
    Steps(2);
    EXPECT_EQ(boat.transform().position().y, 5.0f);  // scenery does not fall
    auto& body = boat.AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_LT(boat.transform().position().y, 5.0f);
    EXPECT_EQ(boat.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
}

TEST_F(ColliderTest, SwitchedOffCollidersLeaveTheWorld) {
    auto& rock = Object("Rock", {0, 0, 0});
    auto& box = AddBox(rock, {1, 1, 1});
    Steps(1);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1);
    box.SetEnabled(false);
    // No step runs between the switch and the count, so the collider must leave the world at once,
    // not at the next frame.
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0);
    box.SetEnabled(true);
    rock.SetActive(false);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0);
    rock.SetActive(true);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1);
    Destroy(box);
    Steps(1);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

TEST_F(ColliderTest, BadSizesAreReportedAndSound) {
    auto& rock = Object("Rock", {0, 0, 0});
    auto& box = AddBox(rock, {1, 1, 1});
    box.SetSize({-2, 2, 2});
    EXPECT_EQ(box.size(), Vector3(2, 2, 2));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning,
                              "BoxCollider on 'Rock' was given a negative size; its magnitude is used"));
    box.SetSize({std::nanf(""), 1, 1});
    EXPECT_EQ(box.size(), Vector3(2, 2, 2));
    EXPECT_TRUE(Log::Contains(
        LogLevel::Error, "BoxCollider on 'Rock' refused a size that is not a number; it keeps the old one"));
    auto& spar = Object("Spar", {5, 0, 0});
    auto& capsule = spar.AddComponent<CapsuleCollider>();
    capsule.SetDirection(3);
    EXPECT_EQ(capsule.direction(), 1);
    EXPECT_TRUE(Log::Contains(
        LogLevel::Error, "CapsuleCollider on 'Spar' refused direction 3; it must be 0 (X), 1 (Y) or 2 (Z)"));
    Steps(2);
    auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The magnitude 2 puts the top face at y = 1, so a ray from y = 10 travels 9. It would travel
    // 9.5 if the box had kept its first size of 1.
    EXPECT_NEAR(hit->distance, 9, 1e-5f);
}

TEST_F(ColliderTest, MeshCollidersWarnWhenTheyCannotBeWhatTheyWere) {
    auto& empty = Object("Empty", {0, 0, 0});
    empty.AddComponent<MeshCollider>();
    Steps(1);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Warning, "MeshCollider on 'Empty' has no mesh; it collides with nothing"));

    // A concave hull on a falling body collides as its convex hull and still lands on the floor.
    auto& floor = Object("Floor", {0, 0, 0});
    floor.AddComponent<MeshCollider>().SetMesh(Square(20));
    auto& hull = Object("Hull", {0, 3, 0});
    hull.AddComponent<MeshCollider>().SetMesh(Cube(1));
    hull.AddComponent<Rigidbody>();
    // 150 steps are 3 s, time to fall and settle. The unit cube then rests with its centre half an
    // edge above the floor.
    Steps(150);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning,
                              "Concave MeshCollider on 'Hull' collides as its convex hull, as a trigger or "
                              "on a dynamic body must"));
    EXPECT_NEAR(hull.transform().position().y, 0.5f, 0.05f);
    // Changing the mesh rebuilds the shape.
    auto& rock = Object("Rock", {10, 0, 0});
    auto& mesh = rock.AddComponent<MeshCollider>();
    mesh.SetConvex(true);
    mesh.SetMesh(Cube(2));
    auto hit = Physics::Raycast({10, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9, 1e-4f);
    // The raycast follows with no step between, so the new shape must already be in the world. The
    // top face rises from y = 1 to y = 2, and the distance drops from 9 to 8.
    mesh.SetMesh(Cube(4));
    hit = Physics::Raycast({10, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8, 1e-4f);
}

TEST_F(ColliderTest, ScalingAnObjectResizesItsColliderInTheWorld) {
    auto& rock = Object("Rock", {0, 0, 0});
    AddBox(rock, {1, 1, 1});
    auto& ball = Object("Ball", {0, 2, 0});
    AddSphere(ball, 0.5f);
    auto& body = ball.AddComponent<Rigidbody>();
    Steps(100);
    // The rock's top is at 0.5 and the ball's radius is 0.5, so its centre rests at 1.0. Scaling Y
    // by 1.6 lifts the top to 0.8 and the resting centre to 1.3.
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f);
    rock.transform().SetLocalScale({1, 1.6f, 1});  // the rock grows up under the ball
    // After 100 steps the ball may have gone to sleep, and a sleeping body is not moved by the
    // solver until something wakes it.
    body.WakeUp();
    Steps(100);
    EXPECT_NEAR(ball.transform().position().y, 1.3f, 0.03f);
}

}  // namespace
