#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Dump.h"
#include "engine/render/TrailRenderer.h"
#include "game/sailing/SailingTest.h"
#include "game/sailing/SailingTrial.h"
#include "game/ui/hud/SailingHud.h"

// The trial scene sailed with the keys, as the scenario runner would: bear away from head to wind, trim,
// sail, tack; each stage read back from the world's dump.

namespace {

using nlohmann::json;
using sailing_test::SailingTest;

class TrialSailTest : public SailingTest {
protected:
    // The fields a component lists in the dump, from the object at `path`.
    static json Fields(const json& dump, const std::string& path, const std::string& component) {
        for (const json& object : dump["objects"]) {
            if (object["path"] == path && object.contains("fields") && object["fields"].contains(component)) {
                return object["fields"][component];
            }
        }
        return json();
    }
    static json Dump() { return json::parse(bowline::DumpWorld()); }

    // Holds a key (an axis at ±1) until the heading passes `until` or the time runs out.
    void HoldUntil(const char* axis, float value, const NavBoatControl& boat, float until,
                   float seconds = 10) {
        input.SetAxis(axis, value);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            if (std::abs(engine::Mathf::DeltaAngle(Yaw(boat), until)) < 4) break;
        }
        input.SetAxis(axis, 0);
    }
};

TEST_F(TrialSailTest, BearingAwayTrimmingAndTackingShowInTheDump) {
    SailingHud hud;
    SailingTrial trial = BuildSailingTrial({}, &hud);
    ASSERT_NE(trial.boat, nullptr);
    NavBoatControl& boat = *trial.boat;
    Seconds(2);
    json dump = Dump();
    json nav = Fields(dump, "DaySailor", "NavBoatControl");
    ASSERT_FALSE(nav.is_null());
    EXPECT_EQ(nav["currentPointOfSail"], "InIrons");
    EXPECT_LT(nav["currentSpeed"].get<float>(), 0.01f);
    const std::string inIronsText = hud.pointOfSailText->text;

    // Right key: the helm goes over and the boat bears away onto port tack.
    HoldUntil("Horizontal", 1, boat, 90);
    // Ease the sheet to the beam reach's ideal (0.33 × 90 ≈ 30): the display starts at 30.
    Seconds(8);
    dump = Dump();
    nav = Fields(dump, "DaySailor", "NavBoatControl");
    EXPECT_EQ(nav["currentTack"], "Port");
    EXPECT_GT(nav["currentSpeed"].get<float>(), 8);
    EXPECT_NE(hud.pointOfSailText->text, inIronsText);
    const json sail = Fields(dump, "DaySailor", "SailControl");
    EXPECT_GT(sail["sailEffectiveness"].get<float>(), 0.9f);
    const json wakeFast = Fields(dump, "DaySailor/Wake", "BoatWakeControl");
    EXPECT_TRUE(wakeFast["emitting"].get<bool>());

    // Trim in for a beat with the down key, then left key through the wind onto starboard tack.
    HoldUntil("Horizontal", -1, boat, 45);
    input.SetAxis("Vertical", -1);
    Seconds(0.2f);
    input.SetAxis("Vertical", 0);
    Seconds(4);
    HoldUntil("Horizontal", -1, boat, 315);
    Seconds(6);
    dump = Dump();
    nav = Fields(dump, "DaySailor", "NavBoatControl");
    EXPECT_EQ(nav["tackCount"], 1);
    EXPECT_EQ(nav["currentTack"], "Starboard");
    EXPECT_GT(nav["currentSpeed"].get<float>(), 4);
    // The boat sailed away from where it started and its wake was drawn behind it.
    for (const json& object : dump["objects"]) {
        if (object["path"] == "DaySailor") {
            const float x = object["position"][0], z = object["position"][2];
            EXPECT_GT(std::hypot(x, z), 40);
        }
    }
    // About a boat length of it, lying on the water, fading out well before the follow camera.
    const engine::TrailRenderer& wake = *boat.wakeTrails.front();
    EXPECT_GE(wake.positionCount(), 5);
    for (int i = 0; i < wake.positionCount(); ++i) {
        EXPECT_NEAR(wake.GetPosition(i).y, 0.04f, 1e-3f) << "point " << i << " lies on the water";
        EXPECT_LT(glm::distance(wake.GetPosition(i), boat.transform().position()), 2.0f * 4.5f)
            << "point " << i << " is within two lengths of the day sailor";
    }
    // The wind arrows are streaming past.
    const json wind = Fields(dump, "WindManager", "WindManager");
    EXPECT_GT(wind["currSpawnedArrowIndex"].get<int>(), 0);
}

}  // namespace
