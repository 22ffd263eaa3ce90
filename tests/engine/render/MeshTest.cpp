// Meshes and materials on the CPU: normals, bounds, faults in the data, blend weights, shared looks.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "support/EngineTest.h"

namespace {

using engine::Mesh;
using engine::MeshData;
using engine::Vector3;

// Checks mesh data on the CPU, without drawing it. Hand-made vertices and the built-in primitives
// go into Mesh, and the tests read back its normals, bounds, version and the text of Problem. The
// winding rule runs through all of the shapes: a triangle a, b, c faces along cross(b - a, c - a),
// which is clockwise to a viewer in front. The last two cases put renderers on objects to check
// blend weights and the copying of a shared material.
TEST(MeshTest, ClockwiseTriangleFacesTheViewerInFrontOfIt) {
    // Seen from -Z looking along +Z (x right, y up), (0,0) -> (0,1) -> (1,0) runs clockwise.
    MeshData data;
    data.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    data.indices = {0, 1, 2};
    Mesh mesh(data);
    ASSERT_EQ(mesh.normals().size(), 3u) << "normals are made when the data has none";
    // Here b - a is (0, 1, 0) and c - a is (1, 0, 0), whose cross product is (0, 0, -1), back
    // towards the viewer.
    for (const Vector3& n : mesh.normals()) EXPECT_NEAR(glm::distance(n, Vector3(0, 0, -1)), 0.0f, 1e-6f);
}

TEST(MeshTest, PrimitivesFaceOutward) {
    for (const auto& [name, data] : {std::pair{"cube", engine::Primitives::Cube({2, 1, 3})},
                                     std::pair{"sphere", engine::Primitives::Sphere(1.5f, 12)},
                                     std::pair{"grid", engine::Primitives::Grid(4, 4, 3, 3)}}) {
        for (size_t i = 0; i < data.indices.size(); i += 3) {
            Vector3 a = data.positions[data.indices[i]], b = data.positions[data.indices[i + 1]],
                    c = data.positions[data.indices[i + 2]];
            Vector3 face = glm::cross(b - a, c - a);
            // The cube and sphere surround the origin, so the sum of a triangle's corners points
            // away from the middle. The flat grid has no outside and must face up instead.
            Vector3 outward = std::string(name) == "grid" ? Vector3(0, 1, 0) : (a + b + c);
            EXPECT_GT(glm::dot(face, outward), 0.0f) << name << " triangle " << i / 3;
            // The winding and the stored normal are separate data, so they are checked against
            // each other as well.
            EXPECT_GT(glm::dot(data.normals[data.indices[i]], face), 0.0f) << name << " normal " << i / 3;
        }
    }
}

TEST(MeshTest, RecalculatedNormalsAverageTheFacesAroundAVertex) {
    // Two faces of a roof meeting along a ridge share the ridge's vertices.
    MeshData data;
    data.positions = {{0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 0, 1}, {-1, 0, 0}, {-1, 0, 1}};
    // The first two triangles form the +X slope, facing (1, 1, 0), and the last two the -X slope,
    // facing (-1, 1, 0). At the ridge the X parts cancel, while vertex 2 belongs to the +X slope
    // alone.
    data.indices = {0, 1, 3, 0, 3, 2, 0, 4, 5, 0, 5, 1};
    Mesh mesh(data);
    mesh.RecalculateNormals();
    EXPECT_NEAR(glm::distance(mesh.normals()[0], Vector3(0, 1, 0)), 0.0f, 1e-5f) << "the ridge points up";
    EXPECT_GT(mesh.normals()[2].x, 0.5f) << "the eave on +X leans out to +X";
}

TEST(MeshTest, BoundsFollowTheVerticesAndVersionsMoveOnEveryChange) {
    Mesh mesh(engine::Primitives::Cube({2, 4, 6}));
    // Extents are half the size, measured from the centre.
    EXPECT_NEAR(glm::distance(mesh.bounds().extents, Vector3(1, 2, 3)), 0.0f, 1e-6f);
    uint64_t before = mesh.version();
    auto vertices = mesh.vertices();
    for (Vector3& v : vertices) v += Vector3(10, 0, 0);
    mesh.SetVertices(vertices);
    EXPECT_NEAR(glm::distance(mesh.bounds().center, Vector3(10, 0, 0)), 0.0f, 1e-5f);
    EXPECT_GT(mesh.version(), before);
    // Read again because SetVertices has already raised the version. Otherwise the check after
    // MarkChanged would pass without it.
    before = mesh.version();
    mesh.EditData().positions[0].y = 50;
    // EditData hands out the data for direct writing. MarkChanged then moves the version and
    // brings the bounds up to date with it.
    mesh.MarkChanged();
    EXPECT_GT(mesh.version(), before);
    EXPECT_NEAR(mesh.bounds().max().y, 50.0f, 1e-5f);
}

TEST(MeshTest, FaultyDataIsNamedNotDrawn) {
    struct Case {
        const char* name;
        void (*spoil)(MeshData&);
        const char* expected;
    };
    const Case cases[] = {
        {"index past the end", [](MeshData& m) { m.indices[4] = 99; },
         "triangle index 99 is past the last of 24 vertices"},
        {"short colours", [](MeshData& m) { m.colors.pop_back(); }, "colors has 23 entries for 24 vertices"},
        {"half a triangle", [](MeshData& m) { m.indices.pop_back(); }, "not a multiple of 3"},
        {"short blend shape",
         [](MeshData& m) {
             m.blendShapes.push_back({"fill", {Vector3(0)}});
         },
         "blend shape \"fill\" has 1 deltas for 24 vertices"},
    };
    // An intact cube reports an empty string, so the messages below come from the spoiling alone.
    EXPECT_EQ(Mesh(engine::Primitives::Cube()).Problem(), "");
    for (const Case& c : cases) {
        // Each case spoils a fresh cube, so the faults do not add up.
        MeshData data = engine::Primitives::Cube();
        c.spoil(data);
        EXPECT_NE(Mesh(data).Problem().find(c.expected), std::string::npos)
            << c.name << ": " << Mesh(data).Problem();
    }
}

class MeshRendererTest : public testing_support::EngineTest {};

TEST_F(MeshRendererTest, BlendWeightsByNameAndIndexMoveTheVertices) {
    MeshData data = engine::Primitives::Quad(1, 1);
    MeshData::BlendShape fill{"fill", std::vector<Vector3>(data.positions.size(), Vector3(0, 0, 0.5f))};
    data.blendShapes.push_back(fill);
    auto& object = engine::GameObject::Create("Sail");
    object.AddComponent<engine::MeshFilter>().SetMesh(data);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();

    EXPECT_FALSE(renderer.HasBlendWeights());
    EXPECT_TRUE(renderer.SetBlendShapeWeight("fill", 0.5f));
    EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(0), 0.5f);
    auto blended = engine::BlendedPositions(*renderer.mesh(), renderer.blendShapeWeights());
    // Weight 0.5 times the delta of 0.5 moves the flat quad's vertices by 0.25.
    EXPECT_NEAR(blended[0].z, 0.25f, 1e-6f);

    // An unknown name returns false and an index past the last shape is refused. Each leaves a
    // warning that names the object.
    EXPECT_FALSE(renderer.SetBlendShapeWeight("luff", 1.0f));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "No blend shape \"luff\" on Sail"));
    renderer.SetBlendShapeWeight(3, 1.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "Blend shape index 3 is out of range on Sail (the mesh has 1)"));
}

TEST_F(MeshRendererTest, OwnMaterialIsCopiedOffTheSharedOne) {
    auto shared = engine::Material::MakeLit(engine::Colors::White, "Buoy");
    auto& a = engine::GameObject::Create("A").AddComponent<engine::MeshRenderer>();
    auto& b = engine::GameObject::Create("B").AddComponent<engine::MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // The first call to material() gives this renderer a copy of its own, and from then on
    // sharedMaterial() returns that copy. Writing through the shared pointer instead would light
    // every buoy.
    a.material().emission = engine::Colors::Red;  // one lantern lights up
    EXPECT_EQ(shared->emission, engine::Colors::Black);
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(a.sharedMaterial()->emission, engine::Colors::Red);
    // Changing its own copy again does not copy again.
    auto own = a.sharedMaterial();
    a.material().color = engine::Colors::Green;
    // Compares pointers, not colours: a second copy would look the same but fail here.
    EXPECT_EQ(a.sharedMaterial(), own);
}

}  // namespace
