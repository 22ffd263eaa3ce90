#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/TrailRenderer.h"
#include "game/sailing/BoatWakeControl.h"
#include "game/sailing/Heading.h"
#include "game/sailing/SailControl.h"
#include "game/sailing/SailingTest.h"

// The stored sailboats sailed by a scripted helmsman: they should do what a sailor expects.

namespace {

using sailing_test::SailingTest;

class SailingFeelTest : public SailingTest {
protected:
    SailingFeelTest() { hud = MakeHud(); }

    NavBoatControl& Launch(const char* name, float yaw) {
        NavBoatControl& boat = SpawnBoat(name, yaw);
        sail = boat.GetComponent<SailControl>();
        Frame();
        return boat;
    }

    // Sheets the sail to the ideal angle for the boat's heading, as a good crew would.
    void Trim(const NavBoatControl& boat) {
        const float off = heading::OffWind(boat.transform());
        const bool running = boat.currentPointOfSail == PointOfSail::Run;
        hud.boom->SetValue(off * (running ? 0.4f : 0.33f));
    }

    // Sails for a while with the sheet trimmed, the rudder where it is.
    void SailTrimmed(NavBoatControl& boat, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / sailing_test::kStep); ++i) {
            Trim(boat);
            Steps(1);
        }
    }

    // Holds the rudder at `rudder` until the heading reaches `yaw` (within a couple of degrees), then
    // centres it. Returns the seconds it took, or a negative number when the boat never got there.
    float SteerTo(NavBoatControl& boat, float rudder, float yaw, float limit = 20) {
        boat.RudderSliderValueWasChangedTrue();
        hud.rudder->SetValue(rudder);
        float t = 0;
        while (std::abs(engine::Mathf::DeltaAngle(Yaw(boat), yaw)) > 3 && t < limit) {
            Trim(boat);
            Steps(1);
            t += sailing_test::kStep;
        }
        hud.rudder->SetValue(0);
        return t < limit ? t : -1;
    }

    float SteadySpeed(const char* name, float yaw, float seconds = 12) {
        NavBoatControl& boat = Launch(name, yaw);
        SailTrimmed(boat, seconds);
        const float speed = boat.currentSpeed();
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
        return speed;
    }

    Hud hud;
    SailControl* sail = nullptr;
};

TEST_F(SailingFeelTest, TheDaySailorMakesNoWayHeadToWindAndGathersSpeedAsItBearsAway) {
    NavBoatControl& boat = Launch(BoatTemplateNames::DaySailor, 0);
    SailTrimmed(boat, 2);
    EXPECT_EQ(boat.currentPointOfSail, PointOfSail::InIrons);
    EXPECT_LT(boat.currentSpeed(), 0.01f);
    ASSERT_GT(SteerTo(boat, 25, 90), 0);
    // The light dinghy is up to speed within a couple of seconds: read it every quarter second.
    float previous = boat.currentSpeed();
    int rises = 0;
    for (int quarter = 0; quarter < 24; ++quarter) {
        SailTrimmed(boat, 0.25f);
        rises += boat.currentSpeed() > previous + 0.01f ? 1 : 0;
        previous = boat.currentSpeed();
    }
    EXPECT_GE(rises, 2);
    const float polar = boat.CalculateCurrentMaxSpeed(heading::OffWind(boat.transform()));
    EXPECT_GT(boat.currentSpeed(), 0.85f * polar);  // the hull's drag keeps it a little under the polar
    EXPECT_LE(boat.currentSpeed(), polar);
}

TEST_F(SailingFeelTest, TheDaySailorIsFastestOnABeamReach) {
    const float beam = SteadySpeed(BoatTemplateNames::DaySailor, 90);
    for (float yaw : {35.0f, 45.0f, 60.0f, 120.0f, 150.0f, 180.0f, 225.0f, 315.0f}) {
        EXPECT_LT(SteadySpeed(BoatTemplateNames::DaySailor, yaw), beam) << yaw;
    }
    EXPECT_NEAR(SteadySpeed(BoatTemplateNames::DaySailor, 270), beam, beam * 0.01f);
}

TEST_F(SailingFeelTest, EachBoatCoastsToAStopHeadToWind) {
    struct Case {
        const char* name;
        float seconds;  // to lose 85 % of its way: the heavy keel boat carries it much longer
    } cases[] = {{BoatTemplateNames::DaySailor, 8},
                 {BoatTemplateNames::Catamaran, 8},
                 {BoatTemplateNames::CruisingMonohull, 25}};
    for (const Case& c : cases) {
        const char* name = c.name;
        NavBoatControl& boat = Launch(name, 90);
        SailTrimmed(boat, 12);
        const float sailing = boat.currentSpeed();
        ASSERT_GT(sailing, 5) << name;
        boat.transform().SetRotation(engine::Quat::Euler(0, 0, 0));  // rounded up head to wind
        SailTrimmed(boat, 8);
        if (c.seconds > 8) {
            EXPECT_GT(boat.currentSpeed(), sailing * 0.3f) << name << " still carries way";
        }
        SailTrimmed(boat, c.seconds - 8);
        EXPECT_LT(boat.currentSpeed(), sailing * 0.15f) << name;
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
}

TEST_F(SailingFeelTest, EachBoatTacksThroughTheWindInAFewSecondsAndTheTackIsCounted) {
    struct Case {
        const char* name;
        float from, to;  // close-hauled on port, then on starboard
    } cases[] = {{BoatTemplateNames::DaySailor, 45, 315},
                 {BoatTemplateNames::Catamaran, 60, 300},
                 {BoatTemplateNames::CruisingMonohull, 45, 315}};
    for (const Case& c : cases) {
        NavBoatControl& boat = Launch(c.name, c.from);
        SailTrimmed(boat, 8);
        ASSERT_EQ(boat.tackCount(), 0) << c.name;
        const float seconds = SteerTo(boat, -35, c.to);  // wheel steering: negative turns to port
        EXPECT_GT(seconds, 1.5f) << c.name;
        EXPECT_LT(seconds, 6.0f) << c.name;
        SailTrimmed(boat, 1);
        EXPECT_EQ(boat.tackCount(), 1) << c.name;
        EXPECT_EQ(boat.currentTack, Tack::Starboard) << c.name;
        SailTrimmed(boat, 8);
        EXPECT_GT(boat.currentSpeed(), 4) << c.name << " sails on after the tack";
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
}

TEST_F(SailingFeelTest, AJibeSwingsTheBoomAcrossAndIsCounted) {
    NavBoatControl& boat = Launch(BoatTemplateNames::DaySailor, 150);
    SailTrimmed(boat, 6);
    const float boomBefore = heading::SignedLocalYaw(*sail->mastPivot);
    ASSERT_LT(boomBefore, -40);  // out to starboard on port tack
    bool swung = false;
    boat.RudderSliderValueWasChangedTrue();
    hud.rudder->SetValue(20);  // bear away to starboard, through the run
    for (int i = 0; i < 300 && Yaw(boat) < 210; ++i) {
        Trim(boat);
        Steps(1);
        swung = swung || sail->isJibing;
    }
    hud.rudder->SetValue(0);
    SailTrimmed(boat, 2);
    EXPECT_TRUE(swung);
    EXPECT_EQ(boat.jibeCount(), 1);
    EXPECT_EQ(boat.tackCount(), 0);
    EXPECT_GT(heading::SignedLocalYaw(*sail->mastPivot), 40);  // now out to port
}

TEST_F(SailingFeelTest, ABadlyTrimmedSailSlowsTheBoat) {
    NavBoatControl& boat = Launch(BoatTemplateNames::DaySailor, 90);
    SailTrimmed(boat, 10);
    const float trimmed = boat.currentSpeed();
    hud.boom->SetValue(0);  // sheeted hard in on a beam reach
    SailFor(10);
    EXPECT_LT(boat.currentSpeed(), trimmed * 0.5f);
    hud.boom->SetValue(60);  // eased twice too far
    SailFor(10);
    EXPECT_LT(boat.currentSpeed(), trimmed * 0.5f);
    EXPECT_LT(sail->sailEffectiveness(), 0.3f);
}

TEST_F(SailingFeelTest, TheBoatHeelsMostCloseHauledAndLeastOnARun) {
    auto heelAt = [&](float yaw) {
        NavBoatControl& boat = Launch(BoatTemplateNames::DaySailor, yaw);
        SailTrimmed(boat, 5);
        const float heel = sail->heel();
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
        return heel;
    };
    const float closeHauled = heelAt(45), beam = heelAt(90), broad = heelAt(135), run = heelAt(178);
    EXPECT_LT(closeHauled, 0);  // port tack: heeled to starboard
    EXPECT_GT(std::abs(closeHauled), std::abs(beam));
    EXPECT_GT(std::abs(beam), std::abs(broad));
    EXPECT_GT(std::abs(broad), std::abs(run));
    EXPECT_GT(heelAt(315), 0);  // starboard tack: heeled to port
    EXPECT_EQ(heelAt(10), 0);   // in irons: upright
}

TEST_F(SailingFeelTest, TheWakeGrowsWithSpeed) {
    NavBoatControl& boat = Launch(BoatTemplateNames::DaySailor, 90);
    engine::TrailRenderer* trail = boat.wakeTrails.front().get();
    ASSERT_NE(trail, nullptr);
    std::vector<float> widths, spacings;
    for (int i = 0; i < 8; ++i) {
        SailTrimmed(boat, 0.5f);
        if (trail->emitting) {
            widths.push_back(trail->WidthAt(0));
            spacings.push_back(trail->minVertexDistance);
        }
    }
    ASSERT_GE(widths.size(), 4u);
    for (size_t i = 1; i < widths.size(); ++i) {
        EXPECT_GE(widths[i], widths[i - 1]);
        EXPECT_GE(spacings[i], spacings[i - 1]);
    }
    EXPECT_GT(widths.back(), widths.front() * 1.5f);
    SailTrimmed(boat, 3);
    EXPECT_GT(trail->positionCount(), 5);
}

}  // namespace
