/*
 * Checks the apparent-wind lesson, from its pure lookups to the full scene. The first two tests
 * call static functions and need no scene; the others load the built scene, hide the instructions
 * and start the game in light wind. Choosing a zone through the animation handler sets the boat's
 * point of sail, from which speed, readouts and the drawn wind triangle follow over the next
 * frames. Awards and saved data change when the lesson is finished with its done button.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/lessons/apparentwind/ApparentWindBoatControl.h"
#include "game/lessons/apparentwind/ApparentWindLineArrow.h"
#include "game/lessons/apparentwind/ApparentWindModuleGuiManager.h"
#include "game/lessons/apparentwind/ApparentWindModuleManager.h"
#include "game/lessons/apparentwind/ConnectLineRenderer.h"
#include "game/lessons/pos/ApparentWindAnimHandler.h"
#include "game/lessons/pos/PointOfSailZones.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneList.h"
#include "support/ShellTest.h"

namespace apparentwind_test {

using State = ApparentWindModuleManager::GameState;
using BoatPOS = ApparentWindBoatControl::BoatPointOfSail;

// Headings up to 180 read as they are, and larger ones are measured back from 360: 200 gives 360 -
// 200 = 160. The result is a whole number with halves going to the even neighbour, so 45.5 gives
// 46 but 44.5 gives 44. Close to a full turn, 359.6 gives 0 and not 360.
TEST(ApparentWindReadoutsTest, TrueWindAnglesReadOffTheBow) {
    const struct {
        float heading;
        int angle;
    } cases[] = {{0, 0},     {90, 90},  {180, 180},  {180.3f, 180}, {181, 179},
                 {200, 160}, {270, 90}, {359.6f, 0}, {45.5f, 46},   {44.5f, 44}};
    for (const auto& c : cases)
        EXPECT_EQ(ApparentWindModuleGuiManager::TrueWindAngle(c.heading), c.angle) << c.heading;
}

TEST(ApparentWindReadoutsTest, TheTableGivesEachZonesReadingsAndNothingElse) {
    // The flag chooses the wind: true reads the strong-wind table, false the light-wind one.
    const auto* beam = ApparentWindModuleManager::DisplayReadings("STBeamReach", true);
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(beam->trueWind, 18);
    EXPECT_FLOAT_EQ(beam->boatSpeed, 7.6f);
    EXPECT_FLOAT_EQ(beam->apparentWind, 19.5f);
    EXPECT_FLOAT_EQ(ApparentWindModuleManager::DisplayReadings("Run", false)->apparentWind, 2.8f);
    // A name that is not a point-of-sail zone yields null, so callers have to check before they
    // read.
    EXPECT_EQ(ApparentWindModuleManager::DisplayReadings("WorldBoundary", false), nullptr);
    EXPECT_FLOAT_EQ(ApparentWindBoatControl::TableKnots(BoatPOS::InIrons), 0.01f);
    EXPECT_FLOAT_EQ(ApparentWindBoatControl::TableKnots(BoatPOS::STCloseReach), 5.1f);
}

// The apparent-wind scene as the game builds it, on a fresh data folder, playing.
class ApparentWindTest : public testing_support::ShellTest {
protected:
    ApparentWindTest() {
        StartRun();
        RegisterGameScenes();
        engine::SceneManager::LoadScene("ApparentlWind");
        Frames(2);
        // Hides the panel directly instead of paging through it, which is why the instructions
        // award is still at 0 stars in the award test.
        engine::GameObject::FindAtPath("Canvas/Instructions")->SetActive(false);
        Manager().StartGame();
        Frame();
    }
    // Looks the manager up on each call and dereferences it unchecked, so the scene must already
    // be loaded.
    static ApparentWindModuleManager& Manager() {
        return *engine::FindObjectOfType<ApparentWindModuleManager>();
    }
    static ApparentWindAnimHandler& Picker() { return *Manager().animHandler; }
    static ApparentWindBoatControl& Boat() { return *ApparentWindBoatControl::s_instance(); }
    static std::string Text(const char* path) {
        return engine::GameObject::FindAtPath(path)->GetComponent<engine::Text>()->text;
    }
    static int Stars(int award) { return SaveDataManager::instance().GetAwardData(award)->currentStars; }
    // Chooses each zone of the shared table in turn, with a frame between choices so that each one
    // is processed.
    void TapAll() {
        for (const PointOfSailZone& zone : kPointOfSailZones) {
            Picker().SetAnimationStateForApparentWind(std::string(zone.zoneName));
            Frame();
        }
    }
    // The 30 frames let the camera finish its move, since a press during the move is ignored.
    void Toggle() {
        Manager().WindSpeedToggleButton();
        Frames(30);
    }
};

TEST_F(ApparentWindTest, InIronsTheBoatCreepsAndReadsNoSpeed) {
    Picker().SetAnimationStateForApparentWind("Irons");
    Frames(3);
    EXPECT_EQ(Boat().currentPOS, BoatPOS::InIrons);
    // The table's 0.01 knots divided by 1.94384 knots per metre per second is about 0.0051 m/s.
    // The tolerance is far smaller than that, so a boat standing still would fail.
    EXPECT_NEAR(engine::Vec::Magnitude(Boat().velocity()), 0.01f / 1.94384f, 1e-5f);
    EXPECT_EQ(Text("Canvas/SafeArea/GameplayUI/Readouts/BoatSpeed/Value"), "0.0 kts");
}

TEST_F(ApparentWindTest, AStrongWindBeamReachReadsItsTable) {
    Toggle();
    Picker().SetAnimationStateForApparentWind("PTBeamReach");
    Frames(90);  // the boat turns onto the beam reach
    EXPECT_EQ(Boat().currentPOS, BoatPOS::PTBeamReach);
    // The boat really moves at 5.6 * 1.44 = 8.064 knots, while the readout below shows 7.6. The
    // readouts come from the display table and not from the boat's speed, so changing one does not
    // change the other.
    EXPECT_NEAR(Boat().SpeedKnots(), 5.6f * 1.44f, 1e-4f);
    EXPECT_EQ(Text("Canvas/SafeArea/GameplayUI/Readouts/BoatSpeed/Value"), "7.6 kts");
    // rfind with position 0 matches only at the start of the text, so this tests the prefix and
    // leaves the angle after the @ open.
    EXPECT_EQ(Text("Canvas/SafeArea/GameplayUI/Readouts/TrueWind/Value").rfind("18.0 kts @ ", 0), 0u);
    EXPECT_EQ(Text("Canvas/SafeArea/GameplayUI/Readouts/ApparentWind/Value").rfind("19.5 kts @ ", 0), 0u);
    EXPECT_NE(Text("Canvas/SafeArea/GameplayUI/PointOfSail").find("<color=#FF6B5E>"), std::string::npos)
        << "port tack in red";
}

TEST_F(ApparentWindTest, TwoPressesWithinTheCameraMoveChangeTheWindOnce) {
    Manager().WindSpeedToggleButton();
    // Five frames leave the camera still moving, so the second press must be ignored. Had it
    // counted, the wind would be back to light.
    Frames(5);
    Manager().WindSpeedToggleButton();
    EXPECT_TRUE(Manager().isWindSpeedSetToHigh);
    EXPECT_TRUE(Boat().highSpeed);
    Frames(30);
    EXPECT_FALSE(Manager().cameraIsLerping);
    const engine::Vector3 camera = Manager().mainCamera->transform().localPosition();
    EXPECT_LT(engine::Vec::Distance(camera, Manager().highWindCameraPos->localPosition()), 0.01f);
    // With the camera at rest a press counts again and brings back the light wind, along with the
    // small scale of the first circle.
    Toggle();
    EXPECT_FALSE(Manager().isWindSpeedSetToHigh);
    EXPECT_FLOAT_EQ(Manager().circle1->localScale().x, 0.2f);
}

TEST_F(ApparentWindTest, TheTouchedZonesAreSharedByBothWindsAndTheAwardsWaitForDone) {
    TapAll();
    EXPECT_TRUE(Manager().appWindSaveData()->clickedAllPointsOfSailLightWind);
    // All the zones were touched in light wind, so the heavy-wind flag has to wait for a choice
    // made in heavy wind.
    EXPECT_FALSE(Manager().appWindSaveData()->clickedAllPointsOfSailHeavyWind);
    Toggle();
    // One zone is enough here, because the zones touched before the toggle still count.
    Picker().SetAnimationStateForApparentWind("Run");
    EXPECT_TRUE(Manager().appWindSaveData()->clickedAllPointsOfSailHeavyWind);
    EXPECT_EQ(Stars(Manager().lightAwardIndex), 0) << "nothing is granted before done";
    // Reads the stored record, which is separate from the manager's working one: the light-wind
    // flag is already true there but still false here.
    auto stored =
        ModuleSaveDataAs<ApparentWindModuleSaveData>(SaveDataManager::instance().GetLevelSaveData("aw001"));
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->clickedAllPointsOfSailLightWind) << "nor saved";
    Manager().DoneButton();
    EXPECT_EQ(Manager().gameState, State::Complete);
    EXPECT_EQ(Stars(Manager().lightAwardIndex), 1);
    EXPECT_EQ(Stars(Manager().heavyAwardIndex), 1);
    EXPECT_EQ(Stars(Manager().instructionsAwardIndex), 0) << "the instructions were closed unread";
    // Fetched again, since the record read before the done button may not show what was saved by
    // it.
    stored =
        ModuleSaveDataAs<ApparentWindModuleSaveData>(SaveDataManager::instance().GetLevelSaveData("aw001"));
    EXPECT_TRUE(stored->clickedAllPointsOfSailHeavyWind);
}

TEST_F(ApparentWindTest, TheTriangleIsDrawnFromTheMastAndItsArrowsTravel) {
    Picker().SetAnimationStateForApparentWind("STBeamReach");
    // Gives the boat time to turn and pick up speed, and the lines time to send out their arrows.
    Frames(60);
    const engine::Vector3 mast = Manager().mastRendererPosition->position();
    const engine::Vector3 velocity = Manager().boatVelocityRendererOrigin->position();
    const engine::Vector3 wind = Manager().windLineRendererOrigin->position();
    // The side for the boat's velocity is the speed in metres per second times 1.1, measured from
    // the mast.
    EXPECT_NEAR(engine::Vec::Distance(mast, velocity), engine::Vec::Magnitude(Boat().velocity()) * 1.1f,
                1e-3f);
    // The wind side is a fixed 8 units along z from the end of the velocity side.
    EXPECT_NEAR(wind.z - velocity.z, 8, 1e-3f);
    for (const auto& line : Manager().lines) EXPECT_GE(line->arrowsSpawned(), 1) << line->gameObject().name;
    bool underWay = false;
    for (ApparentWindLineArrow* arrow : engine::FindObjectsOfType<ApparentWindLineArrow>()) {
        // Strictly between 0 and 1, so arrows that have just started or have already arrived do
        // not count.
        underWay = underWay || (arrow->percentageTraveled > 0 && arrow->percentageTraveled < 1);
    }
    EXPECT_TRUE(underWay) << "an arrow is on its way along a line";
}

TEST_F(ApparentWindTest, AnArrowOnALineOfNoLengthRemovesItself) {
    engine::GameObject& point = engine::GameObject::Create("Point");
    engine::GameObject& arrowObject = engine::GameObject::Create("ZeroLineArrow");
    ApparentWindLineArrow& arrow = arrowObject.AddComponent<ApparentWindLineArrow>();
    // The same transform serves as both ends, which makes the line's length exactly zero.
    arrow.Initialize(&point.transform(), &point.transform(), 1, {1, 1, 1, 1});
    EXPECT_TRUE(arrow.Step(1.0f / 60));  // the first move finds the line has no length
    // Dividing zero by zero gives NaN, which compares unequal even to itself, so isnan is needed
    // here. The next Step sees it and returns false to end the arrow.
    EXPECT_TRUE(std::isnan(arrow.percentageTraveled));
    EXPECT_FALSE(arrow.Step(1.0f / 60));
    Frame();
    EXPECT_EQ(engine::GameObject::Find("ZeroLineArrow"), nullptr);
}

}  // namespace apparentwind_test
