/*
 * Checks the sailboats' heading bands and speed tables as plain data, with no scene. Classify
 * turns a heading into a point of sail and a tack; PolarValues gives points of angle and knots,
 * which PolarSpeedAt interpolates into game speed. Each test builds its own polars, so nothing
 * carries over between them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/sailing/BoatPolars.h"

namespace {

// The cruiser has no columns, as it is compared with the day sailor's result.
struct HeadingCase {
    float yaw;
    PointOfSail daySailor;
    Tack daySailorTack;
    PointOfSail catamaran;
    Tack catamaranTack;
};

// Band edges belong to neither neighbour: 110, 170, 190 and 250 read as in irons with no tack,
// though they lie far from the wind.
TEST(BoatPolarsTest, BandsReadExactlyAsTheirEdgesSay) {
    using P = PointOfSail;
    using T = Tack;
    const HeadingCase cases[] = {
        {0, P::InIrons, T::None, P::InIrons, T::None},
        {10, P::InIrons, T::None, P::InIrons, T::None},
        {350, P::InIrons, T::None, P::InIrons, T::None},
        {35, P::CloseHauled, T::Port, P::InIrons, T::None},
        {47, P::CloseReach, T::Port, P::CloseHauled, T::Port},
        {40, P::InIrons, T::None, P::InIrons, T::None},  // no band holds exactly 40
        {70, P::BeamReach, T::Port, P::BeamReach, T::Port},
        {110, P::InIrons, T::None, P::InIrons, T::None},
        {170, P::InIrons, T::None, P::InIrons, T::None},
        {180, P::Run, T::None, P::Run, T::None},
        {190, P::InIrons, T::None, P::InIrons, T::None},
        {200, P::BroadReach, T::Starboard, P::BroadReach, T::Starboard},
        {250, P::InIrons, T::None, P::InIrons, T::None},
        {290, P::BeamReach, T::Starboard, P::BeamReach, T::Starboard},
        {312, P::CloseReach, T::Starboard, P::CloseHauled, T::Starboard},
        {320, P::InIrons, T::None, P::InIrons, T::None},
        {325, P::CloseHauled, T::Starboard, P::InIrons, T::None},
    };
    DaySailorPolars daySailor;
    CatamaranPolars catamaran;
    CruisingMonohullPolars cruiser;
    for (const auto& c : cases) {
        auto d = daySailor.Classify(c.yaw);
        auto k = catamaran.Classify(c.yaw);
        auto m = cruiser.Classify(c.yaw);
        EXPECT_EQ(d.pointOfSail, c.daySailor) << c.yaw;
        EXPECT_EQ(d.tack, c.daySailorTack) << c.yaw;
        EXPECT_EQ(k.pointOfSail, c.catamaran) << c.yaw;
        EXPECT_EQ(k.tack, c.catamaranTack) << c.yaw;
        EXPECT_EQ(m.pointOfSail, d.pointOfSail) << c.yaw;  // the cruiser shares the dinghy's bands
    }
}

TEST(BoatPolarsTest, LookupInterpolatesAndTakesTheLowerSegmentOnAPoint) {
    DaySailorPolars daySailor;
    CruisingMonohullPolars cruiser;
    auto day = daySailor.PolarValues();
    auto cruise = cruiser.PolarValues();
    // The day sailor leaps from 0 to 4.5 knots between 29.49 and 29.5 degrees, so a lookup that
    // took the wrong segment would show at once.
    struct {
        const std::vector<engine::Vector2>* polar;
        float angle;
        float knots;
    } cases[] = {
        {&day, 29.49f, 0}, {&day, 29.5f, 4.5f},  {&day, 95, 6.825f},   {&day, 180, 3.85f},
        {&day, 10, 0},     {&cruise, 10, 1.65f}, {&cruise, 92, 7.57f}, {&cruise, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(PolarSpeedAt(*c.polar, c.angle), KnotsToGameSpeed(c.knots), 1e-4f) << c.angle;
    }
    // One metre per second is 1.94384 knots and counts as 2.9 in game speed.
    EXPECT_NEAR(KnotsToGameSpeed(1.94384f), 2.9f, 1e-5f);
}

TEST(BoatPolarsTest, TablesHaveTheirPointCountsAndRise) {
    EXPECT_EQ(DaySailorPolars().PolarValues().size(), 15u);
    EXPECT_EQ(CatamaranPolars().PolarValues().size(), 21u);
    EXPECT_EQ(CruisingMonohullPolars().PolarValues().size(), 33u);
    for (auto values : {DaySailorPolars().PolarValues(), CatamaranPolars().PolarValues(),
                        CruisingMonohullPolars().PolarValues()}) {
        // Two points at the same angle would leave a segment of zero width to interpolate over.
        for (size_t i = 1; i < values.size(); ++i) EXPECT_LT(values[i - 1].x, values[i].x);
        EXPECT_EQ(values.back().x, 180.0f);
    }
}

}  // namespace
