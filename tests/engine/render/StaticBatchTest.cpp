// Merging the meshes of things that stand still: fewer draws, the same picture.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/StaticBatch.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Vector3;

// Builds a scene whose parts differ in just the ways that matter to merging: placement, material
// and mirroring. The tests then compare draw counts, vertices and pictures from before and after
// Combine.
class StaticBatchTest : public render_test::RenderTest {
protected:
    // A row of lit boxes under one parent sharing a material, one box in a material of its own, and one
    // mirrored box.
    GameObject& BuildRow() {
        auto& sun = GameObject::Create("Sun");
        sun.transform().SetEulerAngles({40, 30, 0});
        sun.AddComponent<engine::Light>();
        MakeCamera({0, 2, -12}, {10, 0, 0});
        shared = engine::Material::MakeLit(Color(0.8f, 0.5f, 0.3f, 1));
        GameObject& row = GameObject::Create("Row");
        // The parent is itself moved and turned, so merged vertices land in the right place only
        // if its transform is accounted for as well as each box's own.
        row.transform().SetPosition({0.5f, 0, 1});
        row.transform().SetEulerAngles({0, 15, 0});
        // The boxes go to x = -2.4, -0.8, 0.8 and 2.4 with turns of 0, 20, 40 and 60, so no two
        // share a transform.
        for (int i = 0; i < 4; ++i) {
            GameObject& box =
                MakeMesh("Box", engine::Primitives::Cube({1, 2, 1}), {i * 1.6f - 2.4f, 0, 0}, shared);
            box.transform().SetParent(&row.transform(), false);
            box.transform().SetEulerAngles({0, i * 20.0f, 0});
        }
        GameObject& own = MakeMesh("Own", engine::Primitives::Cube(), {0, 2, 0}, engine::Material::MakeLit());
        own.transform().SetParent(&row.transform(), false);
        GameObject& mirrored = MakeMesh("Mirrored", engine::Primitives::Cube(), {0, -1.6f, 0}, shared);
        mirrored.transform().SetParent(&row.transform(), false);
        // A negative scale on one axis reverses the winding of the triangles. A merge that baked
        // the positions but kept the index order would turn this box inside out.
        mirrored.transform().SetLocalScale({-1, 1, 1});
        return row;
    }

    // Counts the pixels whose colours are more than 0.02 apart, about 5 steps of 255 in a single
    // channel, so rounding in the shading is ignored. The loops run over the size of a, so b must
    // be at least as large.
    static int Differing(const engine::Texture2D& a, const engine::Texture2D& b) {
        int count = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                if (render_test::ColorDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > 0.02f) ++count;
            }
        }
        return count;
    }

    std::shared_ptr<engine::Material> shared;
};

// Draws the row, merges it and draws it again. The two pictures may differ in fewer than 320 * 240
// / 200 = 384 pixels, half a percent, which leaves room for edges that rasterize slightly
// differently.
TEST_F(StaticBatchTest, SameMaterialBecomesOneDrawThatLooksTheSame) {
    GameObject& row = BuildRow();
    Frame();
    const engine::Texture2D before = Capture();
    // Copied into plain ints here because the second Capture draws again, and its figures are read
    // through the same stats().
    const int drawsBefore = renderer->stats().drawCalls;
    const int trianglesBefore = renderer->stats().triangles;
    // Four boxes, "Own" and "Mirrored", one draw each.
    ASSERT_EQ(drawsBefore, 6);

    GameObject& world = GameObject::Create("World");
    const auto batches = engine::StaticBatch::Combine({&row}, world, "RowBatch");
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]->transform().Path(), "World/RowBatch");
    EXPECT_EQ(batches[0]->GetComponent<MeshRenderer>()->sharedMaterial(), shared);
    // Four boxes and the mirrored one, at 12 triangles per cube: 60.
    EXPECT_EQ(batches[0]->GetComponent<MeshRenderer>()->mesh()->triangleCount(), 5 * 12);
    // The parts stay, their renderers off; the box in its own material is left as it was.
    int off = 0;
    for (MeshRenderer* r : engine::FindObjectsOfType<MeshRenderer>(true)) {
        if (r->gameObject().name == "Own") {
            EXPECT_TRUE(r->enabled());
        }
        if (r->gameObject().name == "Box" || r->gameObject().name == "Mirrored") {
            EXPECT_FALSE(r->enabled());
            ++off;
        }
    }
    // The checks in the loop would pass unnoticed if no renderer were found, so the count proves
    // that all five merged parts were seen.
    EXPECT_EQ(off, 5);

    Frame();
    const engine::Texture2D after = Capture();
    // One draw for the batch and one for "Own".
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    // An unchanged total shows that the merged parts are not drawn a second time by their old
    // renderers.
    EXPECT_EQ(renderer->stats().triangles, trianglesBefore);
    // Everything is where it was, in the same light.
    EXPECT_LT(Differing(before, after), kWidth * kHeight / 200);
}

// Here the row is both the source and the parent of the batch, so the merged vertices are expected
// in the row's frame and the batch has to follow when the row moves.
TEST_F(StaticBatchTest, BatchMovesWithTheObjectItWasMadeIn) {
    GameObject& row = BuildRow();
    const auto batches = engine::StaticBatch::Combine({&row}, row, "RowBatch");
    ASSERT_EQ(batches.size(), 1u);
    const engine::Mesh& merged = *batches[0]->GetComponent<MeshRenderer>()->mesh();
    const engine::Transform* first = row.transform().Find("Box");
    // The cube measures 1 by 2 by 1, so (0.5, 1, 0.5) is a corner in the box's own frame. It goes
    // out to world space and back into the row's frame.
    ASSERT_NE(first, nullptr);
    // The first box's corner, found in the batch in the row's own frame.
    const Vector3 corner = row.transform().InverseTransformPoint(first->TransformPoint({0.5f, 1, 0.5f}));
    bool found = false;
    // Compared within a tolerance, since the test and the merge may round the same corner
    // differently.
    for (const Vector3& p : merged.vertices()) found |= glm::distance(p, corner) < 1e-4f;
    EXPECT_TRUE(found);
    row.transform().SetPosition({0, 10, 0});
    // The batch sits at the row's origin, so its world height equals the row's new 10.
    EXPECT_NEAR(batches[0]->transform().position().y, 10.0f, 1e-5f);
}

TEST_F(StaticBatchTest, LeavesOutWhatIsStillShapedAndWhatIsAlone) {
    GameObject& root = GameObject::Create("Root");
    auto material = engine::Material::MakeLit();
    engine::MeshData sail = engine::Primitives::Quad(1, 1);
    // A blend shape carries one offset per vertex, hence the size taken from positions.
    sail.blendShapes.push_back({"fill", std::vector<Vector3>(sail.positions.size(), Vector3(0, 0, 0.3f))});
    for (int i = 0; i < 2; ++i) {
        GameObject& part = MakeMesh("Sail", sail, {static_cast<float>(i), 0, 0}, material);
        part.transform().SetParent(&root.transform(), false);
    }
    // Both sails have the shape, but only the first gets a weight, so the second is still a
    // candidate for merging.
    root.transform().GetChild(0)->GetComponent<MeshRenderer>()->SetBlendShapeWeight(0, 1.0f);
    // Two sails of one material, but one is trimmed: nothing left to merge it with.
    EXPECT_TRUE(engine::StaticBatch::Combine({&root}, root, "Batch").empty());
    // With no batch made, both renderers must stay on, or the sails would vanish from the picture.
    EXPECT_TRUE(root.transform().GetChild(0)->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(root.transform().GetChild(1)->GetComponent<MeshRenderer>()->enabled());
    // Only the sources themselves when asked.
    GameObject& a = MakeMesh("A", engine::Primitives::Cube(), {0, 0, 0}, material);
    GameObject& b = MakeMesh("B", engine::Primitives::Cube(), {2, 0, 0}, material);
    b.transform().SetParent(&a.transform(), true);
    // Without children only A is considered, and one mesh makes no batch; with them B joins and
    // one batch results. The empty case runs first because a successful merge switches off the
    // renderers it used.
    EXPECT_TRUE(engine::StaticBatch::Combine({&a}, a, "Batch", false).empty());
    EXPECT_EQ(engine::StaticBatch::Combine({&a}, a, "Batch", true).size(), 1u);
}

}  // namespace
