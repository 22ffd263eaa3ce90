#pragma once

// The sea's mesh for the water material: square rings round a centre, each ring's cells twice the size of
// the ring inside it, so the water is finely cut where the camera looks down on it and coarsely out to the
// horizon. The rings meet without cracks: where a ring borders a finer one, its cells take the finer ring's
// middle vertex into their triangles.

#include <vector>

#include "engine/core/MeshData.h"

namespace art {

using engine::MeshData;
using engine::Vector2;
using engine::Vector3;

struct SeaGridShape {
    Vector2 centre{0, 0};     // world (x, z) of the finest cells' middle; the camera's ground point
    float finestCell = 1.0f;  // metres
    int cellsAcross = 32;     // cells along a side of the finest square and along each ring (even)
    int rings = 6;            // rings round the finest square; each doubles the cell and the reach
};

// Half the width of the whole grid: how far it reaches from its centre.
float SeaGridReach(const SeaGridShape& shape);

// Painted depth for the water's tint at world (x, z): 0 shallow near the island circles (x, z, radius),
// 1 deep away from them.
float PaintedDepth(Vector2 at, const std::vector<Vector3>& shallows);

// The grid in world coordinates (place its object at the origin), facing up, with the painted depth in the
// vertex colours' alpha.
MeshData BuildSeaGrid(const SeaGridShape& shape, const std::vector<Vector3>& shallows);

}  // namespace art
