/*
 * Checks how often a floating object is moved on the waves. FramesPerUpdate is asked directly for
 * a set of places, and then real objects are run frame by frame while their changes of height are
 * counted. The second test depends on a tagged main camera, since without a camera the answer is
 * an update on every frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WaterSettings.h"
#include "game/art/ShowcaseMotion.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector3;

class FloatOnWavesRate : public testing_support::EngineTest {};

TEST_F(FloatOnWavesRate, EveryFrameInViewLessOftenFarOffOrOutOfSight) {
    EXPECT_EQ(art::FloatOnWaves::FramesPerUpdate(nullptr, {0, 0, 500}), 1);
    engine::GameObject& eye = engine::GameObject::Create("Camera");
    auto& camera = eye.AddComponent<engine::Camera>();
    // Far enough that the case 400 units away is slowed by its distance and not by falling past
    // the far plane.
    camera.farClipPlane = 2000;
    struct Case {
        Vector3 at;
        int every;
    };
    // The camera stands at the origin looking along positive z. The last case is in front of it
    // but about 88 degrees to the side, so it counts as out of sight.
    for (const Case c : {Case{{0, 0, 20}, 1}, Case{{0, 0, 140}, 1}, Case{{0, 0, 400}, 3},
                         Case{{0, 0, -20}, 8}, Case{{300, 0, 10}, 8}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.z);
        EXPECT_EQ(art::FloatOnWaves::FramesPerUpdate(&camera, c.at), c.every);
    }
}

TEST_F(FloatOnWavesRate, AFloatInViewRidesEveryFrameAndOneBehindTheCameraLessOften) {
    engine::GameObject& eye = engine::GameObject::Create("Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<engine::Camera>();
    ASSERT_NE(engine::Camera::main(), nullptr);
    engine::GameObject& buoy = engine::GameObject::Create("Buoy");
    buoy.transform().SetPosition({0, 0, 15});
    buoy.AddComponent<art::FloatOnWaves>().easeOffUnseen = true;
    engine::WaterSettings::Get().waves = engine::WaterSettings::HarbourWaves();
    // One frame puts the buoy on the water before its height is noted.
    Frame();
    int moves = 0;
    float last = buoy.transform().position().y;
    for (int i = 0; i < 30; ++i) {
        Frame();
        moves += buoy.transform().position().y != last;
        last = buoy.transform().position().y;
    }
    // Two of the 30 frames may show no change, as can happen when a wave is near its turning
    // point.
    EXPECT_GE(moves, 28);
    engine::GameObject& behind = engine::GameObject::Create("Behind");
    behind.transform().SetPosition({0, 0, -15});
    behind.AddComponent<art::FloatOnWaves>().easeOffUnseen = true;
    Frames(2);
    moves = 0;
    last = behind.transform().position().y;
    for (int i = 0; i < 32; ++i) {
        Frame();
        moves += behind.transform().position().y != last;
        last = behind.transform().position().y;
    }
    // One update in 8 frames gives exactly 4 in 32, wherever in the cycle the counting starts.
    EXPECT_EQ(moves, 4);
}

}  // namespace
