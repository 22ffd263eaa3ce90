/*
 * Steps a Flock through engine frames and checks the speeds, gaps, waypoints and view state its
 * swimmers end up with. MakeFlock builds the pod, an anchor and a row of swimmers; a test then
 * sets the flock's public fields before it steps time. A frame counts as 1/60 s, so long runs are
 * written as 60 times seconds. Steering is also checked on its own by calling Steer with plain
 * vectors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Flock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

using engine::Flock;
using engine::GameObject;
using engine::Vector3;

namespace {

class FlockTest : public testing_support::EngineTest {
protected:
    // Each call points the anchor member at a newly made object, so a test that loops moves the
    // anchor of its latest flock.
    Flock& MakeFlock(int swimmers, Vector3 start = Vector3(0)) {
        GameObject& pod = GameObject::Create("Pod");
        anchor = &GameObject::Create("Anchor");
        auto& flock = pod.AddComponent<Flock>();
        flock.anchor = &anchor->transform();
        for (int i = 0; i < swimmers; ++i) {
            GameObject& s = GameObject::Create("Swimmer" + std::to_string(i));
            s.transform().SetPosition(start + Vector3(static_cast<float>(i) * 0.5f, 0, 0));
            flock.AddSwimmer(s.transform());
        }
        return flock;
    }

    static float Speed(const Flock::Swimmer& s) { return engine::Vec::Magnitude(s.velocity); }

    GameObject* anchor = nullptr;
};

TEST_F(FlockTest, SwimmersKeepWithinTheirSpeedsAndReachAMovingAnchor) {
    struct Case {
        float minSpeed, maxSpeed, acceleration, anchorSpeed;
    };
    // The anchor is slower than maxSpeed in each case (2 against 4, 5 against 8, 0 against 3, 1
    // against 3); otherwise the distance check after the run could not hold. The last case has
    // equal limits, which pins the speed at 3.
    for (const Case c : {Case{1, 4, 3, 2}, Case{2, 8, 6, 5}, Case{0, 3, 1, 0}, Case{3, 3, 10, 1}}) {
        SCOPED_TRACE(testing::Message() << "min " << c.minSpeed << " max " << c.maxSpeed);
        Flock& flock = MakeFlock(4, {-40, 0, 0});
        flock.minSpeed = c.minSpeed;
        flock.maxSpeed = c.maxSpeed;
        flock.acceleration = c.acceleration;
        float slowest = 1e9f, fastest = 0;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            anchor->transform().SetPosition({0, 0, c.anchorSpeed * static_cast<float>(frame) / 60.0f});
            Frame();
            for (const auto& s : flock.swimmers()) {
                slowest = std::min(slowest, Speed(s));
                fastest = std::max(fastest, Speed(s));
            }
        }
        EXPECT_GE(slowest, c.minSpeed - 1e-3f);
        EXPECT_LE(fastest, c.maxSpeed + 1e-3f);
        // Where the anchor can be kept up with, the swimmers are round it.
        EXPECT_LT(engine::Vec::Distance(flock.Centre(), flock.AnchorPosition()), flock.waypointRadius + 4.0f);
        // Each swimmer faces the way it swims.
        for (const auto& s : flock.swimmers()) {
            // A dot product of unit vectors above 0.99 means the two directions differ by about 8
            // degrees at most.
            EXPECT_GT(engine::Vec::Dot(s.transform->forward(), engine::Vec::Normalized(s.velocity)), 0.99f);
        }
        engine::Destroy(flock.gameObject());
        Frame();
    }
}

TEST_F(FlockTest, AccelerationLimitsHowFastASwimmerTurns) {
    // The change of velocity is capped at acceleration times the step, 2 * 0.1 = 0.2, however far
    // behind the target lies.
    const Vector3 turned = Flock::Steer({5, 0, 0}, {-100, 0, 0}, Vector3(0), 1, 5, 2, 0.1f);
    EXPECT_NEAR(engine::Vec::Distance(turned, {5, 0, 0}), 0.2f, 1e-4f);
    // Never below the minimum, even when turning through zero: it keeps its heading.
    const Vector3 slowed = Flock::Steer({0.1f, 0, 0}, {0, 0, 0.01f}, Vector3(0), 2, 5, 0.5f, 0.1f);
    // One step can change the speed by 0.5 * 0.1 = 0.05 at most, so from 0.1 a result of 2 can
    // only come from the minimum.
    EXPECT_NEAR(engine::Vec::Magnitude(slowed), 2.0f, 1e-4f);
    // A standing start heads for the target.
    const Vector3 start = Flock::Steer(Vector3(0), {0, 0, 10}, Vector3(0), 1, 5, 1, 0.1f);
    EXPECT_GT(start.z, 0.0f);
}

TEST_F(FlockTest, SeparationKeepsSwimmersApart) {
    Flock& flock = MakeFlock(6, {0, 0, 0});
    flock.waypointRadius = 0.5f;  // all heading for the same spot
    flock.separationDistance = 3.0f;
    flock.maxSpeed = 3;
    // The swimmers start 0.5 apart, below the 0.8 demanded later, so they get 20 seconds to spread
    // before the gaps are measured.
    Frames(60 * 20);
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Frame();
        const auto& s = flock.swimmers();
        for (size_t i = 0; i < s.size(); ++i)
            for (size_t j = i + 1; j < s.size(); ++j)
                closest = std::min(
                    closest, engine::Vec::Distance(s[i].transform->position(), s[j].transform->position()));
    }
    EXPECT_GT(closest, 0.8f);
}

TEST_F(FlockTest, ForcedWaypointDelayPicksNewWaypoints) {
    for (const float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        Flock& flock = MakeFlock(1, {0, 0, 0});
        flock.waypointRadius = 20;
        flock.waypointReachedDistance = 0;  // only forcing changes it
        flock.forcedRandomWaypointDelay = delay;
        int changes = 0;
        Vector3 last = flock.swimmers()[0].waypoint;
        for (int frame = 0; frame < 60 * 5; ++frame) {
            Frame();
            if (flock.swimmers()[0].waypoint != last) ++changes;
            last = flock.swimmers()[0].waypoint;
        }
        // A delay of 0 turns forcing off. With 0.5 s, the 300 frames last 5 s and give about 10
        // changes.
        if (delay == 0)
            EXPECT_EQ(changes, 0);
        else
            EXPECT_NEAR(changes, 10, 2);
        engine::Destroy(flock.gameObject());
        Frame();
    }
}

TEST_F(FlockTest, OffscreenBoostOnlyOutOfTheCamerasView) {
    GameObject& eye = GameObject::Create("Camera");
    eye.AddComponent<engine::Camera>();
    eye.transform().SetPosition({0, 0, -10});  // looking along +Z at the origin
    Flock& flock = MakeFlock(2, {0, 0, 0});
    flock.waypointRadius = 0;
    flock.maxSpeed = 2;
    // This adds up to 100 / 60 = 1.67 to the speed per frame, so even the boosted 12 is reached in
    // about 8 of the 30 frames.
    flock.acceleration = 100;
    // The second swimmer is behind the camera, far from the anchor.
    flock.swimmers()[1].transform->SetPosition({0, 0, -200});
    anchor->transform().SetPosition({0, 0, 50});
    for (auto& s : flock.swimmers()) s.offscreenSpeedBoost = 10;
    // Half a second moves the boosted swimmer 6 units at most, from -200 to -194, so it is still
    // behind the camera at -10.
    Frames(30);
    EXPECT_FALSE(flock.swimmers()[0].offscreen);
    EXPECT_TRUE(flock.swimmers()[1].offscreen);
    EXPECT_LE(Speed(flock.swimmers()[0]), 2.0f + 1e-3f);
    // The boost is added to maxSpeed: 2 + 10 = 12.
    EXPECT_NEAR(Speed(flock.swimmers()[1]), 12.0f, 1e-3f);
}

TEST_F(FlockTest, DestroyedSwimmersLeaveTheFlock) {
    Flock& flock = MakeFlock(3);
    engine::Destroy(flock.swimmers()[1].transform->gameObject());
    Frames(2);
    EXPECT_EQ(flock.swimmers().size(), 2u);
}

}  // namespace
