/*
 * Judges a mesh by its numbers alone, with no engine or renderer running. WellFormed and
 * FlatShaded stop at the first problem and carry its description in the result, so a failing
 * EXPECT_TRUE prints the cause. SignedVolume returns a number for the caller to judge. It looks up
 * positions without checking the indices, so a mesh should have passed WellFormed before it is
 * measured.
 */
#pragma once

// Checks every model of the game must pass, shared by the art tests.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/MeshData.h"

namespace art_checks {

using engine::MeshData;
using engine::Vector3;

// Streams of one length, indices in range, finite numbers, unit normals that agree with the face they
// belong to (so the winding and the lighting agree), colours in 0..1, one offset per vertex in every shape.
inline ::testing::AssertionResult WellFormed(const MeshData& m) {
    // The order of the checks matters: once the lengths and indices are known to agree, the loops
    // below can index the streams directly. A mesh with no vertices and no indices passes.
    const size_t n = m.positions.size();
    if (m.normals.size() != n || m.colors.size() != n || m.uvs.size() != n) {
        return ::testing::AssertionFailure()
               << "streams differ: " << n << " positions, " << m.normals.size() << " normals, "
               << m.colors.size() << " colours, " << m.uvs.size() << " uvs";
    }
    if (m.indices.size() % 3 != 0) return ::testing::AssertionFailure() << "index count not a multiple of 3";
    for (uint32_t i : m.indices) {
        if (i >= n) return ::testing::AssertionFailure() << "index " << i << " past " << n << " vertices";
    }
    for (size_t v = 0; v < n; ++v) {
        const Vector3 p = m.positions[v], nrm = m.normals[v];
        // This has to come before the length check, because a comparison with NaN is false and a
        // NaN normal would slip through there.
        for (float c : {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, m.uvs[v].x, m.uvs[v].y}) {
            if (!std::isfinite(c)) return ::testing::AssertionFailure() << "vertex " << v << " is not finite";
        }
        if (std::fabs(glm::length(nrm) - 1.0f) > 1e-3f) {
            return ::testing::AssertionFailure() << "normal " << v << " has length " << glm::length(nrm);
        }
        for (int c = 0; c < 4; ++c) {
            const float value = m.colors[v][c];
            // Written as a negated range so that NaN, which fails both comparisons, is reported
            // too.
            if (!(value >= 0.0f && value <= 1.0f)) {
                return ::testing::AssertionFailure() << "colour " << v << " channel " << c << " is " << value;
            }
        }
    }
    // Adding 2 to t avoids subtracting from an unsigned size, which would wrap round for an empty
    // list.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c = m.positions[m.indices[t + 2]];
        const Vector3 face = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area. Testing it first keeps
        // normalize from dividing by zero.
        if (glm::length(face) < 1e-12f)
            return ::testing::AssertionFailure() << "triangle " << t / 3 << " has no area";
        const Vector3 unit = glm::normalize(face);
        for (int k = 0; k < 3; ++k) {
            // A dot product of 0.999 is an angle of about 2.6 degrees, so normals smoothed across
            // an edge fail as well as reversed ones.
            if (glm::dot(unit, m.normals[m.indices[t + k]]) < 0.999f) {
                return ::testing::AssertionFailure()
                       << "triangle " << t / 3 << " faces away from its normals";
            }
        }
    }
    for (const auto& shape : m.blendShapes) {
        if (shape.deltas.size() != n) {
            return ::testing::AssertionFailure() << "shape " << shape.name << " has " << shape.deltas.size()
                                                 << " offsets for " << n << " vertices";
        }
        for (const Vector3& d : shape.deltas) {
            if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) {
                return ::testing::AssertionFailure()
                       << "shape " << shape.name << " has an offset that is not finite";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Flat shading: no vertex is used by two triangles.
inline ::testing::AssertionResult FlatShaded(const MeshData& m) {
    // Counts the uses of a vertex and fails at the second. A flat-shaded cube of 12 triangles
    // therefore needs 36 vertices.
    std::vector<int> uses(m.positions.size(), 0);
    for (uint32_t i : m.indices) {
        if (i < uses.size() && ++uses[i] > 1)
            return ::testing::AssertionFailure() << "vertex " << i << " is shared";
    }
    return ::testing::AssertionSuccess();
}

// The volume a closed mesh encloses; positive when its faces show outward.
inline double SignedVolume(const MeshData& m) {
    // Adds the signed tetrahedra between the origin and the triangles. For corners at the origin
    // and one unit along each axis, the three faces touching the origin give 0 and the slanted one
    // gives 1/6. Doubles limit the rounding error when large terms cancel far from the origin.
    double volume = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::dvec3 a(m.positions[m.indices[t]]), b(m.positions[m.indices[t + 1]]),
            c(m.positions[m.indices[t + 2]]);
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

}  // namespace art_checks
