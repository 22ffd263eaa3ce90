/*
 * Keeps one vertex array with its vertex and index buffers and draws triangles from them. The
 * constructor records the vertex layout once, Upload refills both buffers and remembers the index
 * count, and Draw uses that count when the caller gives none.
 */
#include "engine/render/GpuGeometry.h"

#include <cstddef>

namespace engine {

GpuGeometry::GpuGeometry()
    : _vao(gl::MakeVertexArray()), _vertices(gl::MakeBuffer()), _indices(gl::MakeBuffer()) {
    glBindVertexArray(_vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.id());
    // This binding is stored in the vertex array, so it must happen while _vao is bound. Upload
    // relies on it and rebinds only the vertex buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.id());
    gl::FloatAttribute<GpuVertex>(0, 3, offsetof(GpuVertex, position));
    gl::FloatAttribute<GpuVertex>(1, 3, offsetof(GpuVertex, normal));
    gl::FloatAttribute<GpuVertex>(2, 4, offsetof(GpuVertex, color));
    gl::FloatAttribute<GpuVertex>(3, 2, offsetof(GpuVertex, uv));
    glBindVertexArray(0);
}

void GpuGeometry::Upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices,
                         bool everyFrame) {
    GLenum usage = everyFrame ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(_vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), usage);
    glBindVertexArray(0);
    _indexCount = static_cast<int>(indices.size());
}

void GpuGeometry::Draw(int first, int count) const {
    // With 12 indices uploaded, Draw(3) gives 12 - 3 = 9, starting 3 * 4 = 12 bytes in.
    int n = count < 0 ? _indexCount - first : count;
    if (n <= 0) return;
    glBindVertexArray(_vao.id());
    glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
    glBindVertexArray(0);
}

}  // namespace engine
