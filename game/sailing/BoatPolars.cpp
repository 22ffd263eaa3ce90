/*
 * Holds the speed tables of three boats and names the point of sail for a heading. PolarSpeedAt
 * interpolates a table in knots and converts the result to game speed, while each Classify passes
 * its boat's band edges to one shared test. Tables take an unsigned angle off the wind, but the
 * bands take a full yaw, so the two inputs are not interchangeable.
 */
#include "game/sailing/BoatPolars.h"

using engine::Vector2;

// The day sailor's best 6.85 knots becomes 6.85 * 2.9 / 1.94384, about 10.22.
float KnotsToGameSpeed(float knots) {
    return knots * kSpeedMagicNumber / kMetersPerSecondToKnots;
}

// Day sailor at 40: between (35, 6) and (45, 6.2) it gets 6.1 knots, about 9.1 in game speed.
// Angles above the table, and tables with fewer than two rows, also give 0.
float PolarSpeedAt(const std::vector<Vector2>& polar, float currentAngle) {
    for (size_t i = 1; i < polar.size(); ++i) {
        const Vector2 a = polar[i - 1], b = polar[i];
        if (currentAngle >= a.x && currentAngle <= b.x) {
            float knots = a.y + (b.y - a.y) * (currentAngle - a.x) / (b.x - a.x);
            return KnotsToGameSpeed(knots);
        }
    }
    return 0.0f;
}

namespace {

// The bands, tested in order; the operators are exact, so a heading on an edge that no band includes
// (320° for the day sailor) reads as in irons.
struct Bands {
    float closeHauledStarboardLow, closeHauledStarboardHigh;  // open interval
    float closeReachStarboardLow;                             // open, up to closeHauledStarboardLow (open)
    float closeReachPortLow;                                  // open, up to 70 (open)
    float closeHauledPortLow, closeHauledPortHigh;            // open interval
};

// The bands are fixed to yaw, so they fit a wind from yaw 0: at 270 it comes over the starboard
// side. Negative yaws match no band and read as in irons. A yaw of 48 is close-hauled for the
// catamaran but a close reach for the monohulls.
BoatPolars::Classification ClassifyWith(const Bands& b, float a) {
    using P = PointOfSail;
    using T = Tack;
    if (a > b.closeHauledStarboardLow && a < b.closeHauledStarboardHigh)
        return {P::CloseHauled, T::Starboard};
    if (a > 290 && a < b.closeReachStarboardLow) return {P::CloseReach, T::Starboard};
    if (a > 250 && a <= 290) return {P::BeamReach, T::Starboard};
    if (a > 190 && a < 250) return {P::BroadReach, T::Starboard};
    if (a > 170 && a < 190) return {P::Run, T::None};
    if (a > 110 && a < 170) return {P::BroadReach, T::Port};
    if (a >= 70 && a < 110) return {P::BeamReach, T::Port};
    if (a > b.closeReachPortLow && a < 70) return {P::CloseReach, T::Port};
    if (a > b.closeHauledPortLow && a < b.closeHauledPortHigh) return {P::CloseHauled, T::Port};
    return {P::InIrons, T::None};
}

constexpr Bands kMonohullBands{320, 330, 320, 40, 30, 40};
constexpr Bands kCatamaranBands{310, 315, 310, 50, 45, 50};

std::vector<Vector2> Table(std::initializer_list<Vector2> points) {
    return std::vector<Vector2>(points);
}

}  // namespace

// The first two rows make a near-vertical step: 29 gives 0 and 29.5 already gives 4.5 knots.
std::vector<Vector2> DaySailorPolars::PolarValues() const {
    return Table({{29.49f, 0},
                  {29.5f, 4.5f},
                  {32, 5.5f},
                  {35, 6},
                  {45, 6.2f},
                  {60, 6.45f},
                  {80, 6.8f},
                  {90, 6.85f},
                  {100, 6.8f},
                  {110, 6.4f},
                  {120, 6},
                  {135, 5.6f},
                  {150, 5},
                  {165, 4.4f},
                  {180, 3.85f}});
}
BoatPolars::Classification DaySailorPolars::Classify(float yaw) const {
    return ClassifyWith(kMonohullBands, yaw);
}

// Speed ramps up over half a degree, so 44.75 gives 3.5 knots. One long segment covers 135 to 180:
// 157.5 gives 6.6.
std::vector<Vector2> CatamaranPolars::PolarValues() const {
    return Table({{44.5f, 0},   {45, 7},      {50, 7.5f},  {55, 8.7f},   {60, 9.1f},   {65, 10},
                  {70, 10.5f},  {75, 11},     {80, 11.5f}, {85, 11.9f},  {90, 12.1f},  {95, 11.9f},
                  {100, 11.6f}, {105, 11.2f}, {110, 11},   {115, 10.5f}, {120, 10.2f}, {125, 9.7f},
                  {130, 9},     {135, 8.2f},  {180, 5}});
}
BoatPolars::Classification CatamaranPolars::Classify(float yaw) const {
    return ClassifyWith(kCatamaranBands, yaw);
}

// Starts at 0, so there is some speed even inside the in-irons band: 10 degrees gives 1.65 knots.
std::vector<Vector2> CruisingMonohullPolars::PolarValues() const {
    return Table({{0, 0},      {20, 3.3f},  {25, 4.2f},  {30, 4.8f},   {35, 5.5f},   {40, 6},
                  {45, 6.5f},  {50, 6.85f}, {55, 7},     {60, 7.15f},  {65, 7.26f},  {70, 7.35f},
                  {75, 7.4f},  {80, 7.45f}, {85, 7.5f},  {90, 7.55f},  {95, 7.6f},   {100, 7.55f},
                  {105, 7.5f}, {110, 7.4f}, {115, 7.3f}, {120, 7.2f},  {125, 7},     {130, 6.8f},
                  {135, 6.5f}, {140, 6.4f}, {145, 6},    {150, 5.75f}, {155, 5.55f}, {160, 5.4f},
                  {165, 5.3f}, {170, 5.2f}, {180, 5}});
}
// Shares the day sailor's bands; a change to them affects both boats.
BoatPolars::Classification CruisingMonohullPolars::Classify(float yaw) const {
    return ClassifyWith(kMonohullBands, yaw);
}
