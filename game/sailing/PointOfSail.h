#pragma once

#include <cstdint>
#include <string>

// Where the boat points relative to the true wind, which always blows from +Z. Values are stored and
// compared as these integers.
enum class PointOfSail : int32_t {
    InIrons = 0,
    CloseHauled = 1,
    CloseReach = 2,
    BeamReach = 3,
    BroadReach = 4,
    Run = 5
};

// Which side the wind comes over: port for headings 0..180, starboard for 180..360.
enum class Tack : int32_t { None = 0, Port = 1, Starboard = 2 };

// The enumerator names, as the points-of-sail texts build them ("CloseHauled", "Port").
const char* ToString(PointOfSail pointOfSail);
const char* ToString(Tack tack);

// A named angle, as the points-of-sail lesson's term file gives them.
struct pointOfSail {
    std::string sailTitle;
    float angle = 0;
    pointOfSail(std::string sailTitleToSet, float angleToSet)
        : sailTitle(std::move(sailTitleToSet)), angle(angleToSet) {}
};
