// The scored exercises: points lost to contacts and to time outside the course, failure at 0 and the restart
// from the saved scene, docking on two areas, mooring by speed, and the two trigger helpers.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SimpleState.h"
#include "game/core/StateMachine.h"
#include "game/core/behaviours/InitialStateSaver.h"
#include "game/lessons/powerboat/ArcTrigger.h"
#include "game/lessons/powerboat/DockingState.h"
#include "game/lessons/powerboat/MooringBuoy.h"
#include "game/lessons/powerboat/MooringState.h"
#include "game/lessons/powerboat/SlowSpeedManeuveringState.h"
#include "support/PowerboatTest.h"

namespace scored_tests {
namespace {

using namespace engine;
using powerboat_test::BareBoat;
using powerboat_test::MakeBareBoat;

// Gives each test a boat, a state machine and a plain state that stands for the next exercise.
// Reaching that state is how the tests see that a win has gone through.
class Scored : public testing_support::EngineTest {
protected:
    Scored() {
        boat = MakeBareBoat();
        GameObject& machineObject = GameObject::Create("Machine");
        machine = &machineObject.AddComponent<StateMachine>();
        done = &machineObject.AddComponent<SimpleState>();
    }
    // Raises the collision event directly, without physics, so a test decides exactly how many
    // contacts count. Each one costs 10 points.
    void Bump(int times = 1) {
        for (int i = 0; i < times; ++i) PlayerBoat::OnBoatCollision.Invoke(*boat.player);
    }
    // Creates an exercise and links it to the shared machine and winning state. It doesn't enter
    // the state, so a test can still set its own fields before SetCurrentState.
    template <class S>
    S& Exercise(const char* name) {
        S& s = GameObject::Create(name).AddComponent<S>();
        s.stateMachine = machine;
        s.winState = done;
        s.scoreFailMsg = "pbScoreFail";
        s.failResetDelay = 2;
        return s;
    }

    BareBoat boat;
    StateMachine* machine = nullptr;
    SimpleState* done = nullptr;
};

TEST_F(Scored, TenContactsFailDockingAndMooringAndTheAttemptStartsAgain) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "docking" : "mooring");
        ScoredExerciseState* s = which == 0
                                     ? static_cast<ScoredExerciseState*>(&Exercise<DockingState>("Docking"))
                                     : &Exercise<MooringState>("Mooring");
        machine->SetCurrentState(s);
        // 100 - 9 × 10 leaves 10, the last score that doesn't fail. The tenth contact brings it to
        // 0.
        Bump(9);
        EXPECT_EQ(s->score(), 10);
        EXPECT_FALSE(s->failing());
        Bump();
        EXPECT_EQ(s->score(), 0);
        EXPECT_TRUE(s->failing());
        Bump(3);  // no lower than 0, and no second failure
        EXPECT_EQ(s->score(), 0);
        const int restarts = s->restarts();
        // Just over the failResetDelay of 2 s. Exactly one restart is expected, so the three extra
        // contacts must not have queued another.
        Seconds(2.1f);
        EXPECT_EQ(s->restarts(), restarts + 1);
        EXPECT_EQ(s->score(), 100) << "the restart gives the full score back";
        EXPECT_FALSE(s->failing());
        // Leaves this exercise before the next round creates its own, so that the machine starts
        // again with no current state.
        machine->SetCurrentState(nullptr);
    }
}

TEST_F(Scored, WithFailAtZeroOffTheSlowCourseStopsAtZeroAndCanStillBeFinished) {
    auto& s = Exercise<SlowSpeedManeuveringState>("SlowSpeed");
    s.boatRigidbody = boat.body;
    machine->SetCurrentState(&s);
    // Twelve contacts would come to -20, so this also shows that the score is held at 0.
    // failAtZero is left at its default here.
    Bump(12);
    EXPECT_EQ(s.score(), 0);
    EXPECT_FALSE(s.failing());
    s.Win();
    Seconds(1.2f);
    EXPECT_EQ(machine->CurrentState(), done);
}

TEST_F(Scored, EveryEntryOutsideTheCourseCostsAPointHoweverShort) {
    auto& s = Exercise<SlowSpeedManeuveringState>("SlowSpeed");
    s.boatRigidbody = boat.body;
    machine->SetCurrentState(&s);
    // Each stay lasts 0.3 s, too short for the point charged per second, so the five points lost
    // come from the entries alone: 100 - 5 = 95.
    for (int i = 0; i < 5; ++i) {
        s.OutOfBounds(true);
        Seconds(0.3f);
        s.OutOfBounds(false);
        Seconds(0.3f);
    }
    EXPECT_EQ(s.score(), 95);
    s.OutOfBounds(true);
    // Points go at 0, 1 and 2 s, three in all, which takes 95 to 92.
    Seconds(2.5f);  // at once, then a point a second
    EXPECT_EQ(s.score(), 92);
}

TEST_F(Scored, WithFailAtZeroOnTheScoreFailsTheSlowCourse) {
    auto& s = Exercise<SlowSpeedManeuveringState>("SlowSpeed");
    s.failAtZero = true;
    s.boatRigidbody = boat.body;
    machine->SetCurrentState(&s);
    Bump(10);
    EXPECT_TRUE(s.failing());
}

TEST_F(Scored, DockingOnTwoAreasNeedsBothAtTheRightAngleForASecond) {
    auto& s = Exercise<DockingState>("Docking");
    // StartDocking and StopDocking stand for the boat entering and leaving one area each, so two
    // starts are needed before docking can begin.
    s.colliderCount = 2;
    machine->SetCurrentState(&s);
    s.StartDocking();
    Seconds(1.5f);
    EXPECT_FALSE(s.docking()) << "one area is not enough";
    s.StartDocking();
    // Half a second is enough to begin docking but not to win, which needs a full second with both
    // areas held.
    Seconds(0.5f);
    EXPECT_TRUE(s.docking());
    s.StopDocking();  // one left within the second
    Frame();
    EXPECT_FALSE(s.docking());
    s.StartDocking();
    boat.object->transform().SetRotation(Quat::Euler(0, 20, 0));  // off the dock's line
    Seconds(1.5f);
    EXPECT_FALSE(s.won());
    // 14° is accepted where 20° was not, so the permitted angle lies between them. Both areas have
    // been held since before the turn, so the angle was all that prevented the win.
    boat.object->transform().SetRotation(Quat::Euler(0, 14, 0));
    Seconds(1.1f);
    EXPECT_TRUE(s.won());
    Bump(10);  // contacts while the win is under way change nothing
    EXPECT_FALSE(s.failing());
    // The win takes about a second to hand over to the next state, which is why won() is checked
    // earlier than CurrentState().
    Seconds(1.1f);
    EXPECT_EQ(machine->CurrentState(), done);
}

TEST_F(Scored, MooringCountsDownAfreshEachTimeTheBoatSettlesAtTheBuoy) {
    auto& s = Exercise<MooringState>("Mooring");
    s.leftEngine = boat.left;
    s.rightEngine = boat.right;
    machine->SetCurrentState(&s);
    s.StartWinning();
    Seconds(0.8f);
    s.StopWinning();  // drifted off
    s.StartWinning();
    // Two stretches of 0.8 s make 1.6 s, which would win if time were kept across StopWinning.
    // Counted afresh, the win comes only in the next wait, at 0.8 + 0.3 = 1.1 s.
    Seconds(0.8f);
    EXPECT_FALSE(s.won()) << "a fresh second";
    Seconds(0.3f);
    EXPECT_TRUE(s.won());
    Seconds(1.1f);
    EXPECT_EQ(machine->CurrentState(), done);
}

TEST_F(Scored, TheBuoyMoorsBelowItsSpeedOnlyAndLetsGoAtIt) {
    GameObject& object = GameObject::Create("Buoy");
    auto& reach = object.AddComponent<CapsuleCollider>();
    reach.SetIsTrigger(true);
    MooringBuoy& buoy = object.AddComponent<MooringBuoy>();
    buoy.mooringMaxSpeed = 0.5f;
    buoy.mooringRadius = 3;
    int started = 0, stopped = 0;
    buoy.OnMooringStarted.AddListener([&] { ++started; });
    buoy.OnMooringStopped.AddListener([&] { ++stopped; });
    Frame();
    // Called by hand now that mooringRadius is set, because this is where the radius is passed on
    // to the collider.
    buoy.OnEnable();
    EXPECT_FLOAT_EQ(reach.radius(), 3);
    // Set directly, so that the boat's speed alone decides whether mooring starts.
    buoy.inRadius = true;
    boat.body->SetVelocity({0, 0, 0.5f});  // exactly the limit
    Frame();
    EXPECT_FALSE(buoy.isMooring);
    boat.body->SetVelocity({0, 0, 0.49f});
    Frames(2);
    EXPECT_TRUE(buoy.isMooring);
    // Two frames have run below the limit, yet the event is raised once: it marks the change and
    // not each frame spent moored.
    EXPECT_EQ(started, 1);
    boat.body->SetVelocity({0, 0, 0.5f});
    Frames(2);
    EXPECT_FALSE(buoy.isMooring) << "speeding up to the limit lets go";
    EXPECT_EQ(stopped, 1);
}

TEST_F(Scored, TheArcTriggerCountsOnlyBearingsStrictlyInside) {
    GameObject& target = GameObject::Create("Target");
    GameObject& object = GameObject::Create("Arc");
    ArcTrigger& arc = object.AddComponent<ArcTrigger>();
    arc.target = &target.transform();
    int enters = 0, exits = 0;
    arc.OnEnterArc.AddListener([&] { ++enters; });
    arc.OnExitArc.AddListener([&] { ++exits; });
    struct Case {
        Vector3 at;
        float bearing;
    };
    // Astern (180) is the arc's far end; the starboard quarter (135) inside; abeam just aft (91) inside.
    const Case cases[] = {{{0, 0, -10}, 180}, {{7.07f, 0, -7.07f}, 135}, {{-10, 0, 0}, 270}};
    // Bearings run clockwise from +Z as seen from the arc's object: 135 is behind to the right,
    // and straight left is 270, not -90.
    for (const Case& c : cases) EXPECT_NEAR(arc.BearingTo(c.at), c.bearing, 0.01f);
    target.transform().SetPosition({0, 0, -10});  // exactly at the end of the arc
    Frames(2);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(exits, 0) << "exactly on the end is neither in nor out";
    // The target goes from the edge to the inside and then out past it, so one enter and one exit
    // are expected, each raised on the change.
    target.transform().SetPosition({7.07f, 0, -7.07f});
    Frame();
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(arc.insideArc());
    target.transform().SetPosition({-10, 0, 0});
    Frame();
    EXPECT_EQ(exits, 1);
}

TEST_F(Scored, ARestartPutsTheBoatBackWhereTheSceneSavedIt) {
    GameObject& area = GameObject::Create("Area");
    {
        BuildScope scope;
        // The boat is put under the area in the same scope that adds the saver, so that it is part
        // of what gets saved, at its place at the origin.
        boat.object->transform().SetParent(&area.transform());
        area.AddComponent<InitialStateSaver>();
    }
    auto& s = Exercise<DockingState>("Docking");
    s.initialStateSaver = area.GetComponent<InitialStateSaver>();
    machine->SetCurrentState(&s);
    // About 28 m from the saved place, so only a real restore can bring it within the 0.01 m
    // checked at the end.
    boat.object->transform().SetPosition({20, 0, 20});
    Bump(10);
    Seconds(2.1f);
    EXPECT_LT(Vec::Magnitude(boat.object->transform().position()), 0.01f);
}

}  // namespace
}  // namespace scored_tests
