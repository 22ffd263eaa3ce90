// The powerboat on real Bullet: thrust and yaw from the two engines, the rudder, the keel, drag astern,
// collisions, sinking and the respawn.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/powerboat/BoatEngineParticles.h"
#include "game/powerboat/PowerboatTemplate.h"
#include "support/PowerboatTest.h"
#include "game/sailing/BoatWakeControl.h"
#include "support/LogLines.h"

namespace powerboat_test {
namespace {

using namespace engine;

// Tests that run one step expect a velocity of acceleration × kStep, so this must match the length
// of the physics step.
constexpr float kStep = 0.02f;

class Controller : public testing_support::EngineTest {
protected:
    // One frame of exactly one physics step.
    void PhysicsStep() { Frame(kStep); }
};

TEST_F(Controller, EngineOutputsPushAndTurnTheBoatAsAccelerationsWhateverItsMass) {
    struct Case {
        float left, right;
        float thrust;  // m/s² along the heading
        float yaw;     // rad/s², positive to starboard
    };
    // Each engine adds 5 m/s² of thrust at full output and 1 rad/s² of yaw, the left one to
    // starboard and the right one to port. Thrust is thus 5 × (left + right) and yaw is left -
    // right: 0.5 and 0 give 2.5 and 0.5.
    const Case cases[] = {
        {1, 1, 10, 0},     // both ahead: straight on
        {1, -1, 0, 2},     // left ahead, right astern: spins to starboard on the spot
        {-1, 1, 0, -2},    // and the other way
        {-1, -1, -10, 0},  // both astern
        {0.5f, 0, 2.5f, 0.5f}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << " right " << c.right);
        BareBoat boat = MakeBareBoat();
        Frame(kStep);  // the body joins the world
        SetEngines(boat, c.left, c.right);
        PhysicsStep();
        const Vector3 v = boat.body->velocity();
        // After a single step from rest, 10 m/s² shows as 10 × 0.02 = 0.2 m/s. No mass enters the
        // expected value, which is what makes these accelerations and not forces.
        EXPECT_NEAR(v.z, c.thrust * kStep, 1e-4f);
        EXPECT_NEAR(v.x, 0, 1e-4f);
        EXPECT_NEAR(boat.body->angularVelocity().y, c.yaw * kStep, 1e-4f);
        Destroy(boat.object);
        Frame(kStep);
    }
}

TEST_F(Controller, AStandingTurnOnOppositeThrottlesTurnsTheBoatOnTheSpot) {
    BareBoat boat = MakeBareBoat(Vector3(5, 0, 5));
    // Opposite engines turn at 2 rad/s², so a drag of 2 settles the turn near 1 rad/s. That brings
    // the bow to roughly 143° after 3 s, well inside the bounds below and short of a full circle,
    // where the angle would wrap.
    boat.body->SetAngularDrag(2);
    SetEngines(boat, 1, -1);
    Seconds(3);
    const float yaw = Mathf::Repeat(boat.object->transform().eulerAngles().y, 360);
    EXPECT_GT(yaw, 30.0f) << "the bow swings to starboard";
    // Repeat turns a small swing to port into an angle just under 360, which would pass the check
    // above. This upper bound catches it.
    EXPECT_LT(yaw, 300.0f);
    EXPECT_LT(Vec::Distance(boat.object->transform().position(), Vector3(5, 0, 5)), 0.05f);
}

TEST_F(Controller, TheRudderTurnsWithSpeedAndTheOtherWayAstern) {
    for (float direction : {1.0f, -1.0f}) {
        SCOPED_TRACE(direction > 0 ? "ahead" : "astern");
        BareBoat boat = MakeBareBoat();
        Frame(kStep);
        boat.body->SetVelocity(Vector3(0, 0, 4 * direction));
        boat.control->SetRudderValue(0.5f);
        PhysicsStep();
        // 4 m/s × 0.5 × 1 = 2 rad/s², reversed going astern.
        EXPECT_NEAR(boat.body->angularVelocity().y, 2 * kStep * direction, 1e-3f);
        EXPECT_EQ(boat.control->movingForward(), direction > 0);
        // The extra drag belongs to going astern only, and going ahead has to set it back to 0.
        EXPECT_FLOAT_EQ(boat.body->drag(), direction > 0 ? 0.0f : boat.control->reverseDrag);
        Destroy(boat.object);
        Frame(kStep);
    }
}

TEST_F(Controller, TheKeelTurnsSidewaysWayIntoTheHeading) {
    BareBoat boat = MakeBareBoat();
    Frame(kStep);
    boat.body->SetVelocity(Vector3(3, 0, 0));  // sliding to starboard, bow to +Z
    PhysicsStep();
    // 0.9 × 0.02 of the velocity is taken off sideways and put back along the heading.
    const Vector3 v = boat.body->velocity();
    // One step moves 3 × 0.9 × 0.02 = 0.054 m/s from sideways to ahead, leaving 2.946 across and
    // 0.054 along.
    EXPECT_NEAR(v.x, 3 - 3 * 0.9f * kStep, 1e-3f);
    EXPECT_NEAR(v.z, 3 * 0.9f * kStep, 1e-3f);
    // Each step keeps 0.982 of the sideways speed, so after the 250 steps of 5 s only about 1% is
    // left and the forward part must be the larger.
    Seconds(5);
    EXPECT_GT(boat.body->velocity().z, std::fabs(boat.body->velocity().x));
}

TEST_F(Controller, ABoatAtRestCountsAsGoingAheadButItsBowWavesSitAstern) {
    // The template has to be registered before Instantiate can find it by name.
    RegisterPowerboatTemplate();
    GameObject* boat = Templates::Instantiate(PowerboatTemplateNames::Powerboat, Vector3(0), Quat::identity);
    ASSERT_NE(boat, nullptr);
    auto* control = boat->GetComponent<PowerboatController>();
    Frame();
    EXPECT_TRUE(control->movingForward());
    // The wakes don't follow movingForward: at rest that is true while they still sit at the
    // reverse position. A change that drives both from one condition breaks this test.
    EXPECT_FLOAT_EQ(control->_leftBowWake->transform().localPosition().z, control->_reverseBowWakeZ);
    control->_leftEngine->SetThrottle(1);
    control->_rightEngine->SetThrottle(1);
    Seconds(2);
    EXPECT_FLOAT_EQ(control->_rightBowWake->transform().localPosition().z, control->_forwardBowWakeZ);
    EXPECT_GT(boat->GetComponent<Rigidbody>()->velocity().z, 1.0f);
}

TEST_F(Controller, TheLessonBoatReachesAPowerboatsSpeedAndStopsWhenTheEnginesStop) {
    RegisterPowerboatTemplate();
    GameObject* boat = Templates::Instantiate(PowerboatTemplateNames::Powerboat, Vector3(0), Quat::identity);
    auto* control = boat->GetComponent<PowerboatController>();
    auto* body = boat->GetComponent<Rigidbody>();
    control->_leftEngine->SetThrottle(1);
    control->_rightEngine->SetThrottle(1);
    Seconds(15);
    const float top = Vec::Magnitude(body->velocity());
    // The band is wide on purpose: it holds the boat to a plausible top speed without fixing the
    // tuning. The upper limit fails if nothing holds the boat back during 15 s of full thrust.
    EXPECT_GT(top, 6.0f);
    EXPECT_LT(top, 14.0f);
    control->_leftEngine->SetThrottle(0);
    control->_rightEngine->SetThrottle(0);
    // The ten seconds cover both the engines running down after the levers go to 0 and the boat
    // losing its way.
    Seconds(10);
    EXPECT_LT(Vec::Magnitude(body->velocity()), 0.3f);
}

// A quay wall across the boat's path, 2 m ahead of its bow.
GameObject& Wall(float z) {
    GameObject& wall = GameObject::Create("Quay");
    wall.transform().SetPosition(Vector3(0, 0, z));
    // The box is centred on z and 1 m thick, so a wall at 6 has its near face at 5.5. Its 20 m
    // width leaves no way round.
    wall.AddComponent<BoxCollider>().SetSize({20, 4, 1});
    return wall;
}

TEST_F(Controller, AKnockAtSixMetresASecondSinksTheBoatAndJustUnderOnlyCounts) {
    struct Case {
        float speed;
        bool sinks;
    };
    // 6.0 and 5.9 stand on either side of the limit, which itself sinks the boat. All four speeds
    // must raise the collision event, whether or not the boat sinks.
    for (const Case c : {Case{6.0f, true}, Case{5.9f, false}, Case{8.0f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s");
        // The log line is counted for each case, so lines from the case before have to go first.
        Log::Clear();
        BareBoat boat = MakeBareBoat();
        GameObject& wall = Wall(6);
        int collisions = 0, sinks = 0;
        Subscription a = PlayerBoat::OnBoatCollision.Subscribe([&](PlayerBoat&) { ++collisions; });
        Subscription b = PlayerBoat::OnBoatSink.Subscribe([&](PlayerBoat&) { ++sinks; });
        Frame(kStep);
        boat.body->SetVelocity(Vector3(0, 0, c.speed));
        // The loop ends at the first contact, so that a bounce or a second touch doesn't blur the
        // count. Its 200 steps are 4 s, in which even the 1 m/s boat covers 4 m, twice the gap to
        // the wall.
        for (int i = 0; i < 200 && collisions == 0; ++i) PhysicsStep();
        EXPECT_EQ(collisions, 1);
        EXPECT_EQ(boat.control->isSinking(), c.sinks);
        EXPECT_EQ(sinks, c.sinks ? 1 : 0);
        EXPECT_EQ(testing_support::CountLogLinesStartingWith(LogLevel::Info, "Collision relativeVelocity: "),
                  1);
        Destroy(boat.object);
        Destroy(&wall);
        Frame(kStep);
    }
}

TEST_F(Controller, OneContactCountsAtATimeAndEveryEndingContactTakesOneOff) {
    BareBoat boat = MakeBareBoat();
    int collisions = 0;
    Subscription counting = PlayerBoat::OnBoatCollision.Subscribe([&](PlayerBoat&) { ++collisions; });
    // The contacts are made by hand and passed straight to the handlers, which fixes their order
    // and overlap exactly. Speeds of 2 and 7 lie below and above the 6 m/s that sinks the boat.
    Collision soft;
    soft.relativeVelocity = Vector3(0, 0, -2);
    Collision hard;
    hard.relativeVelocity = Vector3(0, 0, -7);
    boat.control->OnCollisionEnter(soft);
    EXPECT_EQ(boat.control->currentCollisions(), 1);
    boat.control->OnCollisionEnter(hard);  // a second contact while the first lasts: not counted, no sink
    EXPECT_EQ(collisions, 1);
    EXPECT_FALSE(boat.control->isSinking());
    // Only one contact was counted but two end, so the count goes from 1 to 0 and must stay there.
    // If it fell to -1, the next contact would not start from a clear count.
    boat.control->OnCollisionExit(soft);
    boat.control->OnCollisionExit(hard);
    EXPECT_EQ(boat.control->currentCollisions(), 0) << "never below 0";
    // The same hard contact that was ignored above now sinks the boat, because no other contact is
    // counted at this moment.
    boat.control->OnCollisionEnter(hard);
    EXPECT_EQ(collisions, 2);
    EXPECT_TRUE(boat.control->isSinking());
    boat.control->OnCollisionEnter(hard);  // nothing counts while sinking
    EXPECT_EQ(collisions, 2);
}

TEST_F(Controller, TheSinkLastsFourSecondsAndTheBoatComesBackWhereItStartedAtRest) {
    BareBoat boat = MakeBareBoat(Vector3(3, 0, 4), 30);
    int spawns = 0, sinks = 0;
    Subscription a = PlayerBoat::OnBoatSpawn.Subscribe([&](PlayerBoat&) { ++spawns; });
    Subscription b = PlayerBoat::OnBoatSink.Subscribe([&](PlayerBoat&) { ++sinks; });
    Seconds(0.5f);
    SetEngines(boat, 1, 1);
    // The boat has to leave its starting place, or the position checks after the respawn would
    // prove nothing.
    Seconds(1);
    // The lever is moved just before the sink and output needs about half a second to fall from 1
    // to 0.5. Reaching 0.5 therefore shows that the engine kept running during the sink.
    boat.left->SetThrottle(0.5f);
    boat.control->Sink();
    boat.control->Sink();  // a second call while sinking does nothing
    EXPECT_EQ(sinks, 1);
    const Vector3 sunkAt = boat.object->transform().position();
    // The checks at 3.9 s and, after 0.2 s more, at 4.1 s enclose the four seconds from both
    // sides.
    Seconds(3.9f);
    EXPECT_TRUE(boat.control->isSinking());
    EXPECT_LT(boat.object->transform().position().y, sunkAt.y - 1.0f) << "the boat goes down";
    EXPECT_FLOAT_EQ(boat.left->output(), 0.5f) << "the engines follow their levers while the boat sinks";
    Seconds(0.2f);
    EXPECT_FALSE(boat.control->isSinking());
    EXPECT_EQ(spawns, 1);
    Frame(kStep);
    const Vector3 at = boat.object->transform().position();
    // The tolerances leave room for the moment of movement between the respawn and this check.
    EXPECT_NEAR(at.x, 3, 0.2f);
    EXPECT_NEAR(at.y, 0, 1e-3f);
    EXPECT_NEAR(at.z, 4, 0.2f);
    // DeltaAngle compares the short way round, so an angle that wraps past 360 can't upset the
    // check.
    EXPECT_NEAR(Mathf::DeltaAngle(boat.object->transform().eulerAngles().y, 30), 0, 1.0f);
    // The exact set has to be in force again: height, pitch and roll held, movement across the
    // water and yaw free. With Y left free the boat would not be held at the surface.
    EXPECT_EQ(boat.body->constraints(), RigidbodyConstraints::FreezePositionY |
                                            RigidbodyConstraints::FreezeRotationX |
                                            RigidbodyConstraints::FreezeRotationZ);
    // This scene has no such camera. That is logged once for the whole sink and return, and must
    // not keep the boat from coming back.
    EXPECT_EQ(testing_support::CountLogLines(LogLevel::Info, "no hover cam found"), 1);
}

TEST_F(Controller, StoppingTheControllerEndsASinkWithoutARespawn) {
    BareBoat boat = MakeBareBoat(Vector3(0), 0);
    Frame();
    boat.control->Sink();
    Seconds(1);
    // The sink is one second into its four. Disabling has to clear the flag and the velocity at
    // once, since no frame runs before the two checks.
    boat.control->SetEnabled(false);
    EXPECT_FALSE(boat.control->isSinking());
    EXPECT_EQ(Vec::Magnitude(boat.body->velocity()), 0.0f);
}

TEST_F(Controller, EngineOutputFollowsTheLeverAtItsAccelerationAndRampsBackAfterACut) {
    BoatEngine& e = GameObject::Create("Engine").AddComponent<BoatEngine>();
    e.SetThrottle(1);
    Seconds(0.5f);
    // Output moves 1 per second, so half a second gives 0.5. After 1.1 s it would be past the
    // lever, and the exact check below shows that it stops there.
    EXPECT_NEAR(e.output(), 0.5f, 0.02f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(e.output(), 1.0f);
    // Only the output is cut and the lever stays at 1, so the engine climbs again by itself, to
    // 0.25 after 0.25 s.
    e.SetOutput(0);  // a lesson cuts the engine
    Seconds(0.25f);
    EXPECT_NEAR(e.output(), 0.25f, 0.02f);
    e.SetThrottle(-1);
    // From 0.25 down to -1 is 1.25 at 1 per second, so two seconds are enough to pass through 0
    // and reach full astern.
    Seconds(2);
    EXPECT_FLOAT_EQ(e.output(), -1.0f);
}

TEST_F(Controller, ExhaustStartsAtOneTenthOutputAtItsSmallestAndStopsJustBelow) {
    BoatEngine& e = GameObject::Create("Engine").AddComponent<BoatEngine>();
    GameObject& exhaust = GameObject::Create("Exhaust");
    {
        BuildScope scope;
        // With this off, the effect plays only when the engine's output calls for it.
        exhaust.AddComponent<ParticleSystem>().playOnAwake = false;
        exhaust.AddComponent<BoatEngineParticles>().engine = &e;
    }
    auto* effect = exhaust.GetComponent<ParticleSystem>();
    struct Case {
        float output;
        bool playing;
        float size;
    };
    // The size of the output decides, not its sign: from 0.1 upwards the effect plays, and its
    // start size equals that value up to 1, so -1 and 1.5 both give 1. Each stopping case follows
    // a playing one, so the effect really has to stop.
    for (const Case c : {Case{0.1f, true, 0.1f}, Case{0.09f, false, 0.1f}, Case{0.55f, true, 0.55f},
                         Case{-1.0f, true, 1.0f}, Case{1.5f, true, 1.0f}, Case{0, false, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "output " << c.output);
        e.SetThrottle(c.output);
        e.SetOutput(c.output);
        Frame();
        EXPECT_EQ(effect->isPlaying(), c.playing);
        // The size is compared only while the effect plays, so the sizes given for the stopped
        // cases have no influence.
        if (c.playing) {
            EXPECT_NEAR(effect->startSize.min, c.size, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace powerboat_test
