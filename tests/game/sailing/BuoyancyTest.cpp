/*
 * Checks how hulls float, how waves move the water and how the wake follows the boat. BoatPhysics
 * cuts a hull into voxels on its first frame and then pushes up at the submerged ones in each
 * physics step, against the level WaterLevelAt finds. Wave feeds that level through the shared
 * WaterSettings on sea material, or moves the mesh's vertices on a plain one. Settings that shape
 * the voxels must therefore be in place before the first frame, and Frame(0.0f) runs that set-up
 * without letting time pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSettings.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/MeshBuilder.h"
#include "game/sailing/BoatPhysics.h"
#include "game/sailing/BoatWakeControl.h"
#include "game/sailing/SailingTest.h"
#include "game/sailing/Wave.h"

#include "support/LogLines.h"

namespace {

using engine::Vector3;
using sailing_test::SailingTest;

class BuoyancyTest : public SailingTest {
protected:
    // The expected forces are worked out with 9.8. At 9.81 a voxel's share would be 1226.25
    // instead of 1225, outside the tolerance.
    BuoyancyTest() { engine::Physics::SetGravity({0, -9.8f, 0}); }

    // A box floating free: gravity on, nothing held.
    BoatPhysics& MakeFloater(Vector3 at, float mass, Vector3 size, int slices = 2, int limit = 16) {
        engine::GameObject& box = engine::GameObject::Create("Floater");
        box.transform().SetPosition(at);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
        box.AddComponent<engine::Rigidbody>().SetMass(mass);
        auto& physics = box.AddComponent<BoatPhysics>();
        // Set before the first frame, which is when the voxels are cut.
        physics.slicesPerAxis = slices;
        physics.voxelsLimit = limit;
        return physics;
    }

    // A flat water surface: a grid of the sea material at `height`.
    engine::GameObject& MakeWater(float height, bool seaShaded) {
        engine::GameObject& water = engine::GameObject::Create("Water");
        water.transform().SetPosition({0, height, 0});
        water.AddComponent<engine::MeshFilter>().SetMesh(art::BuildWaterGrid(200, 20, {}));
        // The material decides where the waves show: on the sea material they come from the
        // shader's settings, on a plain one from the mesh.
        water.AddComponent<engine::MeshRenderer>().SetSharedMaterial(seaShaded ? engine::Material::MakeWater()
                                                                               : engine::Material::MakeLit());
        return water;
    }
};

TEST_F(BuoyancyTest, EachFullySubmergedVoxelCarriesItsShareOfTheDisplacedWeight) {
    // Mass 500 at density 500 displaces 1 unit³: 1000 × 9.8 × 1 spread over 8 voxels.
    BoatPhysics& box = MakeFloater({0, -10, 0}, 500, {1, 1, 1});
    Frame(0.0f);
    // Two slices along three axes give 2 x 2 x 2 voxels.
    ASSERT_EQ(box.voxels.size(), 8u);
    EXPECT_NEAR(box.localArchimedesForce.y, 1225, 1e-2f);
    // A side of 1 cut in two makes cells 0.5 high, so half a cell is 0.25.
    EXPECT_FLOAT_EQ(box.voxelHalfHeight, 0.25f);
    Steps(1);
    ASSERT_EQ(box.forces.size(), 8u);
    for (const auto& [point, force] : box.forces) {
        // The damping term is tiny in the first step, when the body has barely started to move.
        EXPECT_NEAR(force.y, 1225, 30);
    }
}

TEST_F(BuoyancyTest, AVoxelExactlyAtTheWaterLevelGetsTheSquareRootOfAHalf) {
    // A flat box whose single layer of voxel centres lies on the water.
    BoatPhysics& box = MakeFloater({0, 0, 0}, 500, {2, 1, 2}, 2, 16);
    Frame(0.0f);
    engine::Rigidbody* body = box.GetComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);                  // held still: no damping
    // The layers lie 0.25 below and above the box's middle, so this lift puts them at 0 and 0.5.
    // The upper one is then more than the half height of 0.25 clear of the water.
    box.transform().SetPosition({0, 0.25f, 0});  // lower layer centred on y = 0
    Steps(1);
    box.transform().SetPosition({0, 0.25f, 0});
    // Drops what the step recorded, and the position is set again just before, so that the direct
    // call below is measured alone and at the exact height.
    box.forces.clear();
    box.FixedUpdate();
    int atLevel = 0;
    for (const auto& [point, force] : box.forces) {
        if (std::abs(point.y) < 1e-4f) {
            // Half under gives the root of 0.5, about 0.707 of the full force: some 866 out of
            // 1225.
            EXPECT_NEAR(force.y, std::sqrt(0.5f) * box.localArchimedesForce.y, 1e-2f);
            ++atLevel;
        }
    }
    EXPECT_EQ(atLevel, 4);
    EXPECT_EQ(box.forces.size(), 4u);  // the upper layer is dry
}

TEST_F(BuoyancyTest, VoxelsAreWeldedPairwiseDownToTheLimit) {
    // The cube of the slices is welded down to the limit: 27 become 16 or 2, and 8 become 4. Eight
    // stay eight under a limit of 16, and also under a limit of 1, which is not applied.
    struct Case {
        int slices;
        int limit;
        size_t expected;
    } cases[] = {{3, 16, 16}, {2, 16, 8}, {2, 4, 4}, {2, 1, 8}, {3, 2, 2}, {1, 16, 1}};
    for (const Case& c : cases) {
        BoatPhysics& box = MakeFloater({0, 5, 0}, 100, {2, 1, 4}, c.slices, c.limit);
        Frame(0.0f);
        EXPECT_EQ(box.voxels.size(), c.expected) << c.slices << " slices, limit " << c.limit;
        // Clears the box away before the next one is made at the same place.
        engine::Destroy(box.gameObject());
        Frame(0.0f);
    }
    // Twenty-seven points merge eleven times to reach sixteen; each merge keeps the pair's midpoint.
    std::vector<Vector3> points{{0, 0, 0}, {0.1f, 0, 0}, {5, 0, 0}};
    // The first two points are nearest to each other, so they merge. Their midpoint goes to the
    // end of the list, which puts the untouched point first.
    BoatPhysics::WeldPoints(points, 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Vector3(5, 0, 0));
    EXPECT_NEAR(points[1].x, 0.05f, 1e-6f);
}

TEST_F(BuoyancyTest, AConcaveHullKeepsOnlyTheVoxelsInsideIt) {
    // Two cubes a unit apart in one mesh: the grid's middle column lies in the gap between them.
    const engine::MeshData twin =
        art::Merge({art::BoxBetween({-1.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, engine::Colors::White),
                    art::BoxBetween({0.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}, engine::Colors::White)});
    engine::GameObject& object = engine::GameObject::Create("Twin");
    object.transform().SetPosition({0, -5, 0});
    auto& mesh = object.AddComponent<engine::MeshCollider>();
    mesh.SetMesh(twin);
    mesh.SetConvex(true);
    object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& physics = object.AddComponent<BoatPhysics>();
    // Three slices over a width of 3 put the columns at x = -1, 0 and 1. The nine voxels at 0 lie
    // in the gap, and 27 - 9 leaves 18.
    physics.slicesPerAxis = 3;
    physics.isConcave = true;
    // Higher than 27, so that welding cannot change the count.
    physics.voxelsLimit = 100;
    Frame(0.0f);
    EXPECT_TRUE(physics.isMeshCollider);
    ASSERT_EQ(physics.voxels.size(), 18u);
    for (const Vector3& v : physics.voxels) EXPECT_NEAR(std::abs(v.x), 1, 1e-4f);
    EXPECT_TRUE(mesh.convex());  // switched back after the test
}

TEST_F(BuoyancyTest, ABodyWithoutColliderOrRigidBodyGetsThemWithAWarning) {
    engine::GameObject& object = engine::GameObject::Create("Bare");
    object.transform().SetPosition({0, -5, 0});
    // The mesh is the one source of shape here, so the collider the component adds has to come
    // from it.
    object.AddComponent<engine::MeshFilter>().SetMesh(
        art::BoxBetween({-1, -0.5f, -2}, {1, 0.5f, 2}, engine::Colors::White));
    auto& physics = object.AddComponent<BoatPhysics>();
    Frame(0.0f);
    EXPECT_TRUE(physics.isMeshCollider);
    EXPECT_NE(object.GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_NE(object.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(physics.voxels.size(), 8u);
    // One warning for the missing collider and one for the missing body, both naming the object.
    EXPECT_EQ(testing_support::CountLogLines(engine::LogLevel::Warning, "\"Bare\""), 2);
}

// At rest the lower four voxels are just fully under and the upper four just clear: 4 x 1225 =
// 4900, which equals the weight of 500 x 9.8.
TEST_F(BuoyancyTest, AFreeBoxFloatsWithItsMiddleOnTheWaterAtHalfTheWatersDensity) {
    // Dropped from three metres it bobs, lightly damped, and settles.
    BoatPhysics& box = MakeFloater({0, 3, 0}, 500, {2, 1, 2});
    SailFor(30);
    EXPECT_NEAR(box.transform().position().y, 0, 0.02f);
    EXPECT_NEAR(box.GetComponent<engine::Rigidbody>()->velocity().y, 0, 0.05f);
}

TEST_F(BuoyancyTest, TheWaterLevelIsTheSurfaceUnderTheVoxel) {
    BoatPhysics& box = MakeFloater({0, 3, 0}, 500, {2, 1, 2});
    engine::GameObject& flat = MakeWater(1.5f, false);
    box.waterObj = &flat;
    Frame(0.0f);
    // The point's own height of 0 plays no part; the level is that of the surface over its x and
    // z.
    EXPECT_FLOAT_EQ(box.WaterLevelAt({10, 0, -4}), 1.5f);
    SailFor(20);
    // The same balance as over open water, raised by the surface's 1.5.
    EXPECT_NEAR(box.transform().position().y, 1.5f, 0.03f);

    // On the sea the swell the shader draws is part of the level.
    auto& sea = engine::WaterSettings::Get();
    sea.waves = {{{0, 1}, 0.3f, 12, 2, 0}};
    engine::GameObject& shaded = MakeWater(0, true);
    BoatPhysics& other = MakeFloater({20, 3, 0}, 500, {2, 1, 2});
    other.waterObj = &shaded;
    Frame(0.0f);
    // Taken after the frame, because the swell moves with time and both sides of the comparison
    // must use the same instant.
    const float t = engine::Time::time();
    for (Vector3 p : {Vector3(20, 0, 0), Vector3(20, 0, 3), Vector3(-7, 0, 11)}) {
        EXPECT_NEAR(other.WaterLevelAt(p), sea.HeightAt(p.x, p.z, t), 1e-5f);
    }
    box.waterObj = nullptr;
}

TEST_F(BuoyancyTest, EachSailboatFloatsAtItsWaterlineWhenLeftFree) {
    for (std::string_view name : BoatTemplateNames::Sailboats) {
        NavBoatControl& boat = SpawnBoat(std::string(name).c_str(), 90, {0, 0.5f, 0});
        engine::Rigidbody* body = boat.rigidbody();
        Frame(0.0f);
        // Kept from heeling, the hull can only rise, sink or drift, so the test is about height
        // alone. Its origin is expected to settle at y = 0, which makes that the waterline.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        body->SetUseGravity(true);
        boat.SetEnabled(false);  // drifting, not sailing
        // The keel boat floats on one sample point amidships, lightly damped: it takes longest to settle.
        SailFor(60);
        EXPECT_NEAR(boat.transform().position().y, 0, 0.02f) << name;
        engine::Destroy(boat.gameObject());
        Frame(0.0f);
    }
}

// A target gives a wave its direction and nothing else: 100 units east and 50 north both come out
// as vectors of length 1.
TEST_F(BuoyancyTest, WavesFollowTheirTargetsAndOnTheSeaBecomeTheShadersWaves) {
    engine::GameObject& water = MakeWater(0, true);
    engine::GameObject& east = engine::GameObject::Create("East");
    east.transform().SetPosition({100, 0, 0});
    engine::GameObject& north = engine::GameObject::Create("North");
    north.transform().SetPosition({0, 0, 50});
    auto& wave = water.AddComponent<Wave>();
    wave.Target1 = &east.transform();
    wave.Target2 = &north.transform();
    wave.waves[0].Length = 3;
    wave.waves[0].Speed = 0.8f;
    wave.waves[0].Scale = 0.2f;
    wave.waves[1].Length = 1.5f;
    wave.waves[1].Speed = 1.3f;
    wave.waves[1].Scale = 0.1f;
    Frames(5);
    EXPECT_NEAR(engine::Vec::Distance(wave.waves[0].Direction(), {1, 0, 0}), 0, 1e-5f);
    EXPECT_NEAR(engine::Vec::Distance(wave.waves[1].Direction(), {0, 0, 1}), 0, 1e-5f);
    const auto& sea = engine::WaterSettings::Get();
    ASSERT_EQ(sea.waves.size(), 2u);
    const float t = engine::Time::time();
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(3, 0, -2), Vector3(-12.5f, 0, 7)}) {
        float own = 0;
        // The heights of both waves add up, and the sum has to match what the shader's settings
        // give at the same point and time.
        for (const auto& w : wave.waves) own += w.HeightAt(p, t);
        EXPECT_NEAR(sea.Displace(p, t).y, own, 1e-4f) << p.x << "," << p.z;
    }
    // The sea shader moves the vertices; the mesh itself stays flat.
    for (const Vector3& v : water.GetComponent<engine::MeshFilter>()->sharedMesh()->vertices())
        EXPECT_EQ(v.y, 0);
}

TEST_F(BuoyancyTest, OnAPlainMeshTheWavesMoveTheVerticesAndTheWaterStaysUnturned) {
    engine::GameObject& water = MakeWater(0, false);
    auto& wave = water.AddComponent<Wave>();
    wave.waves[0].SetDirection({1, 0, 0});
    wave.waves[1].SetDirection({0, 0, 1});
    Frame();
    // The turn must be undone by the next frame, since the heights below are worked out from the
    // mesh's own unturned coordinates.
    water.transform().SetRotation(engine::Quat::Euler(0, 30, 0));
    Frame();
    EXPECT_EQ(water.transform().rotation(), engine::Quat::identity);
    const auto& mesh = *water.GetComponent<engine::MeshFilter>()->sharedMesh();
    const float t = engine::Time::time();
    for (size_t i = 0; i < mesh.vertices().size(); i += 37) {
        // Heights are built up from the stored rest position. Starting from the vertex as last
        // moved would add the waves again on each frame.
        Vector3 rest = wave.m_BaseHeight[i];
        Vector3 v = rest;
        // The second wave is evaluated at the point the first has already lifted, so the order of
        // the waves has to be the same as in the component.
        for (const auto& w : wave.waves) v.y += w.HeightAt(v, t);
        EXPECT_NEAR(mesh.vertices()[i].y, v.y, 1e-5f);
    }
}

// A fixture of its own, so that the wake tests do not take on the gravity set for the floating
// ones.
class WakeTest : public SailingTest {};

TEST_F(WakeTest, TheWakeStopsBelowItsMinimumSpeedAndRestartsWithTheSlowSettings) {
    NavBoatControl& boat = MakeBoat(0);
    engine::GameObject& trailObject = engine::GameObject::Create("Wake", &boat.transform());
    auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
    auto& wake = trailObject.AddComponent<BoatWakeControl>();
    // The two ends have starting widths of 0.4 and 2, so WidthAt(0) tells which settings are in
    // use, or that a blend of them is.
    wake.min.sizeOverLifeTime = engine::AnimationCurve::Linear(0, 0.4f, 1, 0.8f);
    wake.min.minControlDistance = 0.2f;
    wake.max.sizeOverLifeTime = engine::AnimationCurve::Linear(0, 2, 1, 4);
    wake.max.minControlDistance = 1;
    Frame();
    EXPECT_FALSE(wake.emitting());
    EXPECT_FALSE(trail.emitting);

    // Sets the control's target and the body's velocity together, so the two do not disagree about
    // how fast the boat is going.
    auto speed = [&](float s, int frames = 2) {
        boat.targetSpeed = s;
        boat.rigidbody()->SetVelocity({0, 0, s});
        Frames(frames);
    };
    speed(3);
    EXPECT_TRUE(wake.emitting());
    EXPECT_TRUE(trail.emitting);
    speed(wake.boatMaxSpeed);
    EXPECT_NEAR(trail.WidthAt(0), 2, 1e-3f);
    EXPECT_NEAR(trail.minVertexDistance, 1, 1e-3f);
    const float fastWidth = trail.WidthAt(0);
    // Halfway between the two speeds the width must lie strictly between 0.4 and 2.
    speed((wake.boatMinSpeed + wake.boatMaxSpeed) / 2);
    EXPECT_LT(trail.WidthAt(0), fastWidth);
    EXPECT_GT(trail.WidthAt(0), 0.4f);

    speed(0.05f);  // below minSpeed (0.1)
    EXPECT_FALSE(wake.emitting());
    EXPECT_FALSE(trail.emitting);
    // A single frame, to catch the settings at the moment of starting: they must be the slow ones,
    // not those left from the faster run before the stop.
    speed(0.5f, 1);  // the frame it starts in
    EXPECT_TRUE(wake.emitting());
    EXPECT_NEAR(trail.WidthAt(0), 0.4f, 1e-3f);
    EXPECT_NEAR(trail.minVertexDistance, 0.2f, 1e-3f);
}

TEST_F(WakeTest, TheWakeFadesAsTheHullRidesHighAndTheBoatSwitchesItOffWhileSinking) {
    NavBoatControl& boat = MakeBoat(0);
    engine::GameObject& hull = engine::GameObject::Create("hull", &boat.transform());
    engine::GameObject& trailObject = engine::GameObject::Create("Wake", &boat.transform());
    auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
    auto& wake = trailObject.AddComponent<BoatWakeControl>();
    wake.hullTransform = &hull.transform();
    // The alpha starts at 0.8, so reading the trail's gradient at 0 shows directly how much the
    // fading has taken off.
    wake.colorOverLife =
        engine::Gradient({{engine::Colors::White, 0}, {engine::Colors::White, 1}}, {{0.8f, 0}, {0, 1}});
    boat.Awake();  // finds the trail made after it
    Frame();
    boat.targetSpeed = 5;
    // Up to a height of 0.2 the wake keeps its full 0.8, and from 0.4 on it is gone. Between them
    // it falls evenly: 0.3 is halfway, which leaves 0.4.
    struct Case {
        float hullHeight;
        float alpha;
    } cases[] = {{0, 0.8f}, {0.2f, 0.8f}, {0.3f, 0.4f}, {0.4f, 0}, {1, 0}};
    for (const Case& c : cases) {
        hull.transform().SetLocalPosition({0, c.hullHeight, 0});
        Frames(3);
        EXPECT_NEAR(trail.colorGradient.Evaluate(0).a, c.alpha, 1e-3f) << c.hullHeight;
    }
    // Makes sure the wake is running, or the switch-off by Sink would prove nothing.
    ASSERT_TRUE(wake.emitting());
    boat.Sink();
    EXPECT_FALSE(wake.enabled());
    EXPECT_FALSE(trail.emitting);
    boat.StopSinking(false);
    EXPECT_TRUE(wake.enabled());
    // Puts a point in the trail so that the clearing has something to remove.
    trail.AddPosition({1, 0, 1});
    boat.ClearBoatWake();
    EXPECT_EQ(trail.positionCount(), 0);
    wake.SetMinSpeed(2);
    // The argument is in knots and is stored as game speed: 2 knots become about 2.98.
    EXPECT_NEAR(wake.boatMinSpeed, 2 * 2.9f / 1.94384f, 1e-4f);
}

}  // namespace
