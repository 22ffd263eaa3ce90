#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/sailing/PointOfSail.h"

// The speed a boat makes at each angle off the true wind (knots, for one fixed wind), and the bands that name
// its point of sail for a heading. One concrete polar sits on each sailboat.
class BoatPolars : public engine::Behaviour {
public:
    // (angle off the wind in degrees 0..180, speed in knots), in rising angle; a new copy each time.
    virtual std::vector<engine::Vector2> PolarValues() const = 0;
    // Classifies a heading (yaw 0..360) and returns the point of sail's name in the current language.
    virtual std::string IdentifyPointOfSail(float angleToWind, Tack& tack, PointOfSail& pointOfSail) const;

    struct Classification {
        PointOfSail pointOfSail;
        Tack tack;
    };
    // The band test alone, without the name.
    virtual Classification Classify(float yaw) const = 0;
};

// The dinghy: no way at all closer than 29.5° to the wind, fastest on a beam reach.
class DaySailorPolars : public BoatPolars {
public:
    std::vector<engine::Vector2> PolarValues() const override;
    Classification Classify(float yaw) const override;
};

// Fast off the wind, but cannot point higher than 45°.
class CatamaranPolars : public BoatPolars {
public:
    std::vector<engine::Vector2> PolarValues() const override;
    Classification Classify(float yaw) const override;
};

// Gathers speed gradually from head to wind; steady on every reach.
class CruisingMonohullPolars : public BoatPolars {
public:
    std::vector<engine::Vector2> PolarValues() const override;
    Classification Classify(float yaw) const override;
};

// Knots to game speed (scene units per second): knots × SpeedMagicNumber / MetersPerSecondToKnots.
inline constexpr float kMetersPerSecondToKnots = 1.94384f;
inline constexpr float kSpeedMagicNumber = 2.9f;
float KnotsToGameSpeed(float knots);

// The polar lookup: the speed for an unsigned angle off the wind (0..180) by linear interpolation; the first
// segment that holds the angle wins, and an angle below the table gives 0. In game speed units.
float PolarSpeedAt(const std::vector<engine::Vector2>& polar, float currentAngle);

// The display name for a classification: "gRun" or "gInIrons" alone, else point and tack joined by a space.
std::string PointOfSailName(PointOfSail pointOfSail, Tack tack);
