/*
 * Builds box, grid, quad and ball meshes by appending matching positions, normals, colours and
 * uvs, then indices into them. Cube and Quad go through AddFace, which gives each face four
 * vertices of its own so its normal stays flat. Grid and Sphere instead share vertices between
 * neighbouring cells and find them again by row and column. Winding follows one rule throughout: a
 * triangle's cross product points the way its surface faces.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace engine::Primitives {

namespace {
// A square with normal `n` around `centre`, `t1` and `t2` its half-axes with cross(t1, t2) along n.
void AddFace(MeshData& m, Vector3 centre, Vector3 t1, Vector3 t2, Color color) {
    Vector3 n = Vec::Normalized(glm::cross(t1, t2));
    // Taken before the corners are appended, so the indices below are relative to this face even
    // when the mesh already holds others.
    auto first = static_cast<uint32_t>(m.positions.size());
    for (Vector3 corner : {centre - t1 - t2, centre - t1 + t2, centre + t1 + t2, centre + t1 - t2}) {
        m.positions.push_back(corner);
        m.normals.push_back(n);
        m.colors.push_back(color);
    }
    // In step with the corner order above: u grows along t1 and v along t2.
    m.uvs.insert(m.uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // (a, d, c) and (a, c, b) both face along cross(t1, t2).
    m.indices.insert(m.indices.end(), {first, first + 3, first + 2, first, first + 2, first + 1});
}
}  // namespace

MeshData Cube(Vector3 size, Color color) {
    MeshData m;
    Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n = axes[axis] * sign;
            Vector3 t1 = axes[(axis + 1) % 3];
            // Taking t2 as cross(n, t1) makes cross(t1, t2) come out as n for both signs, so
            // opposite faces both look outward.
            Vector3 t2 = glm::cross(n, t1);
            // The dot products pick the half-size along each tangent; t2 can point down a negative
            // axis, hence the absolute values. For size (2, 4, 6) the +X face sits at x = 1 with
            // half-axes 2 and 3.
            AddFace(m, n * h[axis], t1 * glm::abs(glm::dot(t1, h)), t2 * glm::abs(glm::dot(glm::abs(t2), h)),
                    color);
        }
    }
    return m;
}

MeshData Grid(float width, float depth, int cellsX, int cellsZ, Color color) {
    MeshData m;
    // At least one cell each way, since the cell counts are divisors below.
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    for (int j = 0; j <= cellsZ; ++j) {
        for (int i = 0; i <= cellsX; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(cellsX);
            float v = static_cast<float>(j) / static_cast<float>(cellsZ);
            m.positions.push_back({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth});
            m.normals.push_back(Vec::up);
            m.colors.push_back(color);
            m.uvs.push_back({u, v});
        }
    }
    // Must match the push order above: rows hold cellsX + 1 vertices, so with two cells across,
    // at(1, 1) is 1 * 3 + 1 = 4.
    auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (cellsX + 1) + i); };
    for (int j = 0; j < cellsZ; ++j) {
        for (int i = 0; i < cellsX; ++i) {
            // Both triangles run so that their cross product points to +Y, like the normals.
            m.indices.insert(m.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            m.indices.insert(m.indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    return m;
}

MeshData Quad(float width, float height, Color color) {
    MeshData m;
    // Facing -Z: cross(t1, t2) = -Z with t1 = +Y, t2 = +X.
    AddFace(m, Vec::zero, Vector3(0, height * 0.5f, 0), Vector3(width * 0.5f, 0, 0), color);
    return m;
}

MeshData Sphere(float radius, int segments, Color color) {
    MeshData m;
    // Four segments give two rings; a single segment would give zero rings and a division by zero.
    segments = std::max(segments, 4);
    int rings = segments / 2;
    for (int r = 0; r <= rings; ++r) {
        float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's positions with u = 1 instead of 0, so the
        // texture doesn't run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float azimuth = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                      std::sin(polar) * std::sin(azimuth)};
            m.positions.push_back(n * radius);
            m.normals.push_back(n);
            m.colors.push_back(color);
            m.uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                             static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        Vector3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (Vec::SqrMagnitude(face) < 1e-12f) return;  // the poles' collapsed corners
        Vector3 centroid = m.positions[a] + m.positions[b] + m.positions[c];
        // The ball is centred on the origin, so the corner sum points outward; only its sign
        // matters, so it isn't divided by three. A triangle facing inward has two corners swapped.
        if (glm::dot(face, centroid) < 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            add(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            add(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    }
    return m;
}

}  // namespace engine::Primitives
