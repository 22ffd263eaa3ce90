/*
 * Pins how telltales read the sail, first on bare numbers and then on whole boats. A table fixes
 * which flow follows from the trim reading, the sheet's offset from its best angle and the
 * head-to-wind flag. After that each sailboat template is spawned on a beam reach and its sheet is
 * moved through the HUD's boom slider, so slider, sail and telltales are tried together.
 */
#include <gtest/gtest.h>

#include "SailingTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/sailing/BoatTemplates.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/SailControl.h"
#include "game/sailing/Telltales.h"

namespace telltales_test {

using Flow = Telltales::Flow;

// Head to wind overrides the other two inputs: even a perfect reading of 1.0 flutters. Otherwise
// 0.91 streams but 0.9 does not, and from there down the sign decides: a sheet eased past the best
// angle flutters, one hauled inside it stalls.
TEST(TelltalesFlowTest, FollowsTheTrimReadingAndTheSideOfTheBestSetting) {
    const struct {
        float reading;
        float sheetMinusOptimal;
        bool headToWind;
        Flow flow;
    } cases[] = {
        {1.0f, 0, false, Flow::Streaming},   {0.91f, 5, false, Flow::Streaming},
        {0.9f, 5, false, Flow::Fluttering},  {0.9f, -5, false, Flow::Stalled},
        {0.3f, 40, false, Flow::Fluttering}, {0.3f, -20, false, Flow::Stalled},
        {1.0f, 0, true, Flow::Fluttering},   {0.0f, -10, true, Flow::Fluttering},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Telltales::FlowFor(c.reading, c.sheetMinusOptimal, c.headToWind), c.flow)
            << c.reading << " " << c.sheetMinusOptimal << " " << c.headToWind;
    }
}

class TelltalesTest : public sailing_test::SailingTest {};

// Every sailboat carries its ribbons and vane, and they answer the mainsheet on a beam reach.
TEST_F(TelltalesTest, EverySailboatsRibbonsAnswerTheSheet) {
    for (std::string_view name : BoatTemplateNames::Sailboats) {
        Hud hud = MakeHud();
        NavBoatControl& boat = SpawnBoat(std::string(name).c_str(), 90);
        Frames(2);
        Telltales* telltales = boat.GetComponent<Telltales>();
        ASSERT_NE(telltales, nullptr) << name;
        EXPECT_EQ(telltales->ribbonCount(), 16) << name << ": four a side on the mainsail and on the jib";
        ASSERT_NE(telltales->vane(), nullptr) << name;
        // Taken from the boat's own sail control, so the three settings below fit whichever
        // template is being tried.
        const float best = boat.GetComponent<SailControl>()->optimalAngle;
        const struct {
            float sheet;
            Flow flow;
        } settings[] = {{best, Flow::Streaming}, {best + 30, Flow::Fluttering}, {0, Flow::Stalled}};
        for (const auto& s : settings) {
            hud.boom->SetValue(s.sheet);
            Frames(3);
            EXPECT_EQ(telltales->flow(), s.flow) << name << " with the sheet at " << s.sheet;
        }
        // The vane points the way the wind blows, whatever the boat's heading.
        EXPECT_NEAR(telltales->vane()->forward().z, -1, 1e-3) << name;
        // The next pass makes its own HUD and boat, so this pair is destroyed and a frame run
        // before the next template spawns.
        engine::Destroy(boat.gameObject());
        engine::Destroy(hud.ui->gameObject());
        Frame();
    }
}

}  // namespace telltales_test
