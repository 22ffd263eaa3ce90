#pragma once

// The twin-engine powerboat of the powerboat lessons: a 7 m centre-console boat with two outboards.
//
//   hull         hull, console with windscreen and seats, bow cushions, rails
//   engineLeft   the port outboard, pivot on its steering axis at the transom: yaw it to steer its thrust;
//   engineRight  the starboard one. The propeller sits 0.6 m below the waterline, 0.45 m aft of the pivot
//   wheel        the helm on the console, pivot at the hub; spin it about its own Z axis

#include "game/art/ModelParts.h"
#include "game/art/PartNames.h"

namespace art {

struct PowerboatModel {
    ModelParts model;
    float length = 0;
    float beam = 0;
};

PowerboatModel BuildPowerboat();

}  // namespace art
