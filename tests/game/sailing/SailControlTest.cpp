/*
 * Checks how a sail turns wind angle and sheet position into a target speed, a boom angle, heel
 * and sail shape, and how the sliders and steering images around it behave. MakeRig builds a small
 * boat around the sail under test; the tests then set the heading and the boom slider, run steps,
 * and read the sail. Between cases the boat is destroyed while the display stays, so each case has
 * to set the slider values it relies on. The ideal boom angle on a beam reach, 0.33 × 90 = 29.7,
 * underlies several of the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "game/sailing/BoomSlider.h"
#include "game/sailing/CatamaranSailControl.h"
#include "game/sailing/RudderSlider.h"
#include "game/sailing/SailAnimator.h"
#include "game/sailing/SailControl.h"
#include "game/sailing/SailingTest.h"
#include "game/sailing/SteeringMechanismSpriteController.h"
#include "game/sailing/TrimSailControl.h"
#include "game/save/PrefKeys.h"

namespace {

using sailing_test::SailingTest;

class SailControlTest : public SailingTest {
protected:
    // A bare boat with a sail: a boom pivot and a jib pivot on the hull, and sail animators.
    struct Rig {
        NavBoatControl* boat;
        SailControl* sail;
        engine::Transform* boom;
        SailAnimator* mainsail;
    };
    // Sail can be a subclass such as CatamaranSailControl. The rig holds it as a plain
    // SailControl, so a test that needs the subclass's fields casts back to the type it asked for.
    template <class Sail = SailControl>
    Rig MakeRig(float yaw) {
        NavBoatControl& boat = MakeBoat(yaw);
        engine::GameObject& hull = engine::GameObject::Create("hull", &boat.transform());
        engine::GameObject& boom = engine::GameObject::Create("boom", &hull.transform());
        engine::GameObject& jib = engine::GameObject::Create("jib", &hull.transform());
        auto& mainsail = boom.AddComponent<SailAnimator>();
        auto& jibSail = jib.AddComponent<SailAnimator>();
        jibSail.parameter = "jibTrim";
        auto& sail = boat.gameObject().AddComponent<Sail>();
        sail.navBoatControl = &boat;
        sail.boatModel = &hull;
        sail.mastPivot = &boom.transform();
        sail.jibPivot = &jib.transform();
        sail.sailAnimator = &mainsail;
        sail.jibAnimator = &jibSail;
        return {&boat, &sail, &boom.transform(), &mainsail};
    }
};

TEST_F(SailControlTest, EffectivenessFollowsHowFarTheSheetIsFromTheIdealBoomAngle) {
    Hud hud = MakeHud();
    // Effectiveness is (ideal / (|sheet − ideal| + ideal)) to the power 2.4. With an ideal of
    // 29.7, a sheet of 44.55 gives 29.7 / 44.55 = 2/3, and so does 14.85, since only the distance
    // counts. At 20 degrees even 6.6, which is 0.33 × 20, gives 0 because the boat is in irons.
    struct Case {
        float yaw;
        float sheet;
        float effectiveness;
    } cases[] = {
        {90, 29.7f, 1},                          // 0.33 × 90: perfect
        {90, 0, std::pow(0.5f, 2.4f)},           // sheeted hard in: about 0.19
        {90, 44.55f, std::pow(2 / 3.0f, 2.4f)},  // 50 % too far out: about 0.38
        {90, 14.85f, std::pow(2 / 3.0f, 2.4f)},  // 50 % too far in
        {270, 29.7f, 1},                         // the same on starboard tack
        {20, 6.6f, 0},                           // in irons nothing works
        {340, 80, 0},
        {180, 72, 1},  // running, the ideal is 0.4 × 180
    };
    for (const Case& c : cases) {
        Rig rig = MakeRig(c.yaw);
        hud.boom->SetValue(c.sheet);
        Steps(10);
        EXPECT_NEAR(rig.sail->sailEffectiveness(), c.effectiveness, 1e-3f) << c.yaw << " " << c.sheet;
        engine::Destroy(rig.boat->gameObject());
        Frame(0.0f);
    }
    EXPECT_NEAR(std::pow(0.5f, 2.4f), 0.19f, 0.005f);
    EXPECT_NEAR(std::pow(2 / 3.0f, 2.4f), 0.38f, 0.005f);
}

TEST_F(SailControlTest, ATrimOfEightySixPercentOrMoreGivesTheFullPolarSpeed) {
    Hud hud = MakeHud();
    Rig rig = MakeRig(90);
    Steps(10);
    const float full = rig.boat->CalculateCurrentMaxSpeed(90);
    // With a maximum of zero the comparisons of targetSpeed below would hold for a target that
    // stays zero, so the test stops here.
    ASSERT_GT(full, 0);
    // The sheet that gives an effectiveness e: optimal / (|s − optimal| + optimal) = e^(1/2.4).
    auto sheetFor = [](float e) {
        const float optimal = 29.7f;
        const float root = std::pow(e, 1 / 2.4f);
        // This comes down to optimal / root, on the eased side: for 0.5 the root is about 0.749
        // and the sheet about 39.6.
        return optimal + (optimal / root - optimal);
    };
    struct Case {
        float effectiveness;
        float share;
    } cases[] = {{1, 1}, {0.9f, 1}, {0.86f, 1}, {0.85f, 0.85f}, {0.5f, 0.5f}};
    for (const Case& c : cases) {
        hud.boom->SetValue(sheetFor(c.effectiveness));
        Steps(2);
        EXPECT_NEAR(rig.sail->sailEffectiveness(), c.effectiveness, 2e-3f);
        EXPECT_NEAR(rig.boat->targetSpeed, full * c.share, full * 3e-3f) << c.effectiveness;
    }
}

TEST_F(SailControlTest, WithoutADisplayTheSailUsesItsOwnBoomAngle) {
    Rig rig = MakeRig(90);
    // The ideal for a heading of 90. A sheet taken as 0 would give about 0.19 instead of 1, so the
    // result shows that this field was read.
    rig.sail->boomAngle = 29.7f;
    Steps(5);
    EXPECT_NEAR(rig.sail->sailEffectiveness(), 1, 1e-3f);
    EXPECT_GT(rig.boat->targetSpeed, 0);
}

TEST_F(SailControlTest, BearingAwayThroughTheRunStartsExactlyOneJibeAndLocksTheSlidersUntilItEnds) {
    Hud hud = MakeHud();
    Rig rig = MakeRig(175);
    hud.boom->SetValue(70);
    SailFor(1);  // the boom is out to starboard on port tack
    const float before = engine::Mathf::DeltaAngle(0, rig.boom->localEulerAngles().y);
    ASSERT_LT(before, -60);
    int starts = 0;
    bool wasJibing = false;
    for (float yaw = 175; yaw <= 185; yaw += 1) {
        rig.boat->transform().SetRotation(engine::Quat::Euler(0, yaw, 0));
        Steps(1);
        // Counts the moments at which isJibing turns on, not the steps it stays on, so a jibe that
        // started over again near 180 would count twice.
        if (rig.sail->isJibing && !wasJibing) ++starts;
        wasJibing = rig.sail->isJibing;
        if (rig.sail->isJibing) {
            EXPECT_FALSE(hud.boom->interactable());
            EXPECT_FALSE(hud.rudder->interactable());
        }
    }
    EXPECT_EQ(starts, 1);
    SailFor(0.6f);
    EXPECT_FALSE(rig.sail->isJibing);
    EXPECT_TRUE(hud.boom->interactable());
    EXPECT_TRUE(hud.rudder->interactable());
    // The boom swung across to the mirror angle on the other side.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, rig.boom->localEulerAngles().y), -before, 2);
}

TEST_F(SailControlTest, TheBoomFollowsTheSheetAtTheTrimSpeedAndNeverPastTheWind) {
    Hud hud = MakeHud();
    Rig rig = MakeRig(60);  // port tack: the boom goes out to starboard (negative yaw)
    hud.boom->SetValue(80);
    Steps(1);
    // The boom turns 180 degrees a second, so one step of 0.02 s moves it 3.6 degrees, far short
    // of the sheet's 80.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, rig.boom->localEulerAngles().y), -180 * 0.02f, 1e-3f);
    SailFor(1);
    // Eased right out it stops at the angle off the wind (60°), short of the full 80.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, rig.boom->localEulerAngles().y), -60, 0.1f);
    rig.boat->transform().SetRotation(engine::Quat::Euler(0, 300, 0));  // starboard tack
    SailFor(1);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, rig.boom->localEulerAngles().y), 60, 0.1f);
}

TEST_F(SailControlTest, TheSailFillsOnTheLeewardSideLuffsHeadToWindAndFlapsWhenEased) {
    Hud hud = MakeHud();
    // The sign of trim is the side the sail fills on, positive on port tack, and its size is how
    // full it looks. Easing to 59.4, twice the ideal 29.7, drops it to 0.5 to the power 2.4, about
    // 0.19; at 60 degrees a sheet of 5 still gives 1.
    struct Case {
        float yaw;
        float sheet;
        float trim;
    } cases[] = {
        {120, 40, 1},                                         // broad reach on port tack: full on starboard
        {240, 40, -1},                                        // and on starboard tack: full on port
        {60, 5, 1},                                           // sheeted in too hard still looks full
        {10, 0, 0.65f},                                       // luffing head to wind
        {350, 0, -0.65f}, {90, 59.4f, std::pow(0.5f, 2.4f)},  // eased twice too far: mostly flapping
    };
    for (const Case& c : cases) {
        Rig rig = MakeRig(c.yaw);
        hud.boom->SetValue(c.sheet);
        Steps(3);
        EXPECT_NEAR(rig.mainsail->GetFloat("sailtrim"), c.trim, 1e-3f) << c.yaw;
        auto* jib = rig.sail->jibPivot->gameObject().GetComponent<SailAnimator>();
        EXPECT_NEAR(jib->GetFloat("jibTrim"), c.trim, 1e-3f) << c.yaw;
        engine::Destroy(rig.boat->gameObject());
        Frame(0.0f);
    }
}

TEST_F(SailControlTest, TheModelHeelsToLeewardMoreCloseHauledAndNotAtAllInIrons) {
    Hud hud = MakeHud();
    // At 10 degrees the curve alone would give 10 / 45, about 0.22; the expected 0 comes from
    // being in irons. A heading of 315 is 45 degrees off the wind on the other tack, so it takes
    // the share for 45 with the sign turned.
    struct Case {
        float yaw;
        float heelShare;  // of heelAngle, from the curve below
    } cases[] = {{45, 1}, {90, 0.6f}, {135, 0.3f}, {315, -1}, {10, 0}};
    for (const Case& c : cases) {
        Rig rig = MakeRig(c.yaw);
        rig.sail->windAngleHeelCurve =
            engine::AnimationCurve::PiecewiseLinear({{0, 0}, {45, 1}, {90, 0.6f}, {135, 0.3f}});
        hud.boom->SetValue((c.yaw > 180 ? 360 - c.yaw : c.yaw) * 0.33f);
        SailFor(4);
        // On port tack (yaw under 180) the boat heels to starboard: a negative roll.
        const float expected = -c.heelShare * rig.sail->heelAngle();
        EXPECT_NEAR(rig.sail->heel(), expected, 0.05f) << c.yaw;
        const float roll = engine::Mathf::DeltaAngle(0, rig.sail->boatModel->transform().eulerAngles().z);
        EXPECT_NEAR(roll, expected, 0.05f) << c.yaw;
        engine::Destroy(rig.boat->gameObject());
        Frame(0.0f);
    }
}

TEST_F(SailControlTest, ARespawnPutsTheModelUprightAndASinkingBoatsSailDoesNothing) {
    Hud hud = MakeHud();
    Rig rig = MakeRig(45);
    hud.boom->SetValue(15);
    SailFor(3);
    ASSERT_LT(rig.sail->heel(), -5);
    rig.boat->Sink();
    const float target = rig.boat->targetSpeed;
    // Turning from 45 to 90 would change the speed a working sail asks for, so an unchanged target
    // shows that the sail is idle. One second keeps well inside the four that the sinking lasts.
    rig.boat->transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    SailFor(1);
    EXPECT_EQ(rig.boat->targetSpeed, target);
    rig.boat->StopSinking(false);
    // No frame or step runs after StopSinking(), so the model has to be upright by the time that
    // call returns.
    EXPECT_EQ(rig.sail->heel(), 0);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, rig.sail->boatModel->transform().eulerAngles().z), 0, 1e-3f);
}

TEST_F(SailControlTest, ACatamaranLiftsOnlyItsWindwardHull) {
    Hud hud = MakeHud();
    // At 60 the wind comes over the port side, so the port hull is the windward one; at 300 it is
    // the starboard hull.
    struct Case {
        float yaw;
        bool portHullLifts;
    } cases[] = {{60, true}, {300, false}};
    for (const Case& c : cases) {
        Rig rig = MakeRig<CatamaranSailControl>(c.yaw);
        auto* cat = static_cast<CatamaranSailControl*>(rig.sail);
        engine::GameObject& port = engine::GameObject::Create("portHullPivot", &rig.boat->transform());
        // The starboard pivot hangs under the port one and would carry its roll in world space, so
        // both rolls are read as local angles.
        engine::GameObject& starboard = engine::GameObject::Create("starboardHullPivot", &port.transform());
        cat->portHullPivot = &port.transform();
        cat->starboardHullPivot = &starboard.transform();
        hud.boom->SetValue(20);
        SailFor(3);
        const float portRoll = engine::Mathf::DeltaAngle(0, port.transform().localEulerAngles().z);
        const float starboardRoll = engine::Mathf::DeltaAngle(0, starboard.transform().localEulerAngles().z);
        if (c.portHullLifts) {
            EXPECT_LT(starboardRoll, -1)
                << c.yaw;  // a negative roll of the starboard pivot lifts the port hull
            EXPECT_EQ(portRoll, 0) << c.yaw;
        } else {
            EXPECT_GT(portRoll, 1) << c.yaw;
            EXPECT_EQ(starboardRoll, 0) << c.yaw;
        }
        // The first call has nothing to stop, as the boat is afloat. Sinking it then makes the
        // last call a real respawn, which has to set both hull pivots level again.
        rig.boat->StopSinking(false);
        rig.boat->Sink();
        rig.boat->StopSinking(false);
        EXPECT_EQ(port.transform().localEulerAngles().z, 0);
        EXPECT_EQ(starboard.transform().localEulerAngles().z, 0);
        engine::Destroy(rig.boat->gameObject());
        Frame(0.0f);
    }
}

TEST_F(SailControlTest, TheTrimLessonsSliderShowsTheEffectivenessWithATenthToSpare) {
    Hud hud = MakeHud();
    Rig rig = MakeRig<TrimSailControl>(90);
    engine::Slider& shown = MakeSlider("Effectiveness", hud.ui->transform(), 0, 1.1f);
    static_cast<TrimSailControl*>(rig.sail)->sailEffiencySlider = &shown;
    hud.boom->SetValue(0);
    Steps(3);
    // The slider runs to 1.1 and shows the effectiveness times 1.1: sheeted hard in, 0.19 becomes
    // about 0.21.
    EXPECT_NEAR(shown.value(), std::pow(0.5f, 2.4f) * 1.1f, 1e-3f);
}

TEST_F(SailControlTest, TheBoomAndRudderSlidersFollowTheKeysAndTheRudderReportsBeingHeld) {
    Hud hud = MakeHud();
    NavBoatControl& boat = MakeBoat(90);
    auto& boom = hud.boom->gameObject().AddComponent<BoomSlider>();
    auto& rudder = hud.rudder->gameObject().AddComponent<RudderSlider>();
    Frame();
    EXPECT_EQ(boom.inputAxis, "Vertical");
    EXPECT_EQ(rudder.inputAxis, "Horizontal");
    input.SetAxis("Vertical", 1);
    Frames(31);
    // 100 a second: input set between frames is seen by all 31 of them.
    EXPECT_NEAR(hud.boom->value(), 31 * 100 / 60.0f, 1e-3f);
    input.SetAxis("Vertical", 0);
    input.SetAxis("Horizontal", 1);
    Frames(2);
    EXPECT_TRUE(boat.rudderSliderSelected);
    input.SetAxis("Horizontal", 0);
    Frames(2);
    EXPECT_FALSE(boat.rudderSliderSelected);
    input.SetAxis("Vertical", -1);
    // Two seconds at 100 a second would take 200 off about 51.7, so the value has to stop at the
    // lower end instead of going negative.
    Frames(120);
    EXPECT_EQ(hud.boom->value(), 0);  // held within the slider's range
}

TEST_F(SailControlTest, TheTillerImageTurnsAtMostSixtyDegreesAndTheWheelAHundredAgainstTheSlider) {
    Hud hud = MakeHud();
    engine::GameObject& holder =
        engine::GameObject::CreateWith<engine::RectTransform>("Steering", &hud.rudder->transform());
    engine::GameObject& wheel =
        engine::GameObject::CreateWith<engine::RectTransform>("Wheel", &holder.transform());
    engine::GameObject& tiller =
        engine::GameObject::CreateWith<engine::RectTransform>("Tiller", &holder.transform());
    auto& steering = holder.AddComponent<SteeringMechanismSpriteController>();
    steering.steeringWheelImage = &wheel.AddComponent<engine::Image>();
    steering.tillerImage = &tiller.AddComponent<engine::Image>();
    steering.parentRudderSlider = hud.rudder;
    // A slider value of 35 gives the full turn, 100 degrees for the wheel and 60 for the tiller,
    // with the sign reversed. Smaller values turn the image in proportion: 17.5 / 35 × 60 = 30.
    struct Case {
        int pref;
        float rudder;
        bool tillerShown;
        float roll;
    } cases[] = {{0, 35, false, -100}, {0, -35, false, 100}, {0, 0, false, 0},
                 {1, 35, true, -60},   {1, -35, true, 60},   {1, 17.5f, true, -30}};
    for (const Case& c : cases) {
        engine::Preferences::SetInt(PrefKeys::tillerControls, c.pref);
        hud.rudder->SetValue(c.rudder);
        Frame();
        EXPECT_EQ(tiller.activeSelf(), c.tillerShown);
        EXPECT_EQ(wheel.activeSelf(), !c.tillerShown);
        engine::Transform& shown = c.tillerShown ? tiller.transform() : wheel.transform();
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0, shown.localEulerAngles().z), c.roll, 1e-3f) << c.rudder;
    }
}

TEST_F(SailControlTest, WithoutAStoredChoiceTheSteeringImageFollowsTheBoat) {
    Hud hud = MakeHud();
    NavBoatControl& boat = MakeBoat(90);
    boat.usingTillerSteeringControls = true;
    engine::GameObject& holder =
        engine::GameObject::CreateWith<engine::RectTransform>("Steering", &hud.rudder->transform());
    auto& steering = holder.AddComponent<SteeringMechanismSpriteController>();
    // Start() is called by hand because a frame would also update the boat, which sets its flag
    // from the stored preference every frame and, with none stored, could turn the tiller off
    // before the image looked.
    steering.Start();
    EXPECT_TRUE(steering.usingTiller);
}

TEST_F(SailControlTest, TheDumpListsTheSailsObservableState) {
    MakeHud();
    Rig rig = MakeRig(90);
    Steps(2);
    engine::Inspector inspector;
    rig.sail->Inspect(inspector);
    const std::string json = inspector.ToJsonText();
    // Checks that each name is present, not its value, so this catches a field dropped from the
    // dump or renamed, not a wrong number.
    for (const char* field : {"angleToWind", "optimalAngle", "sailEffectiveness", "isJibing", "boatHeel",
                              "heelAngle", "heelSpeed", "trimSpeed", "jibDuration", "sailtrim"}) {
        EXPECT_NE(json.find(std::string("\"") + field + "\""), std::string::npos) << field;
    }
}

}  // namespace
