#pragma once

#include <string>

#include "game/sailing/PointOfSail.h"

// The trim lesson names a point of sail and tack by the enumerators' names, "{point} {tack}"
// ("CloseHauled Port"), and the run by "Run" alone: the boat's own position and each lesson heading are
// compared by these names.
namespace TrimPositions {

std::string PositionName(PointOfSail pointOfSail, Tack tack);
// The name of one of the lesson's nine headings; empty for any other heading.
std::string PositionNameOfHeading(float heading);

}  // namespace TrimPositions
