#pragma once

// Triangles on the GPU: one vertex layout serves meshes, lines, trails and particles.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GL.h"

namespace engine {

struct GpuVertex {
    Vector3 position;
    Vector3 normal;
    Color color;
    Vector2 uv;
};

class GpuGeometry {
public:
    GpuGeometry();
    // Replaces the contents. `everyFrame` hints the driver that it changes often.
    void Upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices,
                bool everyFrame);
    // Draws indices [first, first + count) (all of them when count < 0).
    void Draw(int first = 0, int count = -1) const;
    int indexCount() const { return _indexCount; }

private:
    gl::VertexArray _vao;
    gl::Buffer _vertices;
    gl::Buffer _indices;
    int _indexCount = 0;
};

}  // namespace engine
