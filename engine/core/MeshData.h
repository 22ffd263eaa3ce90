#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Geometry built at run time: flat arrays a mesh uploads to the GPU. Colours are per vertex (the game's
// low-poly look colours vertices rather than texturing them); triangles index the vertices.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    // Blend shapes: each target holds a position offset per vertex; the renderer adds them scaled by the
    // mesh's blend weights (the sails fill and luff this way).
    struct BlendShape {
        std::string name;
        std::vector<Vector3> deltas;
    };
    std::vector<BlendShape> blendShapes;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace engine
