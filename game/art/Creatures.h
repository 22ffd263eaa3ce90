#pragma once

// The living things of the harbour.

#include <string_view>

#include "game/art/ModelParts.h"
#include "game/art/PartNames.h"

namespace art {

namespace parts {
inline constexpr std::string_view WavingArm = "wavingArm";
}  // namespace parts

// A person in the water in an orange life jacket, floating upright with the head and shoulders out and the
// arms spread on the surface. Parts: "body" (origin on the waterline at the chest), "head" (pivot at the
// neck: nod or turn it), "wavingArm" (pivot at the right shoulder, raised: swing it about Z to wave).
ModelParts BuildPersonInWater();

// A sailor sitting on a boat's side deck in a red life jacket and a white cap, facing +Z, origin where they
// sit; hand at the tiller. One part, "body".
ModelParts BuildSailor();

// A bottlenose dolphin, about 2.5 m, facing +Z with its origin in the middle of the body. "body" carries
// the dorsal and pectoral fins; "tail" (pivot where the tail stock meets the flukes' root, on the body's
// axis) beats up and down when pitched about X.
ModelParts BuildDolphin();

}  // namespace art
