/*
 * Drives a boat through engine frames and physics steps and checks its speed, steering, tack
 * counting, crashes and respawns from outside. The tests set headings, slider values, preferences
 * or input, let time pass, and then read the boat back; a change usually shows only after a frame
 * or step has run. Tests that make a boat for each case destroy it before making the next. The
 * crash tests also listen to the boat's static events and keep the times at which they arrive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Inspector.h"
#include "game/sailing/SailingTest.h"
#include "game/save/PrefKeys.h"

namespace {

using engine::Vector3;
using sailing_test::SailingTest;

class NavBoatControlTest : public SailingTest {};

// A frame and a step: when the event lands within the frame it falls due.
constexpr float kTimingTolerance = 0.03f;

TEST_F(NavBoatControlTest, SpeedRisesByTheFixedStepThenByFivePercentOfTheGapEndingExactlyOnTarget) {
    MakeHud();
    NavBoatControl& boat = MakeBoat(0);  // heading straight along +Z, so the speed is the velocity's length
    Frame(0.0f);                         // first run
    boat.targetSpeed = 10;
    std::vector<float> speeds{0};
    for (int i = 0; i < 200 && boat.currentSpeed() < 10; ++i) {
        Steps(1);
        speeds.push_back(boat.currentSpeed());
    }
    ASSERT_EQ(boat.currentSpeed(), 10.0f);
    int fixedSteps = 0;
    for (size_t i = 1; i < speeds.size(); ++i) {
        const float gap = 10 - speeds[i - 1];
        const float step = speeds[i] - speeds[i - 1];
        if (gap * 0.05f >= 0.125f) {
            EXPECT_NEAR(step, 0.125f, 1e-4f) << "step " << i;
            ++fixedSteps;
        } else {
            // Below a gap of 2.5 the step is 5 % of the gap, so 2.375 gives 0.11875. Under a gap
            // of 1.24 the floor of 0.062 takes over, and the last step is cut to the gap itself,
            // which is what lets the speed equal 10 exactly.
            const float expected = std::min(std::max(gap * 0.05f, 0.062f), gap);
            EXPECT_NEAR(step, expected, 1e-4f) << "step " << i;
        }
    }
    EXPECT_EQ(fixedSteps, 61);  // the 61st starts on a gap of exactly 2.5, whose 5 % is still 0.125
}

TEST_F(NavBoatControlTest, ALowerTargetDoesNotBrakeOnlyDragSlowsTheBoat) {
    MakeHud();
    struct Case {
        float drag;
        float expectedAfterOneStep;
    } cases[] = {{0, 10}, {1, 10 / (1 + 1 * 0.02f)}};
    // Without drag the boat keeps 10 although the target is 5, and with a drag of 1 a step of 0.02
    // s leaves 10 / 1.02, about 9.80. A brake towards the target would show as a lower figure in
    // both cases.
    for (const Case& c : cases) {
        NavBoatControl& boat = MakeBoat(90, c.drag);
        Frame(0.0f);
        boat.rigidbody()->SetVelocity({10, 0, 0});
        boat.targetSpeed = 5;
        Steps(2);  // the first step's drag shows in the second step's speed
        EXPECT_NEAR(boat.currentSpeed(), c.expectedAfterOneStep, 1e-3f) << "drag " << c.drag;
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
}

TEST_F(NavBoatControlTest, TheRudderTurnsOnlyOutsideItsNullZoneAndEachSteeringStyleTurnsItsOwnWay) {
    Hud hud = MakeHud();
    // The null zone's edge lies between 0.05, which does nothing, and 0.07, which turns the boat.
    // The same slider value of 10 turns it to starboard with the wheel and to port with the
    // tiller.
    struct Case {
        float rudder;
        bool tiller;
        int expectedTurn;  // +1 clockwise seen from above (to starboard), -1 the other way, 0 none
    } cases[] = {
        {0.05f, false, 0}, {-0.05f, false, 0}, {0.07f, false, 1}, {10, false, 1},
        {-10, false, -1},  {10, true, -1},     {0.05f, true, 0},
    };
    for (const Case& c : cases) {
        engine::Preferences::SetInt(PrefKeys::tillerControls, c.tiller ? 1 : 0);
        NavBoatControl& boat = MakeBoat(90);
        boat.RudderSliderValueWasChangedTrue();  // held, so it does not spring back
        hud.rudder->SetValue(c.rudder);
        Steps(10);
        const float turned = engine::Mathf::DeltaAngle(90, Yaw(boat));
        if (c.expectedTurn == 0) {
            EXPECT_EQ(boat.rigidbody()->angularVelocity().y, 0.0f) << c.rudder;
            EXPECT_NEAR(turned, 0, 1e-4f) << c.rudder;
        } else {
            EXPECT_GT(turned * static_cast<float>(c.expectedTurn), 1e-4f)
                << c.rudder << " tiller " << c.tiller;
        }
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
}

TEST_F(NavBoatControlTest, ReleasedRudderWaitsATenthOfASecondThenReturnsToExactlyZero) {
    Hud hud = MakeHud();
    // From 20, a speed of 1115 takes off about 18.6 in a frame of 1/60 s and is done in the second
    // frame; 120 takes off 2 a frame and needs ten.
    struct Case {
        float lerpSpeed;
        int maxReturnFrames;
    } cases[] = {{1115, 2}, {120, 10}};
    for (const Case& c : cases) {
        NavBoatControl& boat = MakeBoat(90);
        boat.rudderLerpSpeed = c.lerpSpeed;
        Frame();
        hud.rudder->SetValue(20);
        const float dt = 1.0f / 60.0f;
        float held = 0;
        // The value leaves 20 in the frame that makes the first return step, so held counts that
        // frame too. The limit of one second ends the wait if the return never starts.
        while (hud.rudder->value() == 20 && held < 1) {
            Frame(dt);
            held += dt;
        }
        // Frames of 1/60 s: the buffer fills over six of them, the return starts on the seventh.
        EXPECT_NEAR(held, 7 * dt, 1e-4f) << c.lerpSpeed;
        int frames = 1;
        float last = hud.rudder->value();
        while (hud.rudder->value() != 0 && frames < 100) {
            Frame(dt);
            const float now = hud.rudder->value();
            // The step that reaches zero is cut short, so its size is left out: at 1115 the second
            // frame has only about 1.4 left to take.
            if (now != 0) {
                EXPECT_NEAR(last - now, c.lerpSpeed * dt, 1e-3f) << c.lerpSpeed;
            }
            last = now;
            ++frames;
        }
        EXPECT_EQ(hud.rudder->value(), 0.0f);
        EXPECT_LE(frames, c.maxReturnFrames) << c.lerpSpeed;
        EXPECT_FALSE(boat.rudderIsLerping);
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
}

TEST_F(NavBoatControlTest, AHeldRudderAndTheKeysKeepItFromReturning) {
    Hud hud = MakeHud();
    NavBoatControl& boat = MakeBoat(90);
    Frame();
    hud.rudder->SetValue(20);
    boat.RudderSliderValueWasChangedTrue();
    // Half a second is five times the delay after which a released rudder starts back, so a value
    // still at 20 is due to the hold.
    Frames(30);
    EXPECT_EQ(hud.rudder->value(), 20.0f);
    boat.RudderSliderValueWasChangedFalse();
    // The boat's own keyboard steering: the left key adds rudderRotationSpeed a second.
    input.SetAxis("Horizontal", -1);
    Frames(31);
    EXPECT_GT(hud.rudder->value(), 20.0f);
    EXPECT_FALSE(boat.rudderIsLerping);
    input.SetAxis("Horizontal", 0);
    Frames(30);
    EXPECT_EQ(hud.rudder->value(), 0.0f);
}

TEST_F(NavBoatControlTest, TacksCountThroughHeadToWindAndJibesThroughTheRun) {
    // Heading 0 is head to wind and 180 the run, and neither counts as a tack. A change of side
    // counts by the way it was made: 45 to 315 through 0 is a tack, 200 to 160 through 180 is a
    // jibe, and returning to the same side counts nothing.
    struct Case {
        std::vector<float> headings;
        int tacks;
        int jibes;
    } cases[] = {
        {{45, 0, 315}, 1, 0},           // port tack through head to wind onto starboard
        {{315, 0, 45}, 1, 0},           // and back
        {{200, 180, 160}, 0, 1},        // bearing away from starboard through the run onto port
        {{45, 10, 45}, 0, 0},           // luffing up into irons and bearing away again on the same tack
        {{100, 180, 100}, 0, 0},        // into the run and back on the same tack
        {{45, 315, 45, 315}, 3, 0},     // three tacks in a row
        {{90, 180, 270, 0, 90}, 1, 1},  // a full circle: one jibe, one tack
        {{0, 45}, 0, 0},                // from in irons onto a tack is no change of tack
    };
    for (const Case& c : cases) {
        NavBoatControl& boat = MakeBoat(c.headings.front());
        // Ten frames last about 0.17 s, more than the eighth of a second between two looks at the
        // point of sail, so the boat knows its first tack before it starts turning.
        Frames(10);
        TurnThrough(boat, c.headings);
        EXPECT_EQ(boat.tackCount(), c.tacks) << c.headings.size() << " headings from " << c.headings.front();
        EXPECT_EQ(boat.jibeCount(), c.jibes) << c.headings.size() << " headings from " << c.headings.front();
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
}

TEST_F(NavBoatControlTest, ThePointOfSailIsNamedOnTheDisplayEightTimesASecond) {
    Hud hud = MakeHud();
    NavBoatControl& boat = MakeBoat(90);
    Frame();
    EXPECT_EQ(boat.currentPointOfSail, PointOfSail::BeamReach);
    EXPECT_EQ(boat.currentTack, Tack::Port);
    EXPECT_FALSE(hud.pointOfSail->text.empty());
    const std::string beamReach = hud.pointOfSail->text;
    boat.transform().SetRotation(engine::Quat::Euler(0, 180, 0));
    Frames(3);  // 0.05 s: not yet looked again
    EXPECT_EQ(boat.currentPointOfSail, PointOfSail::BeamReach);
    // With the three frames before, nine have passed since the turn, 0.15 s, which is past the
    // 0.125 s after which the boat looks again.
    Frames(6);
    EXPECT_EQ(boat.currentPointOfSail, PointOfSail::Run);
    EXPECT_EQ(boat.currentTack, Tack::None);
    EXPECT_NE(hud.pointOfSail->text, beamReach);
    // In irons the polar gives nothing whatever the angle.
    boat.transform().SetRotation(engine::Quat::Euler(0, 10, 0));
    Frames(9);
    EXPECT_EQ(boat.currentPointOfSail, PointOfSail::InIrons);
    // The angle passed is that of a beam reach, so the zero has to come from the boat's current
    // state and not from the argument.
    EXPECT_EQ(boat.CalculateCurrentMaxSpeed(90), 0.0f);
}

// Records when a crash or a spawn is reported. The callbacks do not look at which boat it was, so
// the counts speak for one boat only while a test has just one. The first run reports a spawn too,
// so a boat that sank once and came back leaves two entries.
class CrashTest : public SailingTest {
protected:
    CrashTest() {
        crashes = NavBoatControl::OnBoatCrash.Subscribe(
            [this](NavBoatControl&) { crashTimes.push_back(engine::Time::time()); });
        spawns = NavBoatControl::OnBoatSpawn.Subscribe(
            [this](NavBoatControl&) { spawnTimes.push_back(engine::Time::time()); });
    }
    std::vector<float> crashTimes, spawnTimes;
    // Members are destroyed in reverse order, so the subscriptions go before the vectors their
    // callbacks write to.
    engine::Subscription crashes, spawns;
};

TEST_F(CrashTest, ACrashSinksTheBoatResetsTheCountsAndRespawnsItFourSecondsLater) {
    MakeHud();
    NavBoatControl& boat = MakeBoat(45);
    Frame(0.0f);
    ASSERT_EQ(spawnTimes.size(), 1u);  // the first run
    TurnThrough(boat, {45, 315, 45});
    ASSERT_EQ(boat.tackCount(), 2);
    const Vector3 start = boat.respawnTransform()->position();
    boat.transform().SetPosition({30, 0, 40});

    // A trigger volume tagged as a collision object in the boat's path.
    engine::GameObject& rock = engine::GameObject::Create("Rock");
    rock.tag = NavBoatControl::CollisionTag;
    rock.transform().SetPosition({30, 0, 40});
    auto& volume = rock.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    // The box is centred on the boat's position, so the two overlap from the start and the crash
    // does not depend on the boat's speed.
    volume.SetSize({4, 4, 4});
    Steps(2);

    ASSERT_EQ(crashTimes.size(), 1u);
    const float crashedAt = crashTimes[0];
    EXPECT_TRUE(boat.isSinking());
    EXPECT_EQ(boat.tackCount(), 0);
    EXPECT_EQ(boat.jibeCount(), 0);
    EXPECT_EQ(boat.numerOfTimesSank, 1);
    EXPECT_TRUE(boat.rigidbody()->useGravity());
    EXPECT_FLOAT_EQ(boat.rigidbody()->mass(), 250 * 5);
    EXPECT_EQ(boat.rigidbody()->constraints(), engine::RigidbodyConstraints::None);

    boat.Sink();  // a second crash while sinking is ignored
    SailFor(3.9f);
    EXPECT_EQ(crashTimes.size(), 1u);
    EXPECT_EQ(spawnTimes.size(), 1u);
    EXPECT_LT(boat.transform().position().y, -0.5f);  // it went down
    SailFor(0.2f);
    ASSERT_EQ(spawnTimes.size(), 2u);
    EXPECT_NEAR(spawnTimes[1] - crashedAt, 4.0f, kTimingTolerance);
    EXPECT_FALSE(boat.isSinking());
    EXPECT_FALSE(boat.rigidbody()->useGravity());
    EXPECT_FLOAT_EQ(boat.rigidbody()->mass(), 250);
    EXPECT_NE(boat.rigidbody()->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_NEAR(engine::Vec::Distance(boat.transform().position(), start), 0, 1e-3f);
    EXPECT_TRUE(engine::Log::Contains("no hover cam found"));
}

TEST_F(CrashTest, ComingBackOnTheOtherTackIsNeitherATackNorAJibeButLaterTurnsStillCount) {
    // Each case sinks on one tack and comes back on the other, 315 to 100 or 45 to 260, which
    // would look like a change of tack if the side before the crash were still remembered.
    struct Case {
        float crashHeading;
        float respawnHeading;
        std::vector<float> turnAfterwards;
        int tacks;
        int jibes;
    } cases[] = {
        {315, 100, {100, 180, 200}, 0, 1},  // sank on starboard, back on port, then bears away and jibes
        {45, 260, {260, 315, 45}, 1, 0},    // sank on port, back on starboard, then tacks
    };
    for (const Case& c : cases) {
        NavBoatControl& boat = MakeBoat(c.crashHeading);
        Frames(10);
        boat.respawnTransform()->SetRotation(engine::Quat::Euler(0, c.respawnHeading, 0));
        boat.Sink();
        SailFor(4.1f);
        ASSERT_FALSE(boat.isSinking());
        ASSERT_NEAR(Yaw(boat), c.respawnHeading, 0.01f);
        SailFor(1);
        EXPECT_EQ(boat.tackCount(), 0) << "sank at " << c.crashHeading;
        EXPECT_EQ(boat.jibeCount(), 0) << "sank at " << c.crashHeading;
        TurnThrough(boat, c.turnAfterwards);
        EXPECT_EQ(boat.tackCount(), c.tacks) << "sank at " << c.crashHeading;
        EXPECT_EQ(boat.jibeCount(), c.jibes) << "sank at " << c.crashHeading;
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
}

TEST_F(CrashTest, WithoutARespawnPointTheBoatComesBackAtTheOriginWithAWarning) {
    NavBoatControl& boat = MakeBoat(90);
    Frame(0.0f);
    engine::Destroy(boat.respawnTransform()->gameObject());
    boat.transform().SetPosition({12, 0, 7});
    Frame(0.0f);
    boat.Sink();
    SailFor(4.1f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "No Respawn Transformed Assigned to NavBoatControl"));
    EXPECT_NEAR(engine::Vec::Magnitude(boat.transform().position()), 0, 1e-3f);
    EXPECT_EQ(spawnTimes.size(), 2u);
}

TEST_F(CrashTest, StoppingASinkingFromOutsideLeavesTheBoatWhereItIsAndALaterCrashLastsItsFullTime) {
    NavBoatControl& boat = MakeBoat(90);
    Frame(0.0f);
    boat.Sink();
    SailFor(1);
    boat.StopSinking(false);
    EXPECT_FALSE(boat.isSinking());
    // One spawn comes from the first run and one from stopping the sinking, which reports a spawn
    // even when it ends early.
    EXPECT_EQ(spawnTimes.size(), 2u);
    boat.StopSinking(false);  // nothing to stop
    EXPECT_EQ(spawnTimes.size(), 2u);
    SailFor(1);
    // This crash comes two seconds after the first, so a wait left over from that one would end it
    // after two seconds. Still sinking at 3.5 s and done at 4.1 s, it has its own four.
    boat.Sink();
    const float second = engine::Time::time();
    SailFor(3.5f);  // the first sinking's wait would have ended here
    EXPECT_TRUE(boat.isSinking());
    SailFor(0.6f);
    EXPECT_FALSE(boat.isSinking());
    ASSERT_EQ(spawnTimes.size(), 3u);
    EXPECT_NEAR(spawnTimes[2] - second, 4.0f, kTimingTolerance);
}

TEST_F(NavBoatControlTest, TheSteeringStyleFollowsThePreferenceEveryFrame) {
    NavBoatControl& boat = MakeBoat(90);
    Frame();
    EXPECT_FALSE(boat.usingTillerSteeringControls);
    // 1 alone selects the tiller; 2 counts as off, like 0. The list ends on 1 so that the flag is
    // true going into the text check below, which then has to turn it off.
    for (auto [value, tiller] : {std::pair{1, true}, {0, false}, {2, false}, {1, true}}) {
        engine::Preferences::SetInt(PrefKeys::tillerControls, value);
        Frame();
        EXPECT_EQ(boat.usingTillerSteeringControls, tiller) << value;
    }
    engine::Preferences::SetString(PrefKeys::tillerControls, "1");  // a text is not the integer 1
    Frame();
    EXPECT_FALSE(boat.usingTillerSteeringControls);
}

TEST_F(NavBoatControlTest, TheLatestBoatSetAsInstanceIsTheLearnersAndItsRespawnNodeGoesWithIt) {
    NavBoatControl& first = MakeBoat(90, 0, "First");
    NavBoatControl& second = MakeBoat(90, 0, "Second");
    EXPECT_EQ(NavBoatControl::instance(), &second);
    first.SetAsInstance();
    EXPECT_EQ(NavBoatControl::instance(), &first);
    Frame();
    ASSERT_NE(second.respawnTransform(), nullptr);
    EXPECT_TRUE(second.createdRespawnTransform);
    EXPECT_NE(engine::GameObject::Find("RespawnTransform"), nullptr);
    engine::Destroy(first.gameObject());
    engine::Destroy(second.gameObject());
    Frame();
    // Find() goes by name, so it comes back empty only when neither boat has left a node behind.
    // The instance has to be null too, or later callers would reach a destroyed boat.
    EXPECT_EQ(engine::GameObject::Find("RespawnTransform"), nullptr);
    EXPECT_EQ(NavBoatControl::instance(), nullptr);
}

TEST_F(NavBoatControlTest, TheDumpListsTheBoatsObservableState) {
    MakeHud();
    NavBoatControl& boat = MakeBoat(90);
    Frame();
    engine::Inspector inspector;
    boat.Inspect(inspector);
    const std::string json = inspector.ToJsonText();
    for (const char* field : {"targetSpeed", "currentSpeed", "currentPointOfSail", "currentTack", "tackCount",
                              "jibeCount", "isSinking", "numerOfTimesSank", "usingTillerSteeringControls",
                              "rudderSliderSelected", "rudderIsLerping", "respawnTransform"}) {
        EXPECT_NE(json.find(std::string("\"") + field + "\""), std::string::npos) << field;
    }
    // The point of sail is written by name, not as a number.
    EXPECT_NE(json.find("\"BeamReach\""), std::string::npos);
}

}  // namespace
