// The sea's ringed grid: fine in the middle, coarser outwards, and whole (no cracks where rings meet).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "game/art/SeaGrid.h"

using namespace art;

namespace {

// EdgeUses stores the smaller end first, so an edge has one key whichever triangle names it; the
// ordering lets it serve as a map key.
struct Edge {
    uint32_t a, b;
    bool operator<(const Edge& o) const { return std::pair(a, b) < std::pair(o.a, o.b); }
};

// How many triangles use each edge, with the vertices merged by position.
std::map<Edge, int> EdgeUses(const MeshData& mesh) {
    std::map<std::pair<float, float>, uint32_t> byPlace;
    std::vector<uint32_t> merged;
    for (const Vector3& p : mesh.positions) {
        // size() is read before the insertion, so a new place gets the next free number and a
        // repeated one keeps its first. Places must match exactly to merge: vertices a hair apart
        // stay separate and show up as a crack.
        auto [it, added] = byPlace.try_emplace({p.x, p.z}, static_cast<uint32_t>(byPlace.size()));
        merged.push_back(it->second);
    }
    std::map<Edge, int> uses;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            uint32_t a = merged[mesh.indices[i + k]], b = merged[mesh.indices[i + (k + 1) % 3]];
            // Neighbours that face the same way walk their shared edge in opposite directions, so
            // the ends are sorted before counting.
            if (a > b) std::swap(a, b);
            ++uses[{a, b}];
        }
    }
    return uses;
}

}  // namespace

// The last case has no rings, only a square of 4 by 4 cells 2 m wide: it reaches 4 m each way, so
// its area must be 64 and its rim 16 edges.
TEST(SeaGrid, IsWholeFacesUpAndCoversItsReach) {
    const struct {
        SeaGridShape shape;
    } cases[] = {
        {{{0, 0}, 1.0f, 32, 6}},
        {{{-46.0f, -31.0f}, 0.5f, 8, 3}},
        {{{10, 20}, 2.0f, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape.cellsAcross * 100 + c.shape.rings);
        const MeshData mesh = BuildSeaGrid(c.shape, {});
        ASSERT_GT(mesh.triangleCount(), 0);
        ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        float area = 0;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                          cc = mesh.positions[mesh.indices[i + 2]];
            // This component is twice the triangle's area seen from above, positive when it faces
            // up, hence the half below.
            const float up = glm::cross(b - a, cc - a).y;
            EXPECT_GT(up, 0.0f) << "a triangle facing down or folded flat";
            area += up * 0.5f;
        }
        const float reach = SeaGridReach(c.shape);
        EXPECT_NEAR(area, 4 * reach * reach, 4 * reach * reach * 1e-4f) << "holes or overlaps";
        // No cracks: every inner edge is shared by exactly two triangles, and a T-junction would leave a
        // long edge with one.
        int outline = 0;
        for (const auto& [edge, uses] : EdgeUses(mesh)) {
            EXPECT_LE(uses, 2);
            if (uses == 1) ++outline;
        }
        const int cells = c.shape.cellsAcross;
        // Cells widen in step with the rings, so each outer side has as many edges as the middle
        // square: 32 across gives 128 in all.
        EXPECT_EQ(outline, 4 * cells) << "only the grid's outer rim has edges of one triangle";
        float minX = 1e9f, maxX = -1e9f;
        for (const Vector3& p : mesh.positions) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            EXPECT_EQ(p.y, 0.0f);
        }
        EXPECT_NEAR(minX, c.shape.centre.x - reach, 1e-3f);
        EXPECT_NEAR(maxX, c.shape.centre.x + reach, 1e-3f);
    }
}

// Finest in the middle, each ring's cells twice as wide as the ring's inside it.
TEST(SeaGrid, CellsGrowOutwards) {
    // The middle square reaches 8 from the centre and each ring doubles that: 16, 32, 64, 128. The
    // distances 3, 12, 56 and 96 fall in the middle and in rings one, three and four, whose cells
    // are 1, 2, 8 and 16 wide.
    SeaGridShape shape;
    shape.centre = {100, -50};
    shape.finestCell = 1.0f;
    shape.cellsAcross = 16;
    shape.rings = 4;
    const MeshData mesh = BuildSeaGrid(shape, {});
    // The shortest edge of the triangles touching each distance from the centre along +x.
    auto shortestEdgeNear = [&](float x) {
        float shortest = 1e9f;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            bool touches = false;
            for (int k = 0; k < 3; ++k) {
                // The centre's y holds the world's z: for x = 12 the vertex sought is at (112,
                // -50). With no vertex there the result stays 1e9 and the check fails.
                const Vector3& p = mesh.positions[mesh.indices[i + k]];
                touches |=
                    std::fabs(p.z - shape.centre.y) < 1e-3f && std::fabs(p.x - shape.centre.x - x) < 1e-3f;
            }
            if (!touches) continue;
            for (int k = 0; k < 3; ++k) {
                shortest = std::min(shortest, glm::distance(mesh.positions[mesh.indices[i + k]],
                                                            mesh.positions[mesh.indices[i + (k + 1) % 3]]));
            }
        }
        return shortest;
    };
    EXPECT_NEAR(shortestEdgeNear(3), 1.0f, 1e-4f);
    EXPECT_NEAR(shortestEdgeNear(12), 2.0f, 1e-4f);
    EXPECT_NEAR(shortestEdgeNear(56), 8.0f, 1e-4f);
    EXPECT_NEAR(shortestEdgeNear(96), 16.0f, 1e-4f);
    EXPECT_FLOAT_EQ(SeaGridReach(shape), 128.0f);
}

TEST(SeaGrid, PaintsShallowsNearTheIslands) {
    SeaGridShape shape;
    shape.cellsAcross = 16;
    shape.rings = 3;
    const std::vector<Vector3> shallows{{10, 0, 5}};  // an island at (10, 0), 5 m across the beach
    const MeshData mesh = BuildSeaGrid(shape, shallows);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        EXPECT_FLOAT_EQ(mesh.colors[i].a, PaintedDepth({p.x, p.z}, shallows));
    }
    EXPECT_FLOAT_EQ(PaintedDepth({10, 0}, shallows), 0.0f);
    EXPECT_FLOAT_EQ(PaintedDepth({60, 0}, shallows), 1.0f);
    // At 10 m from the island's centre the depth lies strictly between the 0 at its middle and the
    // 1 painted 50 m away, so there is a band of partial depth.
    EXPECT_GT(PaintedDepth({20, 0}, shallows), 0.0f);
    EXPECT_LT(PaintedDepth({20, 0}, shallows), 1.0f);
}
