#pragma once

// Buoys and marks. Each is a "body" (origin on the waterline at its middle; about a third of it floats
// below) and, when asked for, a "lantern" hung from the body at its light: an emissive part the game lights
// at night and may blink.

#include "game/art/ModelParts.h"
#include "game/art/PartNames.h"

namespace art {

// Lateral marks as sailed in these waters: port hand a red can, starboard hand a green cone.
enum class LateralSide { Port, Starboard };
// Cardinal marks: yellow and black bands with two black cones on top.
enum class CardinalQuadrant { North, East, South, West };

ModelParts BuildLateralMark(LateralSide side, bool withLantern = false);
ModelParts BuildCardinalMark(CardinalQuadrant quadrant, bool withLantern = false);
// A special mark: yellow, with a yellow cross on top.
ModelParts BuildSpecialMark(bool withLantern = false);
// An inflatable race mark: a tall soft cylinder with a weighted skirt.
ModelParts BuildRaceMark(Color color, bool withLantern = false);
// A white mooring buoy with a blue band and a pick-up ring.
ModelParts BuildMooringBuoy(bool withLantern = false);

// A flat arrow for the wind field, lying in the XZ plane: 1 m long, pointing +Z, centred on the origin, so
// the game scales and turns it to the wind.
MeshData BuildWindArrow();

}  // namespace art
