// The pod in a scene with a course: it swims through a gate without reaching it, carries no collider a
// boat could hit, keeps its roam loop clear of every shipped course, and draws none of the game's shared
// random numbers, so the wind and a course's recorded runs are as without it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Flock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/lessons/freesail/FreeSailLayout.h"
#include "game/lessons/navigation/CourseLayout.h"
#include "game/lessons/navigation/WayPoint.h"
#include "game/lessons/navigation/WayPointGroup.h"
#include "game/wildlife/DolphinPod.h"
#include "game/wildlife/DolphinStateMachine.h"
#include "game/wildlife/DolphinWater.h"
#include "support/EngineTest.h"

namespace dolphin_water_test {
namespace {

using engine::GameObject;
using engine::Vector3;

class DolphinWaterTest : public testing_support::EngineTest {};

// Counts the objects in the subtree, root included, that have a collider or a rigidbody. An object
// with both adds one, since the two lookups are joined by a logical or.
int BodiesUnder(const engine::Transform& t) {
    int count =
        t.gameObject().GetComponent<engine::Collider>() || t.gameObject().GetComponent<engine::Rigidbody>();
    for (int i = 0; i < t.childCount(); ++i) count += BodiesUnder(*t.GetChild(i));
    return count;
}

TEST_F(DolphinWaterTest, APodSwimmingThroughAGateLeavesTheCourseAsItWas) {
    GameObject& course = GameObject::Create("Gates");
    // Inactive while it is put together, so the group already has its gate in the list when it is
    // activated.
    course.SetActive(false);
    WayPointGroup& group = course.AddComponent<WayPointGroup>();
    GameObject& gateObject = GameObject::Create("Gate1", &course.transform());
    auto& volume = gateObject.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    // With the centre below, the trigger spans x from -10 to 10, y from -4 to 8 and z from -4 to
    // 4, so the straight line between the pod's waypoints at height -0.4 runs through it.
    volume.SetSize({20, 12, 8});
    volume.SetCenter({0, 2, 0});
    WayPoint& gate = gateObject.AddComponent<WayPoint>();
    group.waypoints.emplace_back(&gate);
    course.SetActive(true);
    // A boat's hull at the far waypoint, which the pod swims into again and again.
    GameObject& hull = GameObject::Create("Hull");
    hull.transform().SetPosition({0, 0, 30});
    hull.AddComponent<engine::BoxCollider>().SetSize({3, 2, 6});

    DolphinPodOptions pod;
    pod.waypoints = {{0, -0.4f, -30}, {0, -0.4f, 30}};
    pod.roamSpeed = 6;
    DolphinStateMachine* machine = AddDolphinPod(pod);
    ASSERT_NE(machine, nullptr);
    engine::Flock& school = *machine->school();
    bool crossed = false;
    // 40 s of frames; the waypoints are 60 apart and the roam speed is 6, so a leg takes roughly
    // 10 s and the pod passes the gate several times.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frame();
        // The depth tested is 3 on either side, inside the trigger's 4, so a swimmer that counts
        // as crossing is well within the volume.
        for (const engine::Flock::Swimmer& s : school.swimmers())
            if (std::abs(s.transform->position().z) < 3 && std::abs(s.transform->position().x) < 10)
                crossed = true;
    }
    EXPECT_TRUE(crossed) << "the pod never swam through the gate, so the test shows nothing";
    EXPECT_FALSE(gate.reached());
    EXPECT_EQ(group.reachedCount(), 0);
    EXPECT_EQ(BodiesUnder(GameObject::Find("DolphinPod")->transform()), 0)
        << "a dolphin with a collider could count at a gate or crash a boat";
}

TEST_F(DolphinWaterTest, APodDrawsNoneOfTheGamesSharedRandomNumbers) {
    engine::Random::InitState(77);
    const float without = engine::Random::Shared().Value();
    // The same seed again, before the pod is made, so that draws during its creation would show as
    // well as those while it swims.
    engine::Random::InitState(77);
    DolphinPodOptions pod;
    pod.waypoints = {{0, -0.4f, 0}, {40, -0.4f, 0}};
    ASSERT_NE(AddDolphinPod(pod), nullptr);
    Frames(600);
    // A single draw in the 600 frames would move the shared sequence on, and this value would no
    // longer be the first one after the seed.
    EXPECT_EQ(engine::Random::Shared().Value(), without);
}

TEST_F(DolphinWaterTest, EveryCoursesLoopKeepsClearOfItsGatesStarsAndTheHarbour) {
    const FreeSailLayout harbour = LoadFreeSailLayout();
    for (const std::string level : {"nav001", "nav002", "nav003", "nav004", "nav005"}) {
        SCOPED_TRACE(level);
        const CourseLayout layout = LoadCourseLayout(level);
        ASSERT_FALSE(layout.gates.empty());
        std::vector<DolphinKeepClear> keepClear{{layout.start, 10.0f}};
        DolphinWaterOptions water;
        // A square 300 on a side, centred on the start of the course.
        water.areaMin = layout.start - Vector3(150, 0, 150);
        water.areaMax = layout.start + Vector3(150, 0, 150);
        // Half the gate's width serves as the radius, so a gate 20 wide keeps a circle of 10
        // around its centre clear.
        for (const CourseLayout::Gate& g : layout.gates) keepClear.push_back({g.position, g.width * 0.5f});
        for (const Vector3& star : layout.stars) keepClear.push_back({star, 3.0f});
        AddHarbourKeepClear(harbour, keepClear);
        const std::vector<Vector3> loop = DolphinLoopClearOf(keepClear, water);
        // Checked first because a failed search returns an empty loop, which would give the
        // clearance check below nothing to measure.
        ASSERT_EQ(loop.size(), 6u);
        EXPECT_TRUE(DolphinLoopKeepsClear(loop, keepClear, water.clearance));
    }
    // Water with no room gives no loop rather than one through the marks.
    DolphinWaterOptions tight;
    // The corner at (20, 20) is only about 14.1 from the mark at (10, 10), well inside its radius
    // of 30.
    tight.areaMax = {20, 0, 20};
    EXPECT_TRUE(DolphinLoopClearOf({{{10, 0, 10}, 30.0f}}, tight).empty());
}

}  // namespace
}  // namespace dolphin_water_test
