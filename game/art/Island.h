#pragma once

// Islands made from a seed and a radius: a wet-sand skirt under the water, a beach ring, grass rising to a
// hill, rocky stretches of coast, boulders in the shallows and a few trees. The same seed and radius always
// give the same island.

#include <cstdint>
#include <vector>

#include "game/art/MeshBuilder.h"

namespace art {

struct IslandModel {
    MeshData mesh;                   // origin at the island's middle on the waterline
    std::vector<Vector2> shoreline;  // (x, z) where the land meets the water, in order around: for colliders
    float radius = 0;                // as asked for; the coast wanders about 15 % either side of it
    float peakHeight = 0;
    std::vector<Vector3> trees;  // foot of every tree
    std::vector<Vector3> rocks;  // middle of every boulder
};

// `radius` is clamped to 3..400 m; a radius that is not a number counts as 3.
IslandModel BuildIsland(uint32_t seed, float radius);

}  // namespace art
