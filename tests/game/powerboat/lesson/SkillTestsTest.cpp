// The powerboat's repeated skill tests on the real boat: the throttle band, the standing turn's hold, the
// buoy astern and its side balance, the curve's match, and counts that start afresh on every entry.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/SimpleState.h"
#include "game/core/StateMachine.h"
#include "game/lessons/powerboat/CurveMatchingState.h"
#include "game/lessons/powerboat/MotoringAsternState.h"
#include "game/lessons/powerboat/SliderSettingState.h"
#include "game/lessons/powerboat/StandingTurnTestState.h"
#include "game/powerboat/PowerboatPathController.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"
#include "support/PowerboatTest.h"

namespace skill_tests {
namespace {

using namespace engine;
using powerboat_test::BareBoat;
using powerboat_test::MakeBareBoat;

// Each test gets a fresh HUD with timer and meter, a state machine, and a plain state that serves
// as the place a won exercise leads to. The pointers are borrowed: the scene objects hold the
// components.
class SkillTests : public testing_support::EngineTest {
protected:
    SkillTests() {
        // Runs before every test, so it registers the arrow just when the name is still free.
        if (!Templates::Exists("TestArrow"))
            Templates::Register("TestArrow", []() -> GameObject& { return GameObject::Create("TestArrow"); });
        BuildScope scope;
        GameObject& hud = GameObject::CreateWith<RectTransform>("HUD");
        common = &hud.AddComponent<CommonUI>();
        timer = &GameObject::CreateWith<RectTransform>("Timer", &hud.transform()).AddComponent<Timer>();
        meter =
            &GameObject::CreateWith<RectTransform>("Meter", &hud.transform()).AddComponent<MasteryMeter>();
        // No exercise below is handed this HUD, yet the hold test reads its result from this
        // meter, so the timer and meter have to be reachable through CommonUI before a state is
        // entered.
        common->SetTimer(timer);
        common->SetMasteryMeter(meter);
        GameObject& machineObject = GameObject::Create("Machine");
        machine = &machineObject.AddComponent<StateMachine>();
        done = &machineObject.AddComponent<SimpleState>();
    }
    // The range takes in astern as well as ahead, so a value such as 0.7 is not clipped by the
    // slider itself.
    Slider& MakeSlider(const char* name) {
        Slider& s = GameObject::CreateWith<RectTransform>(name).AddComponent<Slider>();
        s.SetMinValue(-1);
        s.SetMaxValue(1);
        return s;
    }

    CommonUI* common = nullptr;
    Timer* timer = nullptr;
    MasteryMeter* meter = nullptr;
    StateMachine* machine = nullptr;
    SimpleState* done = nullptr;
};

// The left slider stays at 0.5 throughout, so the right one alone decides: 0.49 must not win and
// 0.5 must.
TEST_F(SkillTests, TheThrottleBandCountsBothEndsAndNothingBelow) {
    Slider& l = MakeSlider("L");
    Slider& r = MakeSlider("R");
    SliderSettingState& s = GameObject::Create("Throttles").AddComponent<SliderSettingState>();
    s.testSliders = {&l, &r};
    // Opens the full range. With the defaults the state pins its sliders at -1, as the next test
    // shows, and 0.5 could not be set.
    s.minSliderValue = -1;
    s.maxSliderValue = 1;
    s.stateMachine = machine;
    s.winState = done;
    int wins = 0;
    s.OnWin.AddListener([&] { ++wins; });
    machine->SetCurrentState(&s);
    l.SetValue(0.5f);
    r.SetValue(0.49f);
    Frames(3);
    EXPECT_EQ(wins, 0) << "0.49 is below the band";
    r.SetValue(0.5f);
    // More frames than the win needs: a state that went on reporting after its win would push the
    // count past 1.
    Frames(3);
    EXPECT_EQ(wins, 1) << "0.5 is in the band, once";
    EXPECT_EQ(machine->CurrentState(), done);
}

// The range fields are left untouched here. Since 0.7 lies inside the slider's own range, the fall
// to -1 has to come from the state.
TEST_F(SkillTests, TheDefaultRangeHoldsEverySliderAtMinusOne) {
    Slider& l = MakeSlider("L");
    SliderSettingState& s = GameObject::Create("Throttles").AddComponent<SliderSettingState>();
    s.testSliders = {&l};
    machine->SetCurrentState(&s);
    l.SetValue(0.7f);
    Frame();
    EXPECT_FLOAT_EQ(l.value(), -1.0f);
}

struct TurnRig {
    BareBoat boat;
    StandingTurnTestState* state = nullptr;
};

// Builds the exercise but does not enter it, so a caller can still change fields such as testTime
// first. With the default of two tests, one correct answer leaves the exercise running with the
// meter at half; with one, it ends it.
TurnRig MakeTurn(StateMachine& machine, State& done, int testCount = 2) {
    TurnRig rig;
    rig.boat = MakeBareBoat();
    BuildScope scope;
    GameObject& object = GameObject::Create("StandingTurn");
    object.AddComponent<LineRenderer>();
    auto& s = object.AddComponent<StandingTurnTestState>();
    s.testCount = testCount;
    // The name must match the template registered in the fixture's constructor.
    s.directionTemplate = "TestArrow";
    s.boatRigidbody = rig.boat.body;
    s.leftEngine = rig.boat.left;
    s.rightEngine = rig.boat.right;
    s.stateMachine = &machine;
    s.winState = &done;
    rig.state = &s;
    return rig;
}

// The angle runs round the full circle, so 337.5 is 360 - 22.5 and a wedge of 45 degrees about the
// bow stays empty. Without it an arrow could appear where the boat already points.
TEST_F(SkillTests, TheArrowLiesAtLeastHalfTheBandToEitherSideOfTheBow) {
    TurnRig rig = MakeTurn(*machine, *done);
    machine->SetCurrentState(rig.state);
    for (int i = 0; i < 200; ++i) {
        // Calls Enter directly to draw a new direction 200 times without waiting for tests to
        // finish.
        rig.state->Enter();
        const float a = rig.state->targetDirectionAngle();
        EXPECT_GE(a, 22.5f - 1e-3f);
        EXPECT_LE(a, 337.5f + 1e-3f);
        // The boat lies at the origin, so the length of the arrow's position is its distance from
        // the boat.
        const Vector3 p = rig.state->directionArrow()->transform().position();
        EXPECT_NEAR(Vec::Magnitude(p), 12.0f, 1e-3f);
    }
}

TEST_F(SkillTests, AHoldCountsOnlyBelowThreeDegreesASecondAndABreakStartsItAgain) {
    TurnRig rig = MakeTurn(*machine, *done);
    machine->SetCurrentState(rig.state);
    GameObject* arrow = rig.state->directionArrow();
    ASSERT_NE(arrow, nullptr);
    arrow->transform().SetPosition({0, 0, 12});  // dead ahead
    // Pose and rate are set anew before each frame, because the turn would otherwise carry the bow
    // off the arrow and break the hold for the wrong reason.
    auto hold = [&](float degreesPerSecond, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Turning, yet kept pointing at the arrow: only the rate is under test.
            rig.boat.object->transform().SetRotation(Quat::identity);
            rig.boat.body->SetAngularVelocity({0, degreesPerSecond * Mathf::Deg2Rad, 0});
            Frame();
        }
    };
    // Bullet carries a set turn rate from step to step to within a hair, so "3" is held a hair over.
    hold(3.01f, 60);
    EXPECT_FALSE(rig.state->aligned()) << "3 degrees a second is not below 3";
    EXPECT_EQ(rig.state->corrects(), 0);
    // At 1/60 s a frame, 20 frames make 0.333 s; losing the first to the old turn rate leaves
    // 0.317 s, still over 0.3.
    hold(2.9f, 20);
    EXPECT_TRUE(rig.state->aligned());
    EXPECT_GT(rig.state->timeOnTarget(), 0.3f);
    hold(3.01f, 2);  // a break (the body's new turn rate shows from the next step)
    // The break throws the held time away entirely. Were it kept, 0.333 + 0.633 s would already
    // count as correct at the next check.
    EXPECT_EQ(rig.state->timeOnTarget(), 0.0f);
    hold(2.9f, 38);  // 0.633 s: not yet
    EXPECT_EQ(rig.state->corrects(), 0);
    // With the 38 frames before, this makes 41, or 0.683 s. Even with one frame lost to the old
    // rate, 40 frames are 0.667 s and pass the limit.
    hold(0, 3);  // past 0.66 s
    EXPECT_EQ(rig.state->corrects(), 1);
    // One correct answer out of testCount = 2.
    EXPECT_FLOAT_EQ(meter->value(), 0.5f);
}

TEST_F(SkillTests, RunningOutOfTimeFailsATestOnlyWithoutAHold) {
    TurnRig rig = MakeTurn(*machine, *done);
    rig.state->testTime = 1;
    machine->SetCurrentState(rig.state);
    // Entering has just placed the arrow at random; it is moved dead ahead afterwards so that the
    // boat, lying still, is aligned at once.
    rig.state->directionArrow()->transform().SetPosition({0, 0, 12});
    Seconds(0.9f);  // holding from the start: the clock runs out during the hold
    // The two waits add up to 1.1 s, past the 0.66 s hold as well as the 1 s clock, so a wrongly
    // counted timeout would show here.
    Seconds(0.2f);
    EXPECT_EQ(rig.state->incorrects(), 0);
    EXPECT_EQ(rig.state->corrects(), 1);
    // The next test: the arrow off to the side, nothing held when the time runs out.
    Seconds(1.2f);
    // Moved after the wait, since the new test places its own arrow and would undo an earlier
    // move. At +X it is 90 degrees off a bow that points along +Z, and 1.5 s outlasts the 1 s
    // clock.
    rig.state->directionArrow()->transform().SetPosition({12, 0, 0});
    Seconds(1.5f);
    EXPECT_EQ(rig.state->incorrects(), 1);
}

TEST_F(SkillTests, EachTestPutsTheBoatBackAtTheStartKeepingItsHeading) {
    TurnRig rig = MakeTurn(*machine, *done);
    machine->SetCurrentState(rig.state);
    // About 3.6 units from the start and turned by 70 degrees: far enough that neither check below
    // can pass without the reset, or with one that also straightens the heading.
    rig.boat.body->transform().SetPositionAndRotation({3, 0, 2}, Quat::Euler(0, 70, 0));
    Frame();
    rig.state->Enter();
    Frame();
    EXPECT_LT(Vec::Magnitude(rig.boat.object->transform().position()), 0.01f);
    EXPECT_NEAR(rig.boat.object->transform().eulerAngles().y, 70, 0.5f);
}

TEST_F(SkillTests, EnteringAnExerciseAgainStartsItsCountsFromNothing) {
    TurnRig rig = MakeTurn(*machine, *done, 1);
    machine->SetCurrentState(rig.state);
    rig.state->directionArrow()->transform().SetPosition({0, 0, 12});
    // Long enough for the 0.66 s hold and for the exercise to hand over to its win state.
    Seconds(3);
    EXPECT_EQ(machine->CurrentState(), done) << "one correct test was all it took";
    // The same state object is entered a second time, so the counts and the meter have to be
    // cleared on entry; values set at construction would not do.
    machine->SetCurrentState(rig.state);
    EXPECT_EQ(rig.state->corrects(), 0);
    EXPECT_EQ(rig.state->incorrects(), 0);
    EXPECT_EQ(meter->value(), 0.0f);
}

// directionChangeChance acts as the chance of side +1. From 0.5, a +1 lowers it to 0.25 and a
// second to 0, while a -1 raises it by the same step.
TEST_F(SkillTests, TheBuoyAsternLiesOffTheQuarterAndASideThatCameUpIsLessLikely) {
    BareBoat boat = MakeBareBoat();
    GameObject& buoy = GameObject::Create("Buoy");
    MotoringAsternState& s = GameObject::Create("Astern").AddComponent<MotoringAsternState>();
    s.boatRigidbody = boat.body;
    s.targetBuoy = &buoy;
    Random::InitState(99);
    for (int i = 0; i < 300; ++i) {
        // Read before the call, because PlaceBuoy both uses the chance and shifts it.
        const float before = s.directionChangeChance();
        s.PlaceBuoy();
        // A side that came up is less likely next time, in steps of a quarter, within 0..1.
        EXPECT_FLOAT_EQ(s.directionChangeChance(),
                        std::clamp(before + (s.lastSide() < 0 ? 0.25f : -0.25f), 0.0f, 1.0f));
        // At the ends of the scale the side that came up twice cannot come again.
        if (before == 1.0f) {
            EXPECT_EQ(s.lastSide(), 1) << "at placement " << i;
        }
        const Vector3 p = buoy.transform().position();
        const float d = Vec::Magnitude(p);
        EXPECT_GE(d, 10 - 1e-3f);
        EXPECT_LE(d, 15 + 1e-3f);
        // Measured from dead astern, so 60 to 135 degrees here is 120 down to 45 degrees off the
        // bow. The angle has no sign, which is why the side is checked separately through x.
        const float offAstern = Vec::Angle(Vec::back, p);
        EXPECT_GE(offAstern, 60 - 0.01f);
        EXPECT_LE(offAstern, 135 + 0.01f);
        // +1 is toward port (negative x for a boat heading +Z).
        EXPECT_EQ(p.x<0, s.lastSide()> 0);
    }
}

// The test above checks how the chance moves; this one counts whether the sides drawn really
// follow it.
TEST_F(SkillTests, AfterOneBuoyOnASideTheSameSideIsAQuarterLikelyAndAfterTwoNever) {
    BareBoat boat = MakeBareBoat();
    GameObject& buoy = GameObject::Create("Buoy");
    MotoringAsternState& s = GameObject::Create("Astern").AddComponent<MotoringAsternState>();
    s.boatRigidbody = boat.body;
    s.targetBuoy = &buoy;
    EXPECT_FLOAT_EQ(s.directionChangeChance(), 0.5f);
    // Many first and second placements from the middle, on fresh exercises: count how often the side repeats.
    int firsts[2] = {0, 0}, repeats[2] = {0, 0}, thirdSame = 0;
    Random::InitState(5);
    for (int i = 0; i < 4000; ++i) {
        MotoringAsternState& fresh = GameObject::Create("Fresh").AddComponent<MotoringAsternState>();
        fresh.boatRigidbody = boat.body;
        fresh.targetBuoy = &buoy;
        fresh.PlaceBuoy();
        const int first = fresh.lastSide();
        // Index 1 stands for side +1 and index 0 for side -1.
        ++firsts[first > 0];
        fresh.PlaceBuoy();
        if (fresh.lastSide() == first) {
            ++repeats[first > 0];
            // A third buoy is placed just after a repeat, when the chance of that side should have
            // reached zero.
            fresh.PlaceBuoy();
            if (fresh.lastSide() == first) ++thirdSame;
        }
        Destroy(&fresh.gameObject());
    }
    Frame();
    for (int side = 0; side < 2; ++side) {
        // Each side gets its own share, since 0.15 on one and 0.35 on the other would average to a
        // blameless 0.25. With roughly 2000 first placements a side, 0.04 is about four standard
        // deviations.
        const float share = static_cast<float>(repeats[side]) / static_cast<float>(firsts[side]);
        EXPECT_NEAR(share, 0.25f, 0.04f) << "side " << side;
    }
    EXPECT_EQ(thirdSame, 0) << "after two on one side, the other side comes";
}

TEST_F(SkillTests, ExactlyTheMatchTimeAtTheBuoyIsNotYetAndJustOverIs) {
    BareBoat boat = MakeBareBoat();
    GameObject& buoy = GameObject::Create("Buoy");
    MotoringAsternState& s = GameObject::Create("Astern").AddComponent<MotoringAsternState>();
    s.boatRigidbody = boat.body;
    s.targetBuoy = &buoy;
    s.testDuration = 0;
    // More than one, so the correct answer below does not end the exercise.
    s.testCount = 3;
    s.stateMachine = machine;
    s.winState = done;
    machine->SetCurrentState(&s);
    // Starts the match directly, so the boat need not be driven to the buoy.
    s.StartWinning();
    // A quarter is exact in binary, so four frames add up to precisely 1 and rounding cannot tip
    // the comparison with the match time.
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_FLOAT_EQ(s.timeMatching(), 1.0f);
    EXPECT_EQ(s.corrects(), 0);
    Frame(0.01f);
    EXPECT_EQ(s.corrects(), 1);
}

TEST_F(SkillTests, SinkingAsternCountsAsAMissWithoutASoundAndStartsAFreshTest) {
    BareBoat boat = MakeBareBoat();
    GameObject& buoy = GameObject::Create("Buoy");
    MotoringAsternState& s = GameObject::Create("Astern").AddComponent<MotoringAsternState>();
    s.boatRigidbody = boat.body;
    s.targetBuoy = &buoy;
    machine->SetCurrentState(&s);
    Frame();
    // The miss is checked with no frame in between: the state has to hear of the sinking during
    // this call.
    boat.control->Sink();
    EXPECT_EQ(s.incorrects(), 1);
    EXPECT_FALSE(s.testActive());
    Seconds(4.5f);
    EXPECT_TRUE(s.testActive()) << "a new test once the boat is back";
    // The restart must not count the same sinking a second time.
    EXPECT_EQ(s.incorrects(), 1);
}

struct CurveRig {
    BareBoat boat;
    PowerboatPathController* goal = nullptr;
    PowerboatPathController* mine = nullptr;
    CurveMatchingState* state = nullptr;
};

CurveRig MakeCurve(StateMachine& machine, State& done) {
    CurveRig rig;
    rig.boat = MakeBareBoat();
    // Both paths hang under the boat and so move and turn with it; the state compares one with the
    // other.
    rig.goal =
        &GameObject::Create("Goal", &rig.boat.object->transform()).AddComponent<PowerboatPathController>();
    rig.mine =
        &GameObject::Create("Mine", &rig.boat.object->transform()).AddComponent<PowerboatPathController>();
    auto& s = GameObject::Create("Curve").AddComponent<CurveMatchingState>();
    s.goalPath = rig.goal;
    s.boatPath = rig.mine;
    s.testDuration = 0;
    s.testCount = 2;
    s.boatRigidbody = rig.boat.body;
    s.leftEngine = rig.boat.left;
    s.rightEngine = rig.boat.right;
    s.stateMachine = &machine;
    s.winState = &done;
    rig.state = &s;
    return rig;
}

// A pass holds 14 different values from 0.2 to 1.5. Seven passes make 98, and the two left over
// from an eighth are not looked at.
TEST_F(SkillTests, AHundredTestsArePreparedInWholeShuffledPasses) {
    CurveRig rig = MakeCurve(*machine, *done);
    rig.state->PrepareTests();
    const auto& t = rig.state->testDifferences;
    ASSERT_EQ(t.size(), 100u);
    for (std::size_t pass = 0; pass < 7; ++pass) {
        // Sorts a copy, leaving the prepared order alone; sorting also brings equal values side by
        // side for adjacent_find.
        std::vector<float> sorted(t.begin() + static_cast<long>(pass * 14),
                                  t.begin() + static_cast<long>(pass * 14 + 14));
        std::sort(sorted.begin(), sorted.end());
        EXPECT_FLOAT_EQ(sorted.front(), 0.2f);
        EXPECT_FLOAT_EQ(sorted.back(), 1.5f);
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "a value twice in one pass";
    }
    EXPECT_EQ(rig.state->testIndex, 0);
}

TEST_F(SkillTests, AMismatchEqualToTheThresholdMatches) {
    for (bool justOver : {false, true}) {
        SCOPED_TRACE(justOver ? "just over" : "equal");
        CurveRig rig = MakeCurve(*machine, *done);
        machine->SetCurrentState(rig.state);
        Frame();
        // The learner's engines: left 0.4, right 0.
        powerboat_test::SetEngines(rig.boat, 0.4f, 0);
        Frames(2);
        // Brings the learner's curve up to date with the engines just set, so that the mismatch is
        // measured on the same curve the state will see.
        rig.mine->Recompute();
        // The sum of both differences has to come out bit for bit as the state's own, or the equal
        // case would be decided by rounding.
        const float m = std::fabs(rig.goal->curve() - rig.mine->curve()) +
                        std::fabs(rig.goal->curveLength() - rig.mine->curveLength());
        // Lowers the threshold by the smallest float step instead of raising the mismatch. It
        // needs m above zero: nextafter(0, 0) is 0, and both rounds would then test the same case.
        rig.state->winThreshold = justOver ? std::nextafter(m, 0.0f) : m;
        Frames(2);
        EXPECT_EQ(rig.state->matching(), !justOver);
        // Leaves the state before its object is destroyed, so the machine does not carry it into
        // the next round.
        machine->SetCurrentState(nullptr);
        Destroy(rig.boat.object);
        Destroy(&rig.state->gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace skill_tests
