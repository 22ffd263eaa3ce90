/*
 * Builds islands from a seed and a radius and holds the returned model to both. The mesh,
 * shoreline, trees and peak height are also checked against one another, so a change to one of
 * them can fail a check on another. Each test builds its own islands and shares no state, so the
 * tests run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ArtChecks.h"
#include "game/art/Island.h"

using namespace art;
using art_checks::FlatShaded;
using art_checks::WellFormed;

TEST(Island, SameSeedSameIsland) {
    const IslandModel a = BuildIsland(42, 30.0f);
    const IslandModel b = BuildIsland(42, 30.0f);
    EXPECT_EQ(a.mesh.positions, b.mesh.positions);
    EXPECT_EQ(a.mesh.colors, b.mesh.colors);
    EXPECT_EQ(a.mesh.indices, b.mesh.indices);
    EXPECT_EQ(a.shoreline, b.shoreline);
    EXPECT_EQ(a.trees, b.trees);
    EXPECT_EQ(a.peakHeight, b.peakHeight);
    // Another seed, or another size, is another island.
    EXPECT_NE(BuildIsland(43, 30.0f).mesh.positions, a.mesh.positions);
    EXPECT_NE(BuildIsland(42, 31.0f).mesh.positions, a.mesh.positions);
}

TEST(Island, ShapedAroundItsRadius) {
    // The first and last radii, 3 and 400, are also the limits that odd radii are clamped to.
    const struct {
        uint32_t seed;
        float radius;
    } cases[] = {{1, 3.0f}, {7, 12.0f}, {42, 25.0f}, {1234, 120.0f}, {5, 400.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        const IslandModel island = BuildIsland(c.seed, c.radius);
        EXPECT_TRUE(WellFormed(island.mesh));
        EXPECT_TRUE(FlatShaded(island.mesh));
        // ASSERT ends the test here, because an empty shoreline would make the mean below divide
        // by zero.
        ASSERT_GE(island.shoreline.size(), 14u);
        double mean = 0;
        float widest = 0;
        for (const Vector2& p : island.shoreline) {
            mean += glm::length(p);
            widest = std::max(widest, glm::length(p));
        }
        mean /= static_cast<double>(island.shoreline.size());
        // The coast may wander, but its average distance from the origin stays within 15% of the
        // radius: 10.2 to 13.8 for radius 12.
        EXPECT_NEAR(mean, c.radius, c.radius * 0.15);
        const Bounds b = ComputeBounds(island.mesh);
        EXPECT_LT(std::max(b.size().x, b.size().z), 4.0f * c.radius) << "skirt and boulders stay close";
        EXPECT_GT(b.max.y, island.peakHeight * 0.8f);
        EXPECT_LT(b.min.y, -1.0f) << "the skirt reaches under the water";
        EXPECT_GT(island.peakHeight, 1.0f);
        ASSERT_GE(island.trees.size(), 2u);
        for (const Vector3& foot : island.trees) {
            EXPECT_GT(foot.y, 0.2f) << "a tree in the sea";
            EXPECT_LT(glm::length(Vector2(foot.x, foot.z)), widest) << "a tree off the island";
        }
        EXPECT_FALSE(island.rocks.empty());
        EXPECT_LT(island.mesh.triangleCount(), 6000);
    }
}

// The terrain (everything but the trees and boulders) faces the sky: seen from above, no ground triangle is
// upside down.
TEST(Island, GroundFacesUp) {
    const IslandModel island = BuildIsland(9, 40.0f);
    int up = 0, down = 0;
    for (size_t t = 0; t < island.mesh.indices.size(); t += 3) {
        // A flat shaded triangle has the same normal on its three corners, so the first corner
        // answers for the whole face.
        const Vector3 n = island.mesh.normals[island.mesh.indices[t]];
        (n.y > 0 ? up : down)++;
    }
    // Trees and boulders are closed, so about half their faces point down; the ground adds only upward ones.
    EXPECT_GT(up, down + 9 * 18);
}

TEST(Island, OddRadiiAreClamped) {
    // NaN fails every ordered comparison, so a plain clamp would let it through; it has to land on
    // the lower limit like a negative radius.
    EXPECT_EQ(BuildIsland(3, std::nanf("")).radius, 3.0f);
    EXPECT_EQ(BuildIsland(3, -10.0f).radius, 3.0f);
    EXPECT_EQ(BuildIsland(3, 1e9f).radius, 400.0f);
    EXPECT_TRUE(WellFormed(BuildIsland(3, std::nanf("")).mesh));
}
