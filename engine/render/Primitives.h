#pragma once

// Simple shapes built in code: test scenes, markers and stand-ins. Faces are wound clockwise seen from
// outside, like every mesh of the game.

#include "engine/core/MeshData.h"

namespace engine::Primitives {

// A flat-shaded box centred on the origin.
MeshData Cube(Vector3 size = Vector3(1), Color color = Colors::White);
// A flat grid facing up in the XZ plane, centred on the origin, `cellsX` × `cellsZ` squares; uvs 0..1.
MeshData Grid(float width, float depth, int cellsX, int cellsZ, Color color = Colors::White);
// One square facing -Z (towards a camera at the origin looking along +Z when placed ahead of it).
MeshData Quad(float width, float height, Color color = Colors::White);
// A smooth ball of `radius`.
MeshData Sphere(float radius, int segments = 16, Color color = Colors::White);

}  // namespace engine::Primitives
