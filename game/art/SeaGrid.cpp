#include "game/art/SeaGrid.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace art {

namespace {

// Vertices by their place on the finest cells' half-lattice, so rings share the vertices they meet at.
class SeaVertices {
public:
    SeaVertices(MeshData& mesh, const SeaGridShape& shape, const std::vector<Vector3>& shallows)
        : _mesh(mesh), _shape(shape), _shallows(shallows) {}

    // The vertex `x` and `z` finest-cell halves from the centre.
    uint32_t At(int x, int z) {
        auto [found, added] = _index.try_emplace({x, z}, static_cast<uint32_t>(_mesh.positions.size()));
        if (added) {
            const float half = _shape.finestCell * 0.5f;
            const Vector2 p = _shape.centre + Vector2(static_cast<float>(x), static_cast<float>(z)) * half;
            _mesh.positions.emplace_back(p.x, 0, p.y);
            _mesh.normals.emplace_back(0, 1, 0);
            _mesh.colors.emplace_back(1, 1, 1, PaintedDepth(p, _shallows));
            _mesh.uvs.emplace_back(0, 0);
        }
        return found->second;
    }

    // A triangle facing up (clockwise seen from above in the left-handed world).
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 &pa = _mesh.positions[a], &pb = _mesh.positions[b], &pc = _mesh.positions[c];
        if (glm::cross(pb - pa, pc - pa).y < 0) std::swap(b, c);
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }

private:
    MeshData& _mesh;
    const SeaGridShape& _shape;
    const std::vector<Vector3>& _shallows;
    std::map<std::pair<int, int>, uint32_t> _index;
};

}  // namespace

float SeaGridReach(const SeaGridShape& shape) {
    const int across = std::max(2, shape.cellsAcross & ~1);
    return shape.finestCell * static_cast<float>(across) * 0.5f * std::ldexp(1.0f, std::max(0, shape.rings));
}

float PaintedDepth(Vector2 at, const std::vector<Vector3>& shallows) {
    // Shallow over the sand around each circle, deep once clear of it.
    float depth = 1.0f;
    for (const Vector3& s : shallows) {
        const float d = glm::distance(at, Vector2(s.x, s.y));
        depth = std::min(depth, std::clamp((d - s.z) / (s.z * 0.5f + 10.0f), 0.0f, 1.0f));
    }
    return depth;
}

MeshData BuildSeaGrid(const SeaGridShape& shape, const std::vector<Vector3>& shallows) {
    const int across = std::clamp(shape.cellsAcross & ~1, 2, 512);
    const int rings = std::clamp(shape.rings, 0, 12);
    MeshData mesh;
    SeaVertices vertices(mesh, shape, shallows);
    const int half = across / 2;
    for (int ring = 0; ring <= rings; ++ring) {
        // In half-lattice units: a cell of this ring, and where the ring's own square and its hole begin.
        const int cell = 2 << ring;
        const int outer = half * cell;
        const int hole = ring == 0 ? 0 : outer / 2;
        for (int j = 0; j < across; ++j) {
            for (int i = 0; i < across; ++i) {
                const int x0 = -outer + i * cell, z0 = -outer + j * cell;
                const int x1 = x0 + cell, z1 = z0 + cell;
                const bool insideX = x0 >= -hole && x1 <= hole, insideZ = z0 >= -hole && z1 <= hole;
                if (insideX && insideZ) continue;
                const uint32_t a = vertices.At(x0, z0), b = vertices.At(x1, z0), c = vertices.At(x1, z1),
                               d = vertices.At(x0, z1);
                // A side against the finer ring has that ring's middle vertex on it: fan from it.
                const int mid = cell / 2;
                int mx = 0, mz = 0;
                bool stitched = true;
                if (insideX && z1 == -hole) {
                    mx = x0 + mid, mz = z1;  // the hole is above this cell
                } else if (insideX && z0 == hole) {
                    mx = x0 + mid, mz = z0;
                } else if (insideZ && x1 == -hole) {
                    mx = x1, mz = z0 + mid;
                } else if (insideZ && x0 == hole) {
                    mx = x0, mz = z0 + mid;
                } else {
                    stitched = false;
                }
                if (!stitched || ring == 0) {
                    vertices.Triangle(a, d, c);
                    vertices.Triangle(a, c, b);
                    continue;
                }
                const uint32_t m = vertices.At(mx, mz);
                const uint32_t around[4] = {a, b, c, d};
                for (int k = 0; k < 4; ++k) {
                    const uint32_t p = around[k], q = around[(k + 1) % 4];
                    // The side the middle vertex lies on gives no triangle of its own.
                    const Vector3 &pp = mesh.positions[p], &pq = mesh.positions[q], &pm = mesh.positions[m];
                    if (std::abs(glm::cross(pq - pp, pm - pp).y) < 1e-6f) continue;
                    vertices.Triangle(m, p, q);
                }
            }
        }
    }
    return mesh;
}

}  // namespace art
