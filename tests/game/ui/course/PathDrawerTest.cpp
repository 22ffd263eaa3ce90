// The ribbon laid along a course line: its vertices, faces, looks and how it clears.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ui/course/PathDrawer.h"
#include "support/EngineTest.h"

namespace path_drawer_test {
namespace {

using namespace engine;

class PathDrawerTest : public testing_support::EngineTest {
protected:
    PathDrawer& Drawer() { return GameObject::Create("Path").AddComponent<PathDrawer>(); }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Which way a triangle faces (a triangle (a, b, c) faces along cross(b - a, c - a)).
Vector3 Facing(const PathDrawer& drawer, PathDrawer::SubMesh part, std::size_t triangle) {
    const auto& t = drawer.triangles(part);
    const auto& v = drawer.vertices();
    Vector3 a = v[t[triangle * 3]], b = v[t[triangle * 3 + 1]], c = v[t[triangle * 3 + 2]];
    return Vec::Normalized(Vec::Cross(b - a, c - a));
}

TEST_F(PathDrawerTest, CreatingItGivesTheObjectAMeshHolderAndRenderers) {
    PathDrawer& drawer = Drawer();
    EXPECT_NE(drawer.gameObject().GetComponent<MeshFilter>(), nullptr);
    EXPECT_NE(drawer.meshRenderer(), nullptr);
    ASSERT_NE(drawer.mesh(), nullptr);
    EXPECT_EQ(drawer.gameObject().GetComponent<MeshFilter>()->sharedMesh().get(), drawer.mesh());
    ASSERT_NE(drawer.undersideRenderer(), nullptr);
    EXPECT_EQ(drawer.undersideRenderer()->gameObject().name, "PathUnderside");
}

TEST_F(PathDrawerTest, AStraightPathMakesARoadOfEightVerticesAPointFacingUpOnTopAndDownBelow) {
    PathDrawer& drawer = Drawer();
    drawer.DrawPath({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
    ASSERT_EQ(drawer.vertices().size(), 24u);
    EXPECT_EQ(drawer.pointCount(), 3);
    // Heading +Z the side is +X: the left edge at -roadWidth, the right at +roadWidth, the underside 0.15
    // lower.
    ExpectNear(drawer.vertices()[8], Vector3(-0.4f, 0, 1));
    ExpectNear(drawer.vertices()[9], Vector3(0.4f, 0, 1));
    ExpectNear(drawer.vertices()[10], Vector3(-0.4f, -0.15f, 1));
    ExpectNear(drawer.vertices()[11], Vector3(0.4f, -0.15f, 1));
    for (int copy = 12; copy < 16; ++copy) ExpectNear(drawer.vertices()[copy], drawer.vertices()[copy - 4]);
    // Normals: up on top, down below, out to each side on the copies.
    ExpectNear(drawer.normals()[0], Vec::up);
    ExpectNear(drawer.normals()[2], Vec::down);
    ExpectNear(drawer.normals()[4], Vec::left);
    ExpectNear(drawer.normals()[7], Vec::right);
    EXPECT_EQ(drawer.uvs()[0], Vector2(0, 1));
    EXPECT_EQ(drawer.uvs()[1], Vector2(1, 1));
    EXPECT_EQ(drawer.uvs()[2], Vector2(0, 0));
    // Two triangles on top, two below and four on the sides for each step.
    EXPECT_EQ(drawer.triangles(PathDrawer::kTop).size(), 2u * 2 * 3);
    EXPECT_EQ(drawer.triangles(PathDrawer::kUnderside).size(), 2u * 2 * 3);
    EXPECT_EQ(drawer.triangles(PathDrawer::kSides).size(), 2u * 4 * 3);
    for (std::size_t t = 0; t < 4; ++t) {
        ExpectNear(Facing(drawer, PathDrawer::kTop, t), Vec::up);
        ExpectNear(Facing(drawer, PathDrawer::kUnderside, t), Vec::down);
    }
    // The meshes hold what was drawn: the road has the top, the underside mesh the rest.
    EXPECT_EQ(drawer.mesh()->triangleCount(), 4);
    EXPECT_EQ(drawer.undersideMesh()->triangleCount(), 12);
    EXPECT_TRUE(drawer.mesh()->Problem().empty()) << drawer.mesh()->Problem();
    EXPECT_TRUE(drawer.undersideMesh()->Problem().empty()) << drawer.undersideMesh()->Problem();
}

TEST_F(PathDrawerTest, PointsAreStoredInTheDrawersOwnSpaceAndTheLastPointUsesTheStepBeforeIt) {
    PathDrawer& drawer = Drawer();
    drawer.transform().SetPosition(Vector3(10, 0, 0));
    drawer.roadWidth = -1.0f;  // the width counts as a distance either way
    drawer.DrawPath({Vector3(10, 0, 0), Vector3(20, 0, 0)});
    // Heading +X the side is -Z (up x right); at the last point the direction is the step before it.
    ExpectNear(drawer.vertices()[8], Vector3(10, 0, 1));
    ExpectNear(drawer.vertices()[9], Vector3(10, 0, -1));
}

TEST_F(PathDrawerTest, ASinglePointHasNoSideAndNoFacesAndAnEmptyListClears) {
    PathDrawer& drawer = Drawer();
    drawer.DrawPath({Vector3(1, 0, 1)});
    EXPECT_EQ(drawer.vertices().size(), 8u);
    ExpectNear(drawer.vertices()[0], Vector3(1, 0, 1));
    EXPECT_TRUE(drawer.triangles(PathDrawer::kTop).empty());
    drawer.DrawPath({Vector3(0), Vector3(0, 0, 1)});
    EXPECT_EQ(drawer.mesh()->triangleCount(), 2);
    drawer.DrawPath({});
    EXPECT_EQ(drawer.mesh()->vertexCount(), 0);
    EXPECT_EQ(drawer.mesh()->triangleCount(), 0);
    EXPECT_EQ(drawer.undersideMesh()->triangleCount(), 0);
}

TEST_F(PathDrawerTest, LooksGoOnOnlyAsAPairAndTheRoadLookCanBeSwapped) {
    PathDrawer& drawer = Drawer();
    auto road = Material::MakeUnlit(Colors::Green, "Road");
    auto under = Material::MakeUnlit(Colors::Grey, "Under");
    auto matched = Material::MakeUnlit(Colors::Yellow, "Matched");
    drawer.SetRoadMaterial(road);
    EXPECT_NE(drawer.meshRenderer()->sharedMaterial(), road);
    drawer.SetUndersideMaterial(under);
    EXPECT_EQ(drawer.meshRenderer()->sharedMaterial(), road);
    EXPECT_EQ(drawer.undersideRenderer()->sharedMaterial(), under);
    drawer.SetRoadMaterial(matched);
    EXPECT_EQ(drawer.meshRenderer()->sharedMaterial(), matched);
    EXPECT_EQ(drawer.undersideRenderer()->sharedMaterial(), under);
}

TEST_F(PathDrawerTest, EveryRedrawReplacesTheWholeRibbon) {
    PathDrawer& drawer = Drawer();
    std::vector<Vector3> longPath;
    for (int i = 0; i < 20; ++i) longPath.push_back(Vector3(0, 0, static_cast<float>(i)));
    drawer.DrawPath(longPath);
    EXPECT_EQ(drawer.mesh()->vertexCount(), 160);
    drawer.DrawPath({Vector3(0), Vector3(0, 0, 1)});
    EXPECT_EQ(drawer.mesh()->vertexCount(), 16);
    EXPECT_EQ(drawer.triangles(PathDrawer::kSides).size(), 12u);
}

}  // namespace
}  // namespace path_drawer_test
