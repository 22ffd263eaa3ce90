/*
 * Casts rays into small scenes of known geometry and checks the collider, distance, point and
 * normal that come back. A table pairs functions that build one collider with distances worked out
 * by hand; the parameterised test puts the collider on an object at the origin, shoots down from y
 * = 10 and asks both the world and the collider itself. The remaining tests cover filtering by
 * layer, trigger and distance, the order of several hits, rays that start inside a shape, and
 * scenes changed between queries. Apart from the falling crate, no scene is stepped before a ray
 * is cast.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

class RaycastTest : public PhysicsTest {};

// A ray straight down from (0, 10, 0) onto one collider at the origin.
struct ShapeCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    // Adds the collider to an object that already stands at the origin; it may also turn or scale
    // that object.
    void (*make)(GameObject&);
    // 10 minus the height of the shape's top above the origin: a top at y = 1 gives 9.
    float distance;
};

void UnitBox(GameObject& o) {
    o.AddComponent<BoxCollider>().SetSize({2, 2, 2});
}
// The object's scale multiplies the collider's size: 2 high times 2 is 4, so the top is at y = 2
// and the distance is 8.
void ScaledBox(GameObject& o) {
    o.transform().SetLocalScale({1, 2, 1});
    o.AddComponent<BoxCollider>().SetSize({2, 2, 2});
}
// A turn about Y leaves the top face level at y = 1, so the distance stays 9, as for the unturned
// box.
void TurnedBox(GameObject& o) {
    o.transform().SetRotation(Quat::Euler(0, 45, 0));
    o.AddComponent<BoxCollider>().SetSize({2, 2, 2});
}
// The centre is an offset from the object: 3 plus half the height puts the top at y = 4, giving 6.
void OffsetBox(GameObject& o) {
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetCenter({0, 3, 0});
}
void Ball(GameObject& o) {
    o.AddComponent<SphereCollider>().SetRadius(1);
}
// The height includes the round caps: half of 3 puts the top at 1.5 and the distance at 8.5. Were
// the caps added on top, it would be 8.
void UprightCapsule(GameObject& o) {
    auto& c = o.AddComponent<CapsuleCollider>();
    c.SetRadius(0.5f);
    c.SetHeight(3);
}
// Direction 0 lays the capsule along X, so just the radius rises above the origin: 10 - 0.5 = 9.5.
void LyingCapsule(GameObject& o) {
    auto& c = o.AddComponent<CapsuleCollider>();
    c.SetRadius(0.5f);
    c.SetHeight(3);
    c.SetDirection(0);
}
// Gives the eight corners of a cube and no triangles; the convex collider has to build its faces
// from the points.
void Hull(GameObject& o) {
    MeshData cube;
    // Bits 0, 1 and 2 of i choose the sign of x, y and z: i = 5 is binary 101 and gives (1, -1,
    // 1).
    for (int i = 0; i < 8; ++i)
        cube.positions.push_back({i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f});
    auto& mesh = o.AddComponent<MeshCollider>();
    mesh.SetConvex(true);
    mesh.SetMesh(cube);
}
// A flat square at y = 0.25, in two triangles whose shared edge runs from (-5, -5) to (5, 5) in x
// and z. A ray down the Y axis therefore lands exactly on that edge, the hardest spot for a
// triangle test.
void Floor(GameObject& o) {
    MeshData square;
    square.positions = {{-5, 0.25f, -5}, {5, 0.25f, -5}, {5, 0.25f, 5}, {-5, 0.25f, 5}};
    square.indices = {0, 1, 2, 0, 2, 3};
    o.AddComponent<MeshCollider>().SetMesh(square);
}

class ShapeRay : public PhysicsTest, public testing::WithParamInterface<ShapeCase> {};

// Each shape has a level surface where the Y axis leaves it at the top, so one expected normal,
// straight up, serves every row. The target has no body, and the hit's transform is then the
// collider's own.
TEST_P(ShapeRay, RayDownMeetsTheTopOfTheShape) {
    auto& target = Object("Target", {0, 0, 0});
    GetParam().make(target);
    auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, GetParam().distance, 1e-4f);
    EXPECT_NEAR(hit->point.y, 10 - GetParam().distance, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit->collider, target.GetComponent<Collider>());
    EXPECT_EQ(hit->transform(), &target.transform());
    // The same answer from the collider alone.
    auto own = target.GetComponent<Collider>()->Raycast({0, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(own);
    EXPECT_FLOAT_EQ(own->distance, hit->distance);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRay,
    testing::Values(ShapeCase{"Box", UnitBox, 9}, ShapeCase{"ScaledBox", ScaledBox, 8},
                    ShapeCase{"TurnedBox", TurnedBox, 9}, ShapeCase{"OffsetBox", OffsetBox, 6},
                    ShapeCase{"Sphere", Ball, 9}, ShapeCase{"UprightCapsule", UprightCapsule, 8.5f},
                    ShapeCase{"LyingCapsule", LyingCapsule, 9.5f}, ShapeCase{"ConvexMesh", Hull, 9},
                    ShapeCase{"ConcaveMesh", Floor, 9.75f}),
    [](const testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });

// The box spans -1 to 1, so the ray from x = -5 meets the face at x = -1 after 4 units, and the
// normal points back along the ray.
TEST_F(RaycastTest, SideHitsGiveTheFaceNormal) {
    auto& target = Object("Target", {0, 0, 0});
    AddBox(target, {2, 2, 2});
    auto hit = Physics::Raycast({-5, 0.5f, 0.5f}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4, 1e-5f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-5f);
    // Falls one unit for each unit forward: from (-4, 5) it comes down to y = 1 at x = 0, the
    // middle of the top. The normal is the face's, not the ray's reversed direction.
    auto slanted = Physics::Raycast({-4, 5, 0}, {1, -1, 0});
    ASSERT_TRUE(slanted);
    EXPECT_NEAR(slanted->point.y, 1, 1e-4f);
    EXPECT_NEAR(slanted->point.x, 0, 1e-4f);
    EXPECT_NEAR(slanted->normal.y, 1, 1e-5f);
}

// Three boxes are stacked on the ray, Hidden at 7, Near at 5 and Far at 0, each on another layer.
// The nearest one that the mask lets through must win, so each answer shows which layers were
// seen.
TEST_F(RaycastTest, LayerMaskChoosesWhatTheRaySees) {
    LayerMask::SetLayerName(8, "Boat");
    auto& near = Object("Near", {0, 5, 0});
    AddBox(near, {1, 1, 1});
    near.layer = 8;
    auto& far = Object("Far", {0, 0, 0});
    AddBox(far, {1, 1, 1});
    auto& hidden = Object("Hidden", {0, 7, 0});
    AddBox(hidden, {1, 1, 1});
    hidden.layer = Physics::IgnoreRaycastLayer;

    auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "Near");  // "Ignore Raycast" is left out by default
    // Taking the Boat bit out of the default mask removes Near, while Hidden stays excluded, which
    // leaves Far.
    hit = Physics::Raycast({0, 10, 0}, {0, -1, 0}, Mathf::Infinity,
                           Physics::DefaultRaycastLayers & ~LayerMask::GetMask({"Boat"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "Far");
    hit = Physics::Raycast({0, 10, 0}, {0, -1, 0}, Mathf::Infinity, LayerMask::GetMask({"Boat"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "Near");
    hit = Physics::Raycast({0, 10, 0}, {0, -1, 0}, Mathf::Infinity, Physics::AllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "Hidden");
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, Mathf::Infinity, LayerMask::GetMask({"Water"})));

    EXPECT_EQ(LayerMask::NameToLayer("Boat"), 8);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(LayerMask::NameToLayer("Seagull"), -1);
    // Default is layer 0, so its bit is 1; the unknown name adds no bit and is reported by a
    // warning instead.
    EXPECT_EQ(LayerMask::GetMask({"Seagull", "Default"}), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "LayerMask.GetMask: no layer is named 'Seagull'"));
    LayerMask::SetLayerName(3, "Mine");
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "Layer 3 cannot be named 'Mine'; the game names layers 8 to 31"));
}

// The trigger lies above the solid box, so the first name hit tells whether triggers were counted.
TEST_F(RaycastTest, TriggersAreSeenAsAskedOrAsTheWorldSays) {
    auto& zone = Object("Zone", {0, 5, 0});
    AddBox(zone, {1, 1, 1}, true);
    auto& rock = Object("Rock", {0, 0, 0});
    AddBox(rock, {1, 1, 1});
    auto first = [](QueryTriggerInteraction q) {
        auto hit =
            Physics::Raycast({0, 10, 0}, {0, -1, 0}, Mathf::Infinity, Physics::DefaultRaycastLayers, q);
        return hit ? hit->collider->gameObject().name : std::string("nothing");
    };
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Zone");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Rock");
    // Changes the setting for the world, which UseGlobal follows; a query that asks for Collide
    // still sees the trigger.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Rock");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Zone");
}

// The tops lie at 6.5, 4.5, 2.5 and 0.25, which gives distances 3.5, 5.5, 7.5 and 9.75. The
// objects are created in another order, so the result cannot merely follow creation.
TEST_F(RaycastTest, RaycastAllListsEachColliderOnceNearestFirst) {
    auto& floor = Object("Floor", {0, 0, 0});
    Floor(floor);
    auto& low = Object("Low", {0, 2, 0});
    AddBox(low, {1, 1, 1});
    auto& high = Object("High", {0, 6, 0});
    AddSphere(high, 0.5f);
    auto& zone = Object("Zone", {0, 4, 0});
    AddBox(zone, {1, 1, 1}, true);
    // The floor's two triangles share the diagonal the ray passes through: still one hit.
    auto hits = Physics::RaycastAll({0, 10, 0}, {0, -1, 0});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "High");
    EXPECT_EQ(hits[1].collider->gameObject().name, "Zone");
    EXPECT_EQ(hits[2].collider->gameObject().name, "Low");
    EXPECT_EQ(hits[3].collider->gameObject().name, "Floor");
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-5f);
    EXPECT_NEAR(hits[3].distance, 9.75f, 1e-5f);
    // A limit of 6 keeps the hits at 3.5 and 5.5 and drops the one at 7.5.
    EXPECT_EQ(Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 6.0f).size(), 2u);
}

// The top of the rock is 9 away, so the two limits fall just short of it and just beyond it. A
// zero direction, a negative limit or an infinite origin yields no hit rather than an error.
TEST_F(RaycastTest, DistanceLimitsAndNonsenseRays) {
    auto& rock = Object("Rock", {0, 0, 0});
    AddBox(rock, {2, 2, 2});
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 8.9f));
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 9.1f));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, -1));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}));
    EXPECT_FALSE(Physics::Raycast({0, Mathf::Infinity, 0}, {0, -1, 0}));
    // Not normalised: the direction's length does not matter.
    auto hit = Physics::Raycast({0, 10, 0}, {0, -7, 0});
    ASSERT_TRUE(hit);
    // Distance is in world units, not in multiples of the direction given: 9, not 9 / 7.
    EXPECT_NEAR(hit->distance, 9, 1e-5f);
}

// The ray starts within the hull, whose inner side is not reported on the way out. The next
// surface is the seabed's top at -10 + 0.5 = -9.5.
TEST_F(RaycastTest, RayStartingInsideAColliderPassesOnToTheNext) {
    auto& hull = Object("Hull", {0, 0, 0});
    AddBox(hull, {4, 4, 4});
    auto& seabed = Object("Seabed", {0, -10, 0});
    AddBox(seabed, {20, 1, 20});
    auto hit = Physics::Raycast({0, 0, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "Seabed");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
}

TEST_F(RaycastTest, RaysSeeTheSceneAsItIsNowWithoutWaitingForAStep) {
    auto& rock = Object("Rock", {0, 0, 0});
    AddBox(rock, {1, 1, 1});
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
    // No step follows the move, so the query itself must take up the new transform: the old place
    // is empty at once and the new one is filled.
    rock.transform().SetPosition({20, 0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
    EXPECT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}));

    // A body that fell during the steps is found where it is now.
    auto& crate = Object("Crate", {5, 10, 0});
    AddBox(crate, {1, 1, 1});
    crate.AddComponent<Rigidbody>();
    Steps(30);
    const float y = crate.transform().position().y;
    auto hit = Physics::Raycast({5, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-4f);

    // The collider's switch and the object's are tried one at a time; the collider is switched on
    // again first, so that the second miss is due to the inactive object alone.
    rock.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({20, 10, 0}, {0, -1, 0}));
    rock.GetComponent<BoxCollider>()->SetEnabled(true);
    rock.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({20, 10, 0}, {0, -1, 0}));
    // The collider alone still answers, in the world or not.
    EXPECT_TRUE(rock.GetComponent<BoxCollider>()->Raycast({20, 10, 0}, {0, -1, 0}, 100));
}

// Both boxes belong to children of one floating body. The hit must name the child's collider,
// while its rigidbody is the parent's. The mast is 4 high about y = 3, so its top at 5 is 5 away.
TEST_F(RaycastTest, RayNamesThePartOfABodyItMet) {
    auto& boat = Object("Boat", {0, 0, 0});
    auto& body = AddFloatingBody(boat);
    auto& mast = Object("Mast", {0, 3, 0}, &boat);
    auto& mastBox = AddBox(mast, {0.2f, 4, 0.2f});
    auto& hull = Object("Hull", {0, 0, 0}, &boat);
    auto& hullBox = AddBox(hull, {2, 1, 4});
    auto top = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->collider, &mastBox);
    EXPECT_EQ(top->rigidbody, &body);
    EXPECT_NEAR(top->distance, 5, 1e-4f);
    // At z = 1.5 the ray passes the thin mast but still meets the hull, which reaches z = 2 and
    // has its top at 0.5.
    auto bow = Physics::Raycast({0, 10, 1.5f}, {0, -1, 0});
    ASSERT_TRUE(bow);
    EXPECT_EQ(bow->collider, &hullBox);
    EXPECT_NEAR(bow->distance, 9.5f, 1e-4f);
}

}  // namespace
