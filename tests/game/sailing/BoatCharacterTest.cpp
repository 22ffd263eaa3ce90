#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/sailing/BoatPhysics.h"
#include "game/sailing/Heading.h"
#include "game/sailing/PlayerBoat.h"
#include "game/sailing/PointOfSail.h"
#include "game/sailing/SailControl.h"
#include "game/sailing/SailingTest.h"
#include "game/sailing/SailingTrial.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/UISpeedometer.h"

// Each stored sailboat on the open water of the trial scene, sailed by a crew that trims perfectly: it must
// reach the speed its polar promises on every point of sail, and each must feel like itself — the heavy
// cruiser slow to gather way and long to lose it.

namespace {

using sailing_test::SailingTest;

struct PointCase {
    float yaw;
    PointOfSail point;
};

struct BoatCase {
    const char* name;
    std::vector<PointCase> points;  // one heading inside each band, on both tacks for some
};

const std::vector<BoatCase>& Boats() {
    static const std::vector<BoatCase> boats{
        {BoatTemplateNames::DaySailor,
         {{35, PointOfSail::CloseHauled},
          {55, PointOfSail::CloseReach},
          {90, PointOfSail::BeamReach},
          {140, PointOfSail::BroadReach},
          {180, PointOfSail::Run},
          {325, PointOfSail::CloseHauled},
          {270, PointOfSail::BeamReach},
          {220, PointOfSail::BroadReach}}},
        {BoatTemplateNames::Catamaran,
         {{47.5f, PointOfSail::CloseHauled},
          {60, PointOfSail::CloseReach},
          {90, PointOfSail::BeamReach},
          {140, PointOfSail::BroadReach},
          {180, PointOfSail::Run},
          {312.5f, PointOfSail::CloseHauled},
          {270, PointOfSail::BeamReach},
          {220, PointOfSail::BroadReach}}},
        {BoatTemplateNames::CruisingMonohull,
         {{35, PointOfSail::CloseHauled},
          {55, PointOfSail::CloseReach},
          {90, PointOfSail::BeamReach},
          {140, PointOfSail::BroadReach},
          {180, PointOfSail::Run},
          {325, PointOfSail::CloseHauled},
          {270, PointOfSail::BeamReach},
          {220, PointOfSail::BroadReach}}},
    };
    return boats;
}

float GameSpeedToKnots(float speed) {
    return speed * NavBoatControl::MetersPerSecondToKnots / NavBoatControl::SpeedMagicNumber;
}

class BoatCharacterTest : public SailingTest {
protected:
    // The first boat builds the trial scene; later ones are launched onto the same water.
    NavBoatControl& Launch(const char* name, float yaw) {
        NavBoatControl* boat = nullptr;
        if (!trial.water) {
            SailingTrialOptions options;
            options.boat = name;
            options.heading = yaw;
            options.marks = 0;  // open water: nothing to run into
            trial = BuildSailingTrial(options, &hud);
            boat = trial.boat;
        } else {
            boat = &SpawnBoat(name, yaw);
            if (auto* buoyancy = boat->GetComponent<BoatPhysics>()) buoyancy->waterObj = trial.water;
        }
        hud.rudderSlider->SetValue(0);
        Frame();
        return *boat;
    }

    // Sheets to the ideal angle for the heading, as a good crew would.
    void Trim(const NavBoatControl& boat) {
        const float off = heading::OffWind(boat.transform());
        const bool running = boat.currentPointOfSail == PointOfSail::Run;
        hud.boomSlider->SetValue(off * (running ? 0.4f : 0.33f));
    }

    // Frames of 1/50 s, so that every frame takes one physics step.
    void SailTrimmed(NavBoatControl& boat, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / sailing_test::kStep + 0.5f); ++i) {
            Trim(boat);
            Steps(1);
        }
    }

    // Starts afresh at a heading, stopped.
    void Restart(NavBoatControl& boat, float yaw) {
        boat.transform().SetRotation(engine::Quat::Euler(0, yaw, 0));
        boat.rigidbody()->SetVelocity(engine::Vector3(0));
        boat.rigidbody()->SetAngularVelocity(engine::Vector3(0));
        Steps(1);
    }

    // What the speedometer shows, in knots: the hull's speed over the water after the physics step.
    static float ShownKnots(const NavBoatControl& boat) {
        return UISpeedometer::DisplaySpeed(boat.rigidbody()->velocity());
    }

    static float LengthOf(const NavBoatControl& boat) {
        const auto* box = boat.GetComponent<engine::BoxCollider>();
        return box ? box->size().z : 1.0f;
    }

    // Seconds from rest until the hull reaches 90 % of its polar speed on a trimmed beam reach.
    float SecondsToGatherWay(NavBoatControl& boat) {
        Restart(boat, 90);
        const float polar = GameSpeedToKnots(boat.CalculateCurrentMaxSpeed(90));
        float t = 0;
        while (ShownKnots(boat) < 0.9f * polar && t < 60) {
            SailTrimmed(boat, sailing_test::kStep);
            t += sailing_test::kStep;
        }
        return t;
    }

    // Boat lengths run from full speed on a trimmed beam reach, with the sheet let fly, until the speed has
    // fallen to a quarter (the let-fly sail still draws a little, about a tenth of the polar).
    float LengthsCoasted(NavBoatControl& boat) {
        Restart(boat, 90);
        SailTrimmed(boat, 40);
        const float start = ShownKnots(boat);
        hud.boomSlider->SetValue(hud.boomSlider->maxValue());
        const engine::Vector3 from = boat.transform().position();
        float t = 0;
        while (ShownKnots(boat) > 0.25f * start && t < 120) {
            Steps(1);
            t += sailing_test::kStep;
        }
        const engine::Vector3 to = boat.transform().position();
        return std::hypot(to.x - from.x, to.z - from.z) / LengthOf(boat);
    }

    SailingTrial trial;
    SailingHud hud;
};

TEST_F(BoatCharacterTest, EveryBoatReachesItsPolarSpeedOnEveryPointOfSailWhenTrimmedBest) {
    std::string table = "boat              yaw  point        polar kn  steady kn\n";
    for (const BoatCase& boatCase : Boats()) {
        NavBoatControl& boat = Launch(boatCase.name, boatCase.points.front().yaw);
        for (const PointCase& c : boatCase.points) {
            Restart(boat, c.yaw);
            SailTrimmed(boat, 40);  // the cruiser gathers way slowly: give it time
            // Read over the last two seconds: a wave may lift a sample point clear for a moment.
            float lowest = 1e9f;
            for (int i = 0; i < 100; ++i) {
                SailTrimmed(boat, sailing_test::kStep);
                lowest = std::min(lowest, ShownKnots(boat));
            }
            const float off = heading::OffWind(boat.transform());
            const float polar = GameSpeedToKnots(boat.CalculateCurrentMaxSpeed(off));
            char line[96];
            std::snprintf(line, sizeof line, "%-16s %5.1f  %-12s %8.2f  %9.2f\n", boatCase.name,
                          static_cast<double>(c.yaw), ToString(c.point), static_cast<double>(polar),
                          static_cast<double>(lowest));
            table += line;
            EXPECT_EQ(boat.currentPointOfSail, c.point) << boatCase.name << " at " << c.yaw;
            ASSERT_GT(polar, 3) << boatCase.name << " at " << c.yaw;
            // The drive reaches the polar every step; the water takes back less than 1 % before the display
            // reads it.
            EXPECT_NEAR(GameSpeedToKnots(boat.currentSpeed()), polar, polar * 0.002f)
                << boatCase.name << " at " << c.yaw;
            EXPECT_GT(lowest, polar * 0.99f) << boatCase.name << " at " << c.yaw;
            EXPECT_LE(lowest, polar * 1.0001f) << boatCase.name << " at " << c.yaw;
        }
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
    std::printf("%s", table.c_str());
}

TEST_F(BoatCharacterTest, TheHeavyCruiserGathersWaySlowlyAndCarriesItFarWithTheSheetLetFly) {
    struct Feel {
        float gather = 0;   // seconds to 90 % of the beam-reach polar
        float lengths = 0;  // boat lengths coasted with the sheet let fly
    };
    auto measure = [&](const char* name) {
        NavBoatControl& boat = Launch(name, 90);
        Feel feel;
        feel.gather = SecondsToGatherWay(boat);
        feel.lengths = LengthsCoasted(boat);
        std::printf("%-16s gathers way in %4.1f s, coasts %4.1f lengths\n", name,
                    static_cast<double>(feel.gather), static_cast<double>(feel.lengths));
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
        return feel;
    };
    const Feel dinghy = measure(BoatTemplateNames::DaySailor);
    const Feel catamaran = measure(BoatTemplateNames::Catamaran);
    const Feel cruiser = measure(BoatTemplateNames::CruisingMonohull);
    // A light boat jumps to speed and stops soon after; the 2.2 t cruiser takes its time both ways.
    EXPECT_LT(dinghy.gather, 3.0f);
    EXPECT_LT(catamaran.gather, 4.0f);
    EXPECT_GT(cruiser.gather, 2.5f * dinghy.gather);
    EXPECT_GT(cruiser.lengths, 1.5f * dinghy.lengths);
    EXPECT_GT(cruiser.lengths, 7.5f);
    EXPECT_LT(dinghy.lengths, 8.0f);
}

TEST_F(BoatCharacterTest, EachBoatsSailStopsDrawingWhereItsPolarsNoGoZoneBegins) {
    for (const BoatCase& boatCase : Boats()) {
        NavBoatControl& boat = Launch(boatCase.name, 90);
        const auto* sail = boat.GetComponent<SailControl>();
        ASSERT_NE(sail, nullptr);
        // The first heading off the wind that is not in irons, to a tenth of a degree.
        float firstSailing = 0;
        for (int tenth = 0; tenth <= 900; ++tenth) {
            Tack tack;
            PointOfSail point;
            boat.boatPolars->IdentifyPointOfSail(static_cast<float>(tenth) / 10.0f, tack, point);
            if (point != PointOfSail::InIrons) {
                firstSailing = static_cast<float>(tenth) / 10.0f;
                break;
            }
        }
        // The band starts just past the polar's last zero (29.49 / 44.5): within a degree of each other.
        EXPECT_NEAR(sail->inIronsAngle, firstSailing, 1.0f) << boatCase.name;
        // Just inside the no-go zone the sail draws nothing and luffs; just outside it drives the boat.
        for (float off : {sail->inIronsAngle - 3, sail->inIronsAngle + 3}) {
            Restart(boat, off);
            SailTrimmed(boat, 3);
            const bool inIrons = off < sail->inIronsAngle;
            EXPECT_EQ(sail->sailEffectiveness() == 0, inIrons) << boatCase.name << " at " << off;
            EXPECT_EQ(boat.currentSpeed() < 0.5f, inIrons) << boatCase.name << " at " << off;
        }
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
}

TEST_F(BoatCharacterTest, WhileTheBoomSwingsAcrossInAJibeTheKeysMoveNeitherSheetNorHelm) {
    NavBoatControl& boat = Launch(BoatTemplateNames::DaySailor, 176);
    const auto* sail = boat.GetComponent<SailControl>();
    SailTrimmed(boat, 3);
    hud.boomSlider->SetValue(60);
    hud.rudderSlider->SetValue(10);
    boat.transform().SetRotation(engine::Quat::Euler(0, 184, 0));  // bore away through the run
    Steps(1);
    ASSERT_TRUE(sail->isJibing);
    input.SetAxis("Vertical", 1);    // sheet out
    input.SetAxis("Horizontal", 1);  // helm over
    int lockedSteps = 0;
    while (sail->isJibing && lockedSteps < 100) {
        EXPECT_FLOAT_EQ(hud.boomSlider->value(), 60) << "step " << lockedSteps;
        EXPECT_FLOAT_EQ(hud.rudderSlider->value(), 10) << "step " << lockedSteps;
        Steps(1);
        ++lockedSteps;
    }
    EXPECT_GT(lockedSteps, 10);  // half a second of swing
    EXPECT_LT(lockedSteps, 100);
    Steps(10);  // the boom is across: the keys work again
    EXPECT_GT(hud.boomSlider->value(), 60);
    EXPECT_NE(hud.rudderSlider->value(), 10);
    input.SetAxis("Vertical", 0);
    input.SetAxis("Horizontal", 0);
}

TEST_F(BoatCharacterTest, AStartExactlyOnABandEdgeStillSails) {
    for (float yaw : {250.0f, 320.0f, 110.0f, 40.0f, 190.0f}) {
        NavBoatControl& boat = Launch(BoatTemplateNames::DaySailor, yaw);
        SailTrimmed(boat, 6);
        EXPECT_NE(boat.currentPointOfSail, PointOfSail::InIrons) << yaw;
        EXPECT_GT(GameSpeedToKnots(boat.currentSpeed()), 3) << yaw;
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Yaw(boat), yaw), 0, 1.0f) << yaw;
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
}

}  // namespace
