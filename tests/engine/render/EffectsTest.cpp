// Trails, lines and particles stepped on game time, and the ribbons they turn into.

#include <gtest/gtest.h>

#include <cmath>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector3;

// Steps trails, lines and particles through frames or a direct simulation, then reads back their
// points, vertices or particles. Trail cases move one boat and compare the stored points, oldest
// first, with the ribbon points that TrailPoints derives from them. Ribbon and line cases feed in
// a few known positions and check the geometry that comes out. Particle cases begin with a seeded
// system that is already playing, so several stop or clear it before they count.
class TrailTest : public testing_support::EngineTest {
protected:
    TrailTest()
        : boat(engine::GameObject::Create("Boat")), trail(boat.AddComponent<engine::TrailRenderer>()) {}

    // Moves the boat `metresPerFrame` along +Z each frame.
    void Sail(int frames, float metresPerFrame) {
        for (int i = 0; i < frames; ++i) {
            // Moves before stepping, so that the frame sees the new position.
            boat.transform().Translate({0, 0, metresPerFrame}, engine::Space::World);
            Frame();
        }
    }

    // Members are initialised in declaration order, so boat must stay above trail, whose
    // initialiser adds a component to it.
    engine::GameObject& boat;
    engine::TrailRenderer& trail;
};

TEST_F(TrailTest, PointsAreSpacedByTheMinimumDistance) {
    trail.minVertexDistance = 0.5f;
    Sail(20, 0.1f);  // 2 m in steps of 0.1 m: a point about every fifth frame
    EXPECT_GE(trail.positionCount(), 3);
    EXPECT_LE(trail.positionCount(), 4);
    for (int i = 1; i < trail.positionCount(); ++i) {
        // Summed float steps can land just under 0.5 m on the fifth frame, which puts the point
        // off to the sixth. A gap is therefore 0.5 or 0.6 m.
        float gap = trail.GetPosition(i).z - trail.GetPosition(i - 1).z;
        EXPECT_GE(gap, 0.5f - 1e-4f);
        EXPECT_LT(gap, 0.6f + 1e-4f);
    }
    // While it waits for the next point, the ribbon still reaches the boat.
    auto points = engine::TrailPoints(trail);
    EXPECT_EQ(points.back().position, boat.transform().position());
}

TEST_F(TrailTest, ATrailLaidOnASurfaceKeepsItsPointsAtItsHeight) {
    // A wake: the stern bobs up and down, the foam stays on the water.
    trail.minVertexDistance = 0.0f;
    trail.pointHeight = 0.04f;
    for (int i = 0; i < 30; ++i) {
        boat.transform().SetPosition(
            {0, 0.6f * std::sin(static_cast<float>(i)), 0.2f * static_cast<float>(i)});
        Frame();
    }
    // Without enough points the loops below would pass while checking next to nothing.
    ASSERT_GT(trail.positionCount(), 20);
    for (int i = 0; i < trail.positionCount(); ++i) EXPECT_FLOAT_EQ(trail.GetPosition(i).y, 0.04f) << i;
    // The ribbon's end that reaches for the boat must take the fixed height too, not the boat's
    // own.
    for (const auto& point : engine::TrailPoints(trail)) EXPECT_FLOAT_EQ(point.position.y, 0.04f);
}

TEST_F(TrailTest, PointsOlderThanTheLifetimeGoAndWidthAndColourFollowAge) {
    trail.time = 1.0f;
    trail.minVertexDistance = 0.0f;
    trail.widthCurve = engine::AnimationCurve::Linear(0, 2, 1, 0);  // wide at the boat, nothing at the end
    trail.colorGradient = engine::Gradient::FadeOut(engine::Colors::White);
    Sail(120, 0.1f);  // two seconds
    ASSERT_GT(trail.positionCount(), 50);
    // 120 frames lay about 120 points, and roughly the last 60 are young enough to stay. The two
    // spare allow for the points at either end of the second.
    EXPECT_LE(trail.positionCount(), 62) << "one second of points at 60 frames a second";
    float oldest = engine::Time::time() - trail.points().front().birthTime;
    EXPECT_LE(oldest, 1.0f + 1e-4f);

    auto points = engine::TrailPoints(trail);
    EXPECT_NEAR(points.back().width, 2.0f, 1e-3f);
    EXPECT_NEAR(points.back().color.a, 1.0f, 1e-3f);
    // Points lie a sixtieth of a second apart, so the oldest has an age of about 0.98. That leaves
    // a width of 2 * 0.02 = 0.04 and an alpha near 0.02.
    EXPECT_LT(points.front().width, 0.1f);
    EXPECT_LT(points.front().color.a, 0.05f);
}

TEST_F(TrailTest, StoppedEmissionAddsNothingAndClearDropsEverything) {
    trail.minVertexDistance = 0.0f;
    Sail(10, 0.2f);
    int drawn = trail.positionCount();
    trail.emitting = false;
    // These 20 frames take a third of a second. The count holds only while the default lifetime is
    // longer than that, since expiry goes on without emission.
    Sail(10, 0.2f);
    EXPECT_EQ(trail.positionCount(), drawn);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_FALSE(trail.emitting) << "clearing keeps emission as it was";
}

TEST_F(TrailTest, PausedGameFreezesTheTrail) {
    trail.time = 0.5f;
    trail.minVertexDistance = 0.0f;
    Sail(10, 0.1f);
    int drawn = trail.positionCount();
    engine::Time::SetTimeScale(0);
    // At normal speed this would be two seconds, four times the lifetime. Ageing by frames would
    // empty the trail, and adding a point per frame would lengthen it.
    Frames(120);
    EXPECT_EQ(trail.positionCount(), drawn);
}

TEST(RibbonTest, StripFacesTheCameraWithItsWidthAcross) {
    std::vector<engine::RibbonPoint> points = {{{0, 0, 0}, 1.0f, engine::Colors::Red},
                                               {{10, 0, 0}, 1.0f, engine::Colors::Red}};
    std::vector<engine::GpuVertex> vertices;
    std::vector<uint32_t> indices;
    // Each point becomes a pair of vertices and each segment two triangles: 2 points give 4
    // vertices and 6 indices.
    engine::AppendRibbon(points, false, engine::LineAlignment::View, {5, 0, -10}, vertices, indices);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(indices.size(), 6u);
    // A camera in front sees the line along X: the ribbon's width is across, along Y.
    EXPECT_NEAR(std::abs(vertices[0].position.y - vertices[1].position.y), 1.0f, 1e-5f);
    EXPECT_NEAR(vertices[0].position.z, 0.0f, 1e-5f);

    // AppendRibbon adds to the buffers, so without clearing, vertices[0] would still belong to the
    // previous strip.
    vertices.clear();
    indices.clear();
    engine::AppendRibbon(points, false, engine::LineAlignment::Flat, {5, 0, -10}, vertices, indices);
    EXPECT_NEAR(std::abs(vertices[0].position.z - vertices[1].position.z), 1.0f, 1e-5f)
        << "flat on the water";

    vertices.clear();
    indices.clear();
    points.push_back({{10, 0, 10}, 1.0f, engine::Colors::Red});
    engine::AppendRibbon(points, true, engine::LineAlignment::View, {5, 20, 5}, vertices, indices);
    // Three points and the repeated first make 4 pairs, and the 3 segments between them take 6
    // indices each.
    EXPECT_EQ(vertices.size(), 8u) << "a loop repeats its first point";
    EXPECT_EQ(indices.size(), 18u);
}

class LineTest : public testing_support::EngineTest {};

TEST_F(LineTest, LocalPointsFollowTheObjectAndBadIndicesAreRefused) {
    auto& ring = engine::GameObject::Create("Ring");
    ring.transform().SetPosition({100, 0, 0});
    auto& line = ring.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositionCount(2);
    line.SetPosition(1, {0, 0, 5});
    // With two points the valid indices are 0 and 1. Index 2 is refused with a warning and does
    // not grow the line.
    line.SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Warning, "Line point 2 is past the 2 points of Ring"));
    auto world = line.WorldPositions();
    EXPECT_EQ(world[1], Vector3(100, 0, 5));
    line.startWidth = 0;
    line.endWidth = 2;
    auto points = engine::LinePoints(line);
    EXPECT_FLOAT_EQ(points.front().width, 0.0f);
    EXPECT_FLOAT_EQ(points.back().width, 2.0f);
}

class ParticleTest : public testing_support::EngineTest {
protected:
    engine::ParticleSystem& MakeSystem() {
        auto& system = engine::GameObject::Create("Spray").AddComponent<engine::ParticleSystem>();
        // A fixed seed keeps the random part of emission the same from run to run.
        system.SetRandomSeed(7);
        return system;
    }
};

TEST_F(ParticleTest, RateAndBurstsEmitOverTheCycle) {
    auto& system = MakeSystem();
    EXPECT_TRUE(system.isPlaying()) << "plays on awake";
    // Drops what the system did since it awoke, so that Play begins a fresh cycle with the
    // settings below.
    system.Stop();
    system.Clear();
    system.rateOverTime = 30;
    // Outlives the whole test, so the particle count equals the number emitted so far.
    system.startLifetime = 10;
    system.duration = 2;
    system.bursts = {{0.0f, 5}, {1.0f, 20}};
    system.Play();
    EXPECT_EQ(system.particleCount(), 5) << "the burst at the start goes off at once";
    Seconds(0.5f);
    EXPECT_NEAR(system.particleCount(), 5 + 15, 1);
    Seconds(0.75f);
    // At 1.25 s both bursts are out and the rate has given 37.5, about 62 in all.
    EXPECT_NEAR(system.particleCount(), 5 + 20 + 30 * 1.25f, 1);
    // The next cycle fires the bursts again.
    Seconds(1.0f);
    // At 2.25 s the second cycle is 0.25 s old: its burst of 5 has fired, its burst of 20 has not.
    // 25 + 5 + 67.5 makes about 97.
    EXPECT_NEAR(system.particleCount(), 5 + 20 + 5 + 30 * 2.25f, 2);
}

TEST_F(ParticleTest, ParticlesDieAfterTheirLifetimeAndStopLeavesTheLivingOnes) {
    auto& system = MakeSystem();
    system.rateOverTime = 60;
    system.startLifetime = 0.5f;
    Seconds(2.0f);
    EXPECT_NEAR(system.particleCount(), 30, 2) << "half a second of particles is alive";
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    int alive = system.particleCount();
    // The youngest particle has 0.5 s to live when emission stops. After 0.25 s about half remain,
    // and after 0.55 s none do.
    Seconds(0.25f);
    EXPECT_LT(system.particleCount(), alive);
    EXPECT_GT(system.particleCount(), 0);
    Seconds(0.3f);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleTest, OneShotSystemStopsAfterItsDuration) {
    auto& system = MakeSystem();
    system.loop = false;
    system.duration = 1.0f;
    system.startLifetime = 0.2f;
    Seconds(1.1f);
    EXPECT_FALSE(system.isPlaying());
    Seconds(0.3f);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleTest, EmitRespectsTheLimitAndGravityPullsDown) {
    auto& system = MakeSystem();
    system.Stop();
    system.maxParticles = 50;
    system.startSpeed = 0;
    system.gravityModifier = 1;
    system.Emit(80);
    EXPECT_EQ(system.particleCount(), 50);
    // Emission is stopped, so every particle falls for the full second from rest and reaches 1 *
    // -9.81.
    system.Simulate(1.0f);
    for (const auto& p : system.particles()) EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
}

TEST_F(ParticleTest, RatesPastWhatTheSystemHoldsFillItAndBrokenRatesEmitNothing) {
    struct {
        const char* name;
        float rate;
        int expected;
    } cases[] = {{"huge", 1e30f, 50},
                 {"infinite", std::numeric_limits<float>::infinity(), 50},
                 {"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
                 {"negative", -100.0f, 0}};
    for (const auto& c : cases) {
        auto& system = MakeSystem();
        system.Clear();
        system.maxParticles = 50;
        system.startLifetime = 10;
        system.rateOverTime = c.rate;
        // 1e30 * 0.1 is far past the range of an int, and converting such a float, or NaN, is
        // undefined in C++. The count has to be limited while it is still a float.
        system.Simulate(0.1f);
        EXPECT_EQ(system.particleCount(), c.expected) << c.name;
        // A sane rate afterwards emits as usual: nothing broken was carried over.
        system.Clear();
        system.rateOverTime = 10;
        system.Simulate(0.55f);
        // 10 * 0.55 is 5.5, and the half particle is not emitted yet.
        EXPECT_EQ(system.particleCount(), 5) << c.name;
    }
}

TEST_F(ParticleTest, ConeShootsAlongTheObjectsForwardWithinItsAngle) {
    auto& system = MakeSystem();
    system.Stop();
    system.Clear();
    system.transform().SetEulerAngles({0, 90, 0});  // forward is +X
    system.shape = engine::ParticleShape::Cone;
    system.shapeAngle = 20;
    system.shapeRadius = 0;
    system.startSpeed = 4;
    // The object is turned before emitting, and the velocities are read without a step, just as
    // the cone gave them.
    system.Emit(200);
    for (const auto& p : system.particles()) {
        EXPECT_LE(engine::Vec::Angle(p.velocity, {1, 0, 0}), 20.0f + 1e-3f);
        EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
    }
}

TEST_F(ParticleTest, SizeAndColourFollowTheirLife) {
    auto& system = MakeSystem();
    system.Stop();
    system.startLifetime = 2;
    system.startSize = 2;
    system.sizeOverLifetimeEnabled = true;
    system.colorOverLifetimeEnabled = true;
    system.Emit(1);
    system.Simulate(1.0f);
    ASSERT_EQ(system.particleCount(), 1);
    // After 1 of 2 seconds the default curves stand at one half: size 2 * 0.5 and alpha 1 * 0.5.
    EXPECT_NEAR(system.particles()[0].size, 1.0f, 1e-3f);
    EXPECT_NEAR(system.particles()[0].color.a, 0.5f, 1e-3f);
}

}  // namespace
