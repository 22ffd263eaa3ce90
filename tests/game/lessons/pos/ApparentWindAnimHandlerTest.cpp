/*
 * Feeds taps, keyboard steps and direct picks to the wind picker and checks the zone it records,
 * the state the manager takes on and the boat's animation. A tap goes from a world position
 * through the main camera to a screen point and enters as pointer events, so it follows the path
 * of a learner's press. Frames run between an input and its check. The tests that use the scene
 * begin in learn mode, because the picker takes no keyboard steps in the mode menu.
 */
#include <gtest/gtest.h>

#include "PosSceneTest.h"
#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/lessons/pos/PointOfSailBoat.h"

namespace {

class ApparentWindAnimHandlerTest : public pos_test::PosSceneTest {
protected:
    void Learn() {
        Open();
        Manager().SwitchToLearningMode();
        Frame();
    }
    // A press of the primary button where the main camera shows `world`, released a frame later.
    void TapAt(engine::Vector3 world) {
        // The screen point comes from the current camera view, so the camera must not move between
        // this line and the press.
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        input.Pointer(engine::PointerAction::Down, screen.x, screen.y);
        Frame();
        input.Pointer(engine::PointerAction::Up, screen.x, screen.y);
        Frame();
    }
    void TapZone(const char* zone) {
        TapAt(engine::GameObject::FindAtPath(std::string("Picker/Zones/") + zone)->transform().position());
    }
};

TEST_F(ApparentWindAnimHandlerTest, TappingAZoneTurnsTheBoatThereAndNamesIt) {
    Learn();
    TapZone("PTBroadReach");
    // One pick leaves three traces: the zone's object name in the picker, its display name in the
    // manager, and a tapped mark at the zone's index, here 4.
    EXPECT_EQ(Picker().lastPOSHit, "PTBroadReach");
    EXPECT_EQ(Manager().currAnimState, "Broad Reach Port Tack");
    EXPECT_TRUE(Manager().posTapped[4]);
    EXPECT_EQ(Picker().boatAnim->currentStateName(), "PTBroadReach");
    // The animation state changes at once, but the boat needs time to turn to the new heading.
    Seconds(2);
    auto* boat = Picker().boatAnim->GetComponent<PointOfSailBoat>();
    EXPECT_NEAR(boat->heading(), 135, 1) << "the boat has turned to the broad reach";
}

TEST_F(ApparentWindAnimHandlerTest, EveryZoneOfTheRingCanBeTapped) {
    Learn();
    for (const PointOfSailZone& zone : kPointOfSailZones) {
        TapZone(std::string(zone.zoneName).c_str());
        EXPECT_EQ(Manager().currAnimState, zone.displayName);
    }
}

TEST_F(ApparentWindAnimHandlerTest, PickingTheShownZoneAgainLeavesNoTurnPendingForLater) {
    Learn();
    Picker().SetAnimationStateForPOS("PTCloseHaul");
    Frame();
    // A second pick of the same zone must not leave a request behind, or it would pull the boat
    // off Run within the frames that follow.
    Picker().SetAnimationStateForPOS("PTCloseHaul");
    Frame();
    Picker().SetAnimationStateForPOS("Run");
    Frames(3);
    EXPECT_EQ(Picker().boatAnim->currentStateName(), "Run");
}

TEST_F(ApparentWindAnimHandlerTest, AColliderThatIsNoZoneChangesOnlyTheLastHit) {
    Learn();
    Picker().SetAnimationStateForPOS("PTBeamReach");
    engine::GameObject& buoy = engine::GameObject::Create("Buoy");
    buoy.transform().SetPosition({0, 2, 3});
    // The sphere reaches from y = 1 to 3, so the tap at y = 3 meets its top.
    buoy.AddComponent<engine::SphereCollider>().SetRadius(1);
    Frame();
    TapAt({0, 3, 3});
    // lastPOSHit takes the name of whatever was hit, so it need not be a point of sail.
    EXPECT_EQ(Picker().lastPOSHit, "Buoy");
    EXPECT_EQ(Manager().currAnimState, "Beam Reach Port Tack");
    EXPECT_EQ(Picker().boatAnim->currentStateName(), "PTBeamReach");
}

TEST_F(ApparentWindAnimHandlerTest, APressOnThePanelDoesNotReachTheWaterBehindIt) {
    Learn();
    const auto* panel = Manager().learningPanel.get();
    ASSERT_NE(panel, nullptr);
    engine::Vector2 at = static_cast<engine::RectTransform&>(panel->transform()).ScreenCenter();
    input.Pointer(engine::PointerAction::Down, at.x, at.y);
    Frame();
    input.Pointer(engine::PointerAction::Up, at.x, at.y);
    Frame();
    // Irons is the value from the start; a press that went through the panel could have replaced
    // it.
    EXPECT_EQ(Picker().lastPOSHit, "Irons");
}

TEST_F(ApparentWindAnimHandlerTest, KeyboardSteppingWrapsBothWaysOneZoneAQuarterSecond) {
    Learn();
    input.SetAxis("Horizontal", -1);
    Frame();
    EXPECT_EQ(Picker().lastPOSHit, "STCloseHaul") << "before the first comes the last";
    EXPECT_FALSE(Picker().allowInput());
    Frames(5);
    EXPECT_EQ(Picker().lastPOSHit, "STCloseHaul") << "one step per quarter second";
    input.SetAxis("Horizontal", 0);
    Seconds(0.3f);
    EXPECT_TRUE(Picker().allowInput());
    input.SetAxis("Horizontal", 1);
    Frame();
    EXPECT_EQ(Picker().lastPOSHit, "Irons") << "after the last comes the first";
    // The axis is held for 0.32 seconds: the lock ends after 0.25, one more step follows, and the
    // next would be due only at about 0.5.
    Seconds(0.32f);
    EXPECT_EQ(Picker().lastPOSHit, "PTCloseHaul") << "held, it steps on";
    input.SetAxis("Horizontal", 0);
}

TEST_F(ApparentWindAnimHandlerTest, TurningInputOffEndsTheLockAndNothingMovesOutsideAMode) {
    Learn();
    input.SetAxis("Horizontal", 1);
    Frame();
    input.SetAxis("Horizontal", 0);
    Picker().SetAllowInput(false);
    // Half a second is longer than the step's lock, so input would be on again by now if the
    // lock's end ignored the call above.
    Seconds(0.5f);
    EXPECT_FALSE(Picker().allowInput()) << "the lock does not switch input back on";
    Manager().SwitchToModeMenu();
    Picker().SetAllowInput(true);
    input.SetAxis("Horizontal", 1);
    Frames(3);
    EXPECT_EQ(Picker().lastPOSHit, "PTCloseHaul") << "the mode menu takes no steps";
    input.SetAxis("Horizontal", 0);
}

TEST_F(ApparentWindAnimHandlerTest, TheBoomGoesOutOnTheSideAwayFromTheWind) {
    EXPECT_FLOAT_EQ(PointOfSailBoat::BoomAngle(0), 0);
    EXPECT_FLOAT_EQ(PointOfSailBoat::BoomAngle(45), 10);
    EXPECT_FLOAT_EQ(PointOfSailBoat::BoomAngle(180), 80);
    // Exact angles are checked at three headings only; between them the boom must swing wider the
    // further the boat turns from the wind.
    EXPECT_LT(PointOfSailBoat::BoomAngle(90), PointOfSailBoat::BoomAngle(135));
}

}  // namespace
