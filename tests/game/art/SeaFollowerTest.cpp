#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/art/SeaFollower.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class SeaFollowerTest : public testing_support::EngineTest {};

TEST_F(SeaFollowerTest, TheGridFollowsTheCameraInStepsAndPaintsTheShallowsWhereTheyLie) {
    engine::GameObject& eye = engine::GameObject::Create("Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<engine::Camera>();
    eye.transform().SetPosition({0, 5, -12});  // looking along +Z: the point ahead is the origin
    engine::GameObject& water = engine::GameObject::Create("Water");
    water.AddComponent<engine::MeshFilter>();
    auto& sea = water.AddComponent<art::SeaFollower>();
    sea.shallows = {{60, 0, 20}};
    sea.Follow();
    Frame();
    EXPECT_EQ(sea.repaints(), 1);
    EXPECT_EQ(sea.centre(), Vector2(0, 0));

    struct Case {
        float cameraX;  // where the camera goes, across
        float centreX;  // where the grid's middle is then
        int repaints;
    };
    for (const Case c : {Case{5, 0, 1}, Case{-11, 0, 1}, Case{13, 16, 2}, Case{9, 16, 2}, Case{64, 64, 3}}) {
        SCOPED_TRACE(c.cameraX);
        eye.transform().SetPosition({c.cameraX, 5, -12});
        Frame();
        EXPECT_EQ(sea.centre(), Vector2(c.centreX, 0));
        EXPECT_EQ(sea.repaints(), c.repaints);
    }
    // The shallows are painted at their place in the world, wherever the grid has gone.
    const engine::Mesh& mesh = *water.GetComponent<engine::MeshFilter>()->sharedMesh();
    const Vector3 origin = water.transform().position();
    for (size_t i = 0; i < mesh.data().positions.size(); i += 37) {
        const Vector3 p = mesh.data().positions[i] + origin;
        EXPECT_FLOAT_EQ(mesh.colors()[i].a, art::PaintedDepth({p.x, p.z}, sea.shallows));
    }
}

}  // namespace
