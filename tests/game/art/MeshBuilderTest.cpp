/*
 * Checks the mesh building blocks by geometry that can be worked out by hand: enclosed volume,
 * covered area, bounds, and which way faces point. Signed volume does much of the work, since it
 * catches both a wrong size and a face wound the wrong way. The later tests check that merging,
 * transforming, posing and doubling a mesh keep its indices, normals, colours and blend shape
 * offsets in step. Several loops read the three corners of triangle t straight from positions[t]
 * to positions[t + 2], so they rely on builders giving each triangle its own vertices, laid out in
 * index order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "ArtChecks.h"
#include "game/art/MeshBuilder.h"

using namespace art;
using art_checks::FlatShaded;
using art_checks::SignedVolume;
using art_checks::WellFormed;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr float kPi = 3.14159265f;

// Area of a regular polygon, as one triangle of area r * r * sin(2 pi / sides) / 2 per side. Round
// primitives are really prisms, so their volume follows from this and not from the circle: 12
// sides at radius 1 give 6 * sin(30 degrees) = 3.0, where a circle has 3.14.
float PolygonArea(int sides, float radius) {
    return 0.5f * static_cast<float>(sides) * radius * radius *
           std::sin(2.0f * kPi / static_cast<float>(sides));
}

// One row of the volume table. The mesh is kept as a function and built inside the loop, so that
// anything failing on the way is reported under the shape's name.
struct ClosedShape {
    std::string name;
    std::function<MeshData()> build;
    double volume;     // what it should enclose
    double tolerance;  // share of the volume
};

}  // namespace

// Every closed primitive is well formed, flat shaded, and encloses the volume it should with its faces
// showing outward (a face turned inward would take its volume off instead).
TEST(MeshBuilder, ClosedPrimitivesEncloseTheirVolumeFacingOut) {
    const std::array<Vector2, 7> arrow{{{-1, -2}, {1, -2}, {1, 0}, {2, 0}, {0, 2}, {-2, 0}, {-1, 0}}};
    // The shaft is 2 by 2 and the head a triangle 4 wide and 2 high, so the area is 4 + 4 = 8 and
    // the slab of thickness 0.5 encloses 4.
    const double arrowArea = 2.0 * 2.0 + 0.5 * 4.0 * 2.0;
    const std::array<Vector2, 4> square{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}};
    const std::array<Vector3, 8> cube{
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}};
    // Points are (radius, height). The profile sweeps a drum of radius 1 from height 0 to 1 with a
    // drum of radius 2 on top of it, from 1 to 2, and the flat ring between them faces down.
    const std::array<Vector2, 4> cup{{{1, 0}, {1, 1}, {2, 1}, {2, 2}}};  // steps out, then up
    const std::array<Color, 1> white{kWhite};
    // Faceted shapes with an exact formula get a tight tolerance. A frustum holds h / 3 * (A + B +
    // sqrt(A * B)), and a cone of height 3 holds just its base area. The sphere and torus are
    // compared with the smooth solids, whose volume their flat facets cannot quite fill, so they
    // are allowed 8% and 6%. Lambdas taking [&] refer to the arrays above, which must outlive the
    // loop below.
    const std::vector<ClosedShape> shapes = {
        {"box",
         [] {
             return Box({2, 3, 4}, kWhite);
         },
         24.0, 1e-5},
        {"box off centre",
         [] {
             return BoxBetween({1, 1, 1}, {2, 3, 5}, kWhite);
         },
         8.0, 1e-5},
        {"cylinder", [] { return Cylinder(1, 1, 2, 12, kWhite); }, 2.0 * PolygonArea(12, 1), 1e-4},
        {"cone", [] { return Cone(1, 3, 12, kWhite); }, PolygonArea(12, 1), 1e-4},
        {"frustum", [] { return Cylinder(2, 1, 3, 16, kWhite); },
         3.0 / 3.0 *
             (PolygonArea(16, 2) + PolygonArea(16, 1) + std::sqrt(PolygonArea(16, 2) * PolygonArea(16, 1))),
         1e-4},
        {"rod",
         [] {
             return Rod({1, 2, 3}, {1, 2, 5}, 0.5f, 6, kWhite);
         },
         2.0 * PolygonArea(6, 0.5f), 1e-4},
        {"slanted rod",
         [] {
             // The ends are a 3-4-5 triangle apart, so the length is exactly 5 while the axis
             // follows none of the coordinate axes.
             return Rod({0, 0, 0}, {3, 4, 0}, 0.5f, 6, kWhite);
         },
         5.0 * PolygonArea(6, 0.5f), 1e-4},
        {"sphere", [] { return Sphere(1, 8, 16, kWhite); }, 4.0 / 3.0 * kPi, 0.08},
        {"torus", [] { return Torus(2, 0.5f, 32, 12, kWhite); }, 2.0 * kPi * kPi * 2.0 * 0.25, 0.06},
        {"arrow slab", [&] { return ExtrudeOutline(arrow, 0, 0.5f, kWhite); }, arrowArea * 0.5, 1e-5},
        {"plate", [&] { return PlateYZ(square, 0.1f, kWhite); }, 0.2, 1e-5},
        {"block", [&] { return Block(cube, kWhite); }, 1.0, 1e-5},
        {"stepped lathe", [&] { return Lathe(cup, 24, white); },
         PolygonArea(24, 1) * 1.0 + PolygonArea(24, 2) * 1.0, 1e-4},
    };
    for (const ClosedShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const MeshData mesh = shape.build();
        EXPECT_TRUE(WellFormed(mesh));
        EXPECT_TRUE(FlatShaded(mesh));
        // The sign matters as much as the size: a box of 24 turned inside out would measure -24.
        EXPECT_NEAR(SignedVolume(mesh), shape.volume, shape.volume * shape.tolerance);
    }
}

TEST(MeshBuilder, PrimitivesSitWhereTheySay) {
    // The last argument is the centre, so each side reaches half the size from 1: 1 - 4 / 2 = -1
    // and 1 + 4 / 2 = 3 in y.
    const Bounds box = ComputeBounds(Box({2, 4, 6}, kWhite, {1, 1, 1}));
    EXPECT_EQ(box.min, Vector3(0, -1, -2));
    EXPECT_EQ(box.max, Vector3(2, 3, 4));
    // The first radius belongs to the bottom, which stands on y = 0 instead of being centred. The
    // widest x must therefore be 1 and not 0.5.
    const Bounds cylinder = ComputeBounds(Cylinder(1, 0.5f, 3, 8, kWhite));
    EXPECT_FLOAT_EQ(cylinder.min.y, 0.0f);
    EXPECT_FLOAT_EQ(cylinder.max.y, 3.0f);
    EXPECT_NEAR(cylinder.max.x, 1.0f, 1e-6f);
    const Bounds rod = ComputeBounds(Rod({0, 0, 0}, {0, 0, -2}, 0.1f, 6, kWhite));
    EXPECT_NEAR(rod.min.z, -2.0f, 1e-5f);
    EXPECT_NEAR(rod.max.z, 0.0f, 1e-5f);
    // A mesh without vertices has no extremes to take, and its size must still come out as zero.
    const Bounds empty = ComputeBounds(MeshData{});
    EXPECT_EQ(empty.size(), Vector3(0));
}

// A concave outline is cut into triangles that cover exactly its area, all facing the asked side.
TEST(MeshBuilder, ConcavePolygonCoversItsAreaFacingTheAskedSide) {
    // An L made of a 3 by 1 bar and a 1 by 2 leg, 5 in all. Filling the notch across to the convex
    // outline would give 7.
    const std::array<Vector3, 6> ell{{{0, 0, 0}, {3, 0, 0}, {3, 0, 1}, {1, 0, 1}, {1, 0, 3}, {0, 0, 3}}};
    // The corners keep their order for both directions, so the winding has to come from the facing
    // argument and not from the order of the outline.
    for (const Vector3 facing : {Vector3(0, 1, 0), Vector3(0, -1, 0)}) {
        MeshData mesh;
        AddPolygon(mesh, ell, facing, kWhite);
        EXPECT_TRUE(WellFormed(mesh));
        double area = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vector3 a = mesh.positions[t], b = mesh.positions[t + 1], c = mesh.positions[t + 2];
            // The length of this cross product is twice the triangle's area, and its direction
            // shows the winding whatever the stored normals say.
            const Vector3 n = glm::cross(b - a, c - a);
            area += 0.5 * glm::length(n);
            EXPECT_GT(glm::dot(n, facing), 0.0f);
        }
        EXPECT_NEAR(area, 5.0, 1e-5);
    }
}

TEST(MeshBuilder, TrianglesWithoutAreaAreLeftOut) {
    MeshData mesh;
    AddTriangle(mesh, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, kWhite);  // in a line
    AddTriangle(mesh, {1, 1, 1}, {1, 1, 1}, {1, 2, 1}, kWhite);  // two corners on one spot
    AddQuad(mesh, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, kWhite);
    // Corners must not be left behind either: a vertex that no triangle uses would count here.
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.triangleCount(), 0);
}

// Merging keeps each part's triangles on its own vertices and gives every shape one offset per vertex,
// zero on the parts that lack it.
TEST(MeshBuilder, MergeMatchesBlendShapesByName) {
    MeshData first = Box({1, 1, 1}, kWhite);
    first.blendShapes.push_back({"lift", std::vector<Vector3>(first.positions.size(), Vector3(0, 1, 0))});
    MeshData second = Translated(Box({1, 1, 1}, Color(1, 0, 0, 1)), {5, 0, 0});
    second.blendShapes.push_back({"push", std::vector<Vector3>(second.positions.size(), Vector3(1, 0, 0))});
    MeshData third = Translated(Cone(0.5f, 1, 6, kWhite), {-5, 0, 0});

    const MeshData merged = Merge({first, second, third});
    ASSERT_TRUE(WellFormed(merged));
    // Merged vertices keep the order of the parts: the first owns [0, a), the second [a, a + b),
    // and the third the rest, where both shapes must be zero.
    const size_t a = first.positions.size(), b = second.positions.size();
    ASSERT_EQ(merged.blendShapes.size(), 2u);
    const auto& lift = merged.blendShapes[static_cast<size_t>(FindBlendShape(merged, "lift"))].deltas;
    const auto& push = merged.blendShapes[static_cast<size_t>(FindBlendShape(merged, "push"))].deltas;
    for (size_t v = 0; v < merged.positions.size(); ++v) {
        EXPECT_EQ(lift[v], v < a ? Vector3(0, 1, 0) : Vector3(0));
        EXPECT_EQ(push[v], (v >= a && v < a + b) ? Vector3(1, 0, 0) : Vector3(0));
    }
    // The red box's triangles still use red vertices at x around 5.
    for (size_t i = first.indices.size(); i < first.indices.size() + second.indices.size(); ++i) {
        // The second part's indices have to be shifted by the first part's vertex count.
        // Unshifted, they would lead to white vertices around x = 0.
        const uint32_t v = merged.indices[i];
        EXPECT_NEAR(merged.positions[v].x, 5.0f, 0.51f);
        EXPECT_EQ(merged.colors[v], Color(1, 0, 0, 1));
    }
    EXPECT_EQ(FindBlendShape(merged, "missing"), -1);
}

// Mirroring, squashing and turning keep faces outward and normals true to their faces.
TEST(MeshBuilder, TransformsKeepFacesOutward) {
    // The cone stands off centre with its side reaching towards x = 0, so that mirroring really
    // moves it and the mirrored pair does not overlap.
    const MeshData cone = Translated(Cone(1, 2, 9, kWhite), {1, 0, 0});
    const double volume = SignedVolume(cone);
    // Mirroring reverses the winding, so the volume stays positive only if the triangles are
    // turned back again. Squashing multiplies it by 2 * 0.5 * 3 = 3.
    const struct {
        const char* name;
        MeshData mesh;
        double volume;
    } cases[] = {
        {"mirrored", Scaled(cone, {-1, 1, 1}), volume},
        {"mirrored pair", MirroredX(cone), 2.0 * volume},
        {"squashed", Scaled(cone, {2, 0.5f, 3}), volume * 3.0},
        {"turned", Rotated(cone, Vector3(30, 45, 60)), volume},
        {"moved", Transformed(cone, glm::translate(Matrix4(1.0f), Vector3(0, 4, 0))), volume},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(WellFormed(c.mesh));
        EXPECT_NEAR(SignedVolume(c.mesh), c.volume, std::fabs(c.volume) * 1e-4);
    }
    const Bounds turned = ComputeBounds(Rotated(Box({2, 1, 1}, kWhite), Vector3(0, 90, 0)));
    EXPECT_NEAR(turned.size().z, 2.0f, 1e-5f);  // yaw 90 turns +X onto -Z
}

TEST(MeshBuilder, TransformsCarryBlendOffsets) {
    MeshData quad;
    AddQuad(quad, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, kWhite);
    quad.blendShapes.push_back({"out", std::vector<Vector3>(quad.positions.size(), Vector3(1, 0, 0))});
    const MeshData turned = Rotated(quad, Vector3(0, 90, 0));
    // Offsets turn as directions do: +X becomes -Z under a yaw of 90.
    for (const Vector3& d : turned.blendShapes[0].deltas)
        EXPECT_NEAR(glm::distance(d, Vector3(0, 0, -1)), 0.0f, 1e-5f);
    const MeshData moved = Translated(quad, {3, 3, 3});
    // An offset is a difference between two positions, so moving the mesh must leave it alone.
    EXPECT_EQ(moved.blendShapes[0].deltas, quad.blendShapes[0].deltas);
}

TEST(MeshBuilder, PosedMovesByWeightAndRelightsFaces) {
    MeshData quad;
    AddQuad(quad, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, kWhite);
    std::vector<Vector3> bulge(quad.positions.size(), Vector3(0));
    for (size_t v = 0; v < quad.positions.size(); ++v) {
        // This catches each vertex on that corner, however many triangles own one, so the faces
        // stay joined when the corner moves. Exact comparison works because the coordinates are
        // the very literals given above.
        if (quad.positions[v] == Vector3(0, 1, 1)) bulge[v] = {1, 0, 0};
    }
    quad.blendShapes.push_back({"bulge", bulge});
    quad.blendShapes.push_back({"unused", std::vector<Vector3>(quad.positions.size(), Vector3(0, 9, 0))});

    const std::array<float, 1> half{0.5f};  // the second shape has no weight: it stays out
    const MeshData posed = Posed(quad, half);
    EXPECT_TRUE(WellFormed(posed));
    // The weights are baked into the positions, so keeping the shapes would let them be applied a
    // second time.
    EXPECT_TRUE(posed.blendShapes.empty());
    for (size_t v = 0; v < posed.positions.size(); ++v) {
        EXPECT_EQ(posed.positions[v], quad.positions[v] + bulge[v] * 0.5f);
    }
    // A NaN weight must count as zero; multiplied in, it would turn the positions into NaN.
    const std::array<float, 2> broken{std::nanf(""), 0.0f};
    EXPECT_EQ(Posed(quad, broken).positions, quad.positions);
}

TEST(MeshBuilder, DoubleSidedAddsABackToEveryFace) {
    MeshData quad;
    AddQuad(quad, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, kWhite);
    quad.blendShapes.push_back({"s", std::vector<Vector3>(quad.positions.size(), Vector3(0.5f, 0, 0))});
    const MeshData both = DoubleSided(quad);
    ASSERT_TRUE(WellFormed(both));
    EXPECT_EQ(both.triangleCount(), 2 * quad.triangleCount());
    int front = 0, back = 0;
    // The quad lies in the plane x = 0, so its normals point along +X or -X and the sign of x
    // tells the two sides apart.
    for (const Vector3& n : both.normals) (n.x > 0 ? front : back)++;
    EXPECT_EQ(front, back);
    // The back keeps the same offset, not the opposite one, or the two sides would come apart when
    // the shape is applied.
    for (const Vector3& d : both.blendShapes[0].deltas) EXPECT_EQ(d, Vector3(0.5f, 0, 0));
}

// A hull skinned from sections is closed and outward; a stem section closes itself without a fin on the
// centreline; sections that do not match give nothing rather than a broken hull.
TEST(MeshBuilder, HullFromSections) {
    std::vector<HullSection> sections;
    for (float z : {-2.0f, 0.0f, 2.0f}) {
        // The last section has no width: its profile folds onto the centreline and becomes the
        // stem, with the top point leaning 0.4 further forward.
        const float w = z > 1.0f ? 0.0f : 1.0f;
        sections.push_back(
            {{{0, -0.5f, z}, {0.8f * w, -0.3f, z}, {w, 0.0f, z}, {w, 0.5f, z + (z > 1.0f ? 0.4f : 0.0f)}}});
    }
    HullPaint paint{{Color(0.2f, 0.2f, 0.6f, 1), kWhite}, Color(0.6f, 0.4f, 0.2f, 1), kWhite};
    for (float drop : {0.0f, 0.3f}) {
        SCOPED_TRACE(drop);
        paint.deckDrop = drop;
        const MeshData hull = ExtrudeHull(sections, paint);
        EXPECT_TRUE(WellFormed(hull));
        EXPECT_TRUE(FlatShaded(hull));
        for (size_t t = 0; t < hull.indices.size(); t += 3) {
            // Skin may meet the middle line between the keel and the stem, but nothing may fill the stem's
            // own outline: that would stand out in front of the bow as a fin.
            bool finOfTheStem = true;
            for (int k = 0; k < 3; ++k) {
                const Vector3 p = hull.positions[t + k];
                finOfTheStem = finOfTheStem && std::fabs(p.x) < 1e-5f && p.z > 2.0f - 1e-5f;
            }
            EXPECT_FALSE(finOfTheStem) << "a fin along the stem";
        }
        if (drop == 0.0f) {
            EXPECT_GT(SignedVolume(hull), 0.5);
        }
        const Bounds b = ComputeBounds(hull);
        EXPECT_NEAR(b.size().x, 2.0f, 1e-5f);
        // The foremost point is the leaning top of the stem, 2.0 + 0.4. The width above is twice
        // the half profile's widest x of 1.
        EXPECT_NEAR(b.max.z, 2.4f, 1e-5f);
    }
    // The skin's bottom band takes the first colour, the bands above it the second.
    const MeshData hull = ExtrudeHull(sections, paint);
    // The paint still carries the drop of 0.3 from the last pass of the loop, so the colours are
    // checked on a hull with a lowered deck.
    for (size_t t = 0; t < hull.indices.size(); t += 3) {
        if (std::fabs(hull.normals[t].z) > 0.9f) continue;  // the transom and deck have their own paint
        // The mean height sorts triangles into bands. One in the bottom band, from -0.5 to -0.3,
        // averages -0.37 at the highest, and one in the next band -0.2 at the lowest.
        const float y = (hull.positions[t].y + hull.positions[t + 1].y + hull.positions[t + 2].y) / 3.0f;
        if (y < -0.3f) {
            EXPECT_EQ(hull.colors[t], Color(0.2f, 0.2f, 0.6f, 1));
        }
        // A deck can lie within these heights too, so faces pointing nearly straight up or down
        // are left out.
        if (y >= -0.3f && y < 0.5f && std::fabs(hull.normals[t].y) < 0.9f) {
            EXPECT_EQ(hull.colors[t], kWhite);
        }
    }
    // The middle section now has three points against four in its neighbours, so they cannot be
    // joined point to point.
    sections[1].halfProfile.pop_back();
    EXPECT_EQ(ExtrudeHull(sections, paint).vertexCount(), 0);
}

TEST(MeshBuilder, LatheBandsTakeTheirColours) {
    const std::array<Vector2, 3> profile{{{1, 0}, {1, 1}, {1, 2}}};
    const std::array<Color, 2> bands{Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    const MeshData drum = Lathe(profile, 8, bands);
    ASSERT_TRUE(WellFormed(drum));
    for (size_t t = 0; t < drum.indices.size(); t += 3) {
        // Side triangles average 1/3 or 2/3 in the lower band and 4/3 or 5/3 in the upper, so none
        // falls on the border at 1. The flat ends are left out by their normals.
        const float y = (drum.positions[t].y + drum.positions[t + 1].y + drum.positions[t + 2].y) / 3.0f;
        const bool side = std::fabs(drum.normals[t].y) < 0.5f;
        if (side) {
            EXPECT_EQ(drum.colors[t], y < 1.0f ? bands[0] : bands[1]);
        }
    }
}
