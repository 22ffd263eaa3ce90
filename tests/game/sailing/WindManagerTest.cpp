/*
 * Drives the wind manager frame by frame and watches its pool of arrows. The first frame builds
 * the pool and gathers the spawn points; after that arrows are launched on a timer, fly downwind
 * and go back to being inactive once far from the boat. The tests also cover a duplicate manager,
 * hiding the arrows, the fields shown to the inspector, and a world with no boat to follow.
 */
#include <gtest/gtest.h>

#include "engine/core/Inspector.h"
#include "engine/render/MeshRenderer.h"
#include "game/sailing/SailingTest.h"
#include "game/sailing/WindArrow.h"
#include "game/sailing/WindManager.h"

namespace {

using engine::Vector3;
using sailing_test::SailingTest;

class WindManagerTest : public SailingTest {
protected:
    WindManagerTest() { RegisterBoatTemplates(); }

    // Returns a manager that has not yet run a frame. The pool size and the child spawn points are
    // set after the component is added and still count, because the pool and the spawn list are
    // made on the first frame; a test that wants other settings must apply them before calling
    // Frame.
    WindManager& MakeWind(int extraSpawnPoints, int poolSize = 35) {
        engine::GameObject& object = engine::GameObject::Create("Wind");
        auto& wind = object.AddComponent<WindManager>();
        wind.arrowPoolSize = poolSize;
        for (int i = 0; i < extraSpawnPoints; ++i) {
            engine::GameObject& point =
                engine::GameObject::Create("Spawn" + std::to_string(i), &object.transform());
            // Spreads the points 10 apart along the local x axis, starting at -10: three points
            // stand at -10, 0 and 10.
            point.transform().SetLocalPosition({static_cast<float>(i + 1) * 10 - 20, 0, 0});
        }
        return wind;
    }
};

TEST_F(WindManagerTest, ASecondWindManagerDestroysItselfWithAWarning) {
    WindManager& first = MakeWind(0);
    engine::GameObject& second = engine::GameObject::Create("Second Wind");
    second.AddComponent<WindManager>();
    // The duplicate check has run by the end of this frame, and the manager created first remains
    // the instance.
    Frame();
    EXPECT_EQ(WindManager::s_instance.get(), &first);
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Warning,
                              "Deleting gameobject \"Second Wind\" because it has a duplicate WindManager."));
    EXPECT_EQ(engine::GameObject::Find("Second Wind"), nullptr);
}

TEST_F(WindManagerTest, ThePoolIsBuiltInactiveAndTheSpawnPointsAreTheManagerAndItsActiveChildren) {
    WindManager& wind = MakeWind(3, 10);
    // Switched off before the first frame, so this child is left out when the spawn points are
    // gathered: the manager plus two of its three children makes 3.
    wind.transform().GetChild(2)->gameObject().SetActive(false);
    wind.directionOfWind = {0, 0, 1};
    Frame(0.0f);
    ASSERT_EQ(wind.arrowPool.size(), 10u);
    engine::GameObject* container = engine::GameObject::Find("SpawnedArrows");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->transform().parent(), nullptr);
    for (auto& arrow : wind.arrowPool) {
        EXPECT_FALSE(arrow->activeSelf());
        EXPECT_EQ(arrow->transform().parent(), &container->transform());
        EXPECT_NE(arrow->GetComponent<WindArrow>(), nullptr);
    }
    EXPECT_EQ(wind.spawnPositions.size(), 3u);  // itself and the two active children
}

TEST_F(WindManagerTest, WithTwoSpawnPointsTheSpawnerAlternatesBetweenThem) {
    WindManager& wind = MakeWind(1);
    Frame(0.0f);
    ASSERT_EQ(wind.spawnPositions.size(), 2u);
    std::vector<int> chosen;
    for (int i = 0; i < 6; ++i) {
        wind.SpawnArrow();
        chosen.push_back(wind.lastRand);
    }
    // No point is used twice running, so with two points the order is fixed, and the first launch
    // takes index 1.
    EXPECT_EQ(chosen, (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

TEST_F(WindManagerTest, ArrowsLaunchEverySpawnTimeUpwindOfTheBoatAndDieFarFromIt) {
    MakeHud();
    NavBoatControl& boat = MakeBoat(90);
    boat.transform().SetPosition({100, 0, -40});
    WindManager& wind = MakeWind(4, 5);
    Frame(0.0f);
    Frames(2);
    // The manager has moved itself to the boat: from (100, 0, -40) it stands 50 upwind along z and
    // 2 up, at (100, 2, 10).
    EXPECT_NEAR(engine::Vec::Distance(wind.transform().position(), {100, 2, 10}), 0, 1e-3f);
    int active = 0;
    auto countActive = [&] {
        active = 0;
        for (auto& arrow : wind.arrowPool) active += arrow->activeSelf() ? 1 : 0;
        return active;
    };
    Seconds(1.0f);  // 0.4 s apart: two launched
    EXPECT_EQ(countActive(), 2);
    engine::GameObject* first = wind.arrowPool[1].get();
    ASSERT_TRUE(first->activeSelf());
    EXPECT_NEAR(first->transform().eulerAngles().y, 180, 1e-3f);  // pointing downwind
    const Vector3 launched = first->transform().position();
    // Six frames at 60 a second are 0.1 s, which at 10 units a second is the 1.0 checked below.
    Frames(6);
    EXPECT_LT(first->transform().position().z, launched.z);  // flying downwind at 10 a second
    EXPECT_NEAR(launched.z - first->transform().position().z, 1.0f, 0.05f);
    // 80 units from the boat it switches itself off.
    first->transform().SetPosition(boat.transform().position() + Vector3(0, 0, -80));
    Frame();
    EXPECT_FALSE(first->activeSelf());
    // The pool is reused round and round.
    Seconds(4);
    // Four more seconds at 0.4 s apart are about ten launches from a pool of five, so the index
    // must have wrapped to stay below 5.
    EXPECT_LT(wind.currSpawnedArrowIndex, 5);
}

TEST_F(WindManagerTest, HidingTheArrowsSwitchesOffEveryRendererAndShowingSwitchesThemOn) {
    WindManager& wind = MakeWind(0, 4);
    Frame(0.0f);
    wind.SetHideArrows(true);
    for (auto& arrow : wind.arrowPool) {
        // The arrows are still inactive at this point, so the search is passed true to reach the
        // renderers of inactive objects too.
        for (auto* r : arrow->GetComponentsInChildren<engine::MeshRenderer>(true)) EXPECT_FALSE(r->enabled());
    }
    wind.SetHideArrows(false);
    for (auto& arrow : wind.arrowPool) {
        for (auto* r : arrow->GetComponentsInChildren<engine::MeshRenderer>(true)) EXPECT_TRUE(r->enabled());
    }
    engine::Inspector inspector;
    wind.Inspect(inspector);
    const std::string dumped = inspector.ToJsonText();
    for (const char* field :
         {"directionOfWind", "arrowPoolSize", "currSpawnedArrowIndex", "lastRand", "hideArrows"}) {
        EXPECT_NE(dumped.find(std::string("\"") + field + "\""), std::string::npos) << field;
    }
}

// With no boat there is nothing to follow and no distance to measure, so the manager keeps its
// place and arrows are not switched off. Two seconds give time for about five launches at 0.4 s
// apart, more than the three arrows in the pool, so all of them must be flying at the end.
TEST_F(WindManagerTest, WithoutABoatTheManagerStaysAndArrowsFlyOn) {
    WindManager& wind = MakeWind(0, 3);
    wind.transform().SetPosition({5, 2, 5});
    Frame(0.0f);
    Seconds(2);
    EXPECT_NEAR(engine::Vec::Distance(wind.transform().position(), {5, 2, 5}), 0, 1e-4f);
    for (auto& arrow : wind.arrowPool) EXPECT_TRUE(arrow->activeSelf());
}

}  // namespace
