#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

using Strings = std::vector<std::string>;

class CollisionTest : public PhysicsTest {};

class ImpactSpeed : public PhysicsTest, public testing::WithParamInterface<float> {};

// The powerboat sinks at a relative speed of 6 m/s and only bumps at 5.9: the reported speed must be
// the approach speed, not what is left after the contact is resolved.
TEST_P(ImpactSpeed, BallIntoAQuayReportsItsApproachSpeedOnce) {
    const float speed = GetParam();
    auto& quay = Object("Quay", {3, 0, 0});
    AddBox(quay, {1, 4, 4});
    auto& quayEars = Listen(quay);
    auto& ball = Object("Ball", {0, 0, 0});
    AddSphere(ball, 0.5f);
    auto& body = AddFloatingBody(ball);
    auto& ballEars = Listen(ball);
    body.SetVelocity({speed, 0, 0});
    Steps(30);

    // One contact, which may end as the ball settles back off the face.
    ASSERT_FALSE(ballEars.calls.empty());
    ASSERT_EQ(ballEars.calls[0], "CollisionEnter Quay");
    EXPECT_EQ(ballEars.Count("CollisionEnter Quay"), 1);
    ASSERT_FALSE(quayEars.calls.empty());
    ASSERT_EQ(quayEars.calls[0], "CollisionEnter Ball");
    const Collision& hit = ballEars.collisions[0];
    EXPECT_FLOAT_EQ(Vec::Magnitude(hit.relativeVelocity), speed);
    EXPECT_FLOAT_EQ(hit.relativeVelocity.x, -speed);  // the quay, seen from the ball, comes at it
    EXPECT_EQ(hit.collider, quay.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.thisCollider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& contact : hit.contacts) {
        EXPECT_NEAR(contact.normal.x, -1.0f, 1e-4f);  // out of the quay's face, toward the ball
        EXPECT_NEAR(contact.point.x, 2.5f, 0.2f);
    }
    const Collision& felt = quayEars.collisions[0];
    EXPECT_FLOAT_EQ(felt.relativeVelocity.x, speed);
    EXPECT_EQ(felt.rigidbody, &body);
    EXPECT_NEAR(felt.contacts[0].normal.x, 1.0f, 1e-4f);
    // The ball stopped at the quay's face: the contact pushes, it barely bounces.
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 0.1f);
    EXPECT_NEAR(body.velocity().x, 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ImpactSpeed, testing::Values(5.9f, 6.0f, 12.0f));

TEST_F(CollisionTest, PullingAwayEndsTheContactOnce) {
    auto& quay = Object("Quay", {3, 0, 0});
    AddBox(quay, {1, 4, 4});
    auto& ball = Object("Ball", {0, 0, 0});
    AddSphere(ball, 0.5f);
    auto& body = AddFloatingBody(ball);
    auto& ballEars = Listen(ball);
    body.SetVelocity({4, 0, 0});
    Steps(40);
    body.SetVelocity({-3, 0, 0});
    Steps(40);
    EXPECT_EQ(ballEars.calls, (Strings{"CollisionEnter Quay", "CollisionExit Quay"}));
    EXPECT_TRUE(ballEars.collisions[1].contacts.empty());
    EXPECT_NEAR(ballEars.collisions[1].relativeVelocity.x, 3.0f, 1e-4f);
}

TEST_F(CollisionTest, BodyRestingOnTheGroundTouchesItOnceAndSleeps) {
    auto& ground = Object("Ground", {0, -0.5f, 0});
    AddBox(ground, {20, 1, 20});
    auto& crate = Object("Crate", {0, 1, 0});
    AddBox(crate, {1, 1, 1});
    auto& body = crate.AddComponent<Rigidbody>();
    auto& ears = Listen(crate);
    Steps(250);
    EXPECT_EQ(ears.calls, (Strings{"CollisionEnter Ground"}));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_TRUE(body.IsSleeping());
    // A kinematic body against static scenery has nothing to report.
    auto& pier = Object("Pier", {5, 0.5f, 0});
    AddBox(pier, {1, 1, 1});
    pier.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& pierEars = Listen(pier);
    Steps(5);
    EXPECT_TRUE(pierEars.calls.empty());
}

TEST_F(CollisionTest, KinematicBodyPushesADynamicOneAndBothHearIt) {
    auto& pusher = Object("Pusher", {0, 0, 0});
    AddBox(pusher, {1, 1, 1});
    auto& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    auto& pusherEars = Listen(pusher);
    auto& ball = Object("Ball", {1.5f, 0, 0});
    AddSphere(ball, 0.5f);
    auto& body = AddFloatingBody(ball);
    auto& ballEars = Listen(ball);
    for (int i = 1; i <= 20; ++i) {
        kinematic.MovePosition({0.05f * static_cast<float>(i), 0, 0});
        Steps(1);
        EXPECT_NEAR(pusher.transform().position().x, 0.05f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_EQ(pusherEars.calls, (Strings{"CollisionEnter Ball"}));
    EXPECT_EQ(ballEars.calls, (Strings{"CollisionEnter Pusher"}));
    EXPECT_GT(body.velocity().x, 1.0f);
    EXPECT_NEAR(ballEars.collisions[0].relativeVelocity.x, 2.5f, 1e-3f);  // 5 cm per 0.02 s step
    EXPECT_GT(ball.transform().position().x, 1.9f);
}

TEST_F(CollisionTest, ContactNamesThePartOfACompoundBodyThatWasHit) {
    auto& boat = Object("Boat", {0, 0, 0});
    auto& boatBody = AddFloatingBody(boat, 10);
    auto& boatEars = Listen(boat);
    auto& bow = Object("Bow", {0, 0, 2}, &boat);
    auto& bowBox = AddBox(bow, {1, 1, 1});
    auto& stern = Object("Stern", {0, 0, -2}, &boat);
    AddBox(stern, {1, 1, 1});
    auto& bowEars = Listen(bow);
    auto& ball = Object("Ball", {0, 0, 6});
    AddSphere(ball, 0.5f);
    AddFloatingBody(ball).SetVelocity({0, 0, -5});
    auto& ballEars = Listen(ball);
    Steps(40);

    ASSERT_EQ(ballEars.calls.size(), 1u);
    EXPECT_EQ(ballEars.calls[0], "CollisionEnter Bow");
    EXPECT_EQ(ballEars.collisions[0].collider, &bowBox);
    EXPECT_EQ(ballEars.collisions[0].rigidbody, &boatBody);
    // The hit part's object and the body's object both hear it, once each.
    EXPECT_EQ(bowEars.calls, (Strings{"CollisionEnter Ball"}));
    EXPECT_EQ(boatEars.calls, (Strings{"CollisionEnter Ball"}));
    EXPECT_EQ(boatEars.collisions[0].thisCollider, &bowBox);
    // The ball's momentum went into the whole boat.
    EXPECT_LT(boatBody.velocity().z, -0.1f);
}

}  // namespace

namespace {

TEST_F(CollisionTest, QuayDestroyedDuringAContactEndsItWithoutACall) {
    auto& quay = Object("Quay", {3, 0, 0});
    AddBox(quay, {1, 4, 4});
    auto& ball = Object("Ball", {0, 0, 0});
    AddSphere(ball, 0.5f);
    auto& body = AddFloatingBody(ball);
    auto& ballEars = Listen(ball);
    body.SetVelocity({5, 0, 0});
    Steps(30);
    ASSERT_FALSE(ballEars.calls.empty());
    ASSERT_EQ(ballEars.calls.front(), "CollisionEnter Quay");
    const size_t heard = ballEars.calls.size();
    Destroy(quay);  // at the end of this frame
    Steps(1);
    body.SetVelocity({5, 0, 0});
    Steps(20);
    EXPECT_EQ(ballEars.calls.size(), heard);
    EXPECT_GT(ball.transform().position().x, 3.0f);  // nothing in the way any more
    EXPECT_EQ(PhysicsWorld::Get().touchingPairCount(), 0);
}

}  // namespace
