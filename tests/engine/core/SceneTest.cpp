/*
 * Exercises scene loading, objects kept across loads, templates and the transform hierarchy on a
 * running engine. The fixture registers two small scenes before each test; a load is requested by
 * name and takes effect as frames run, so tests call Frame before they look at the result. Marker
 * components count how many objects woke and were destroyed, which shows what a load or an
 * instantiation really did.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Counts over all instances together. The counters are static so that they can still be read after
// the components are gone.
class Marker : public Behaviour {
public:
    static inline int awakes = 0;
    static inline int destroys = 0;
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

class SceneTest : public testing_support::EngineTest {
protected:
    SceneTest() {
        // Static counts outlive a test, so without this reset one test's objects would show up in
        // the next.
        Marker::awakes = Marker::destroys = 0;
        SceneManager::Register("Menu", 0,
                               [](Scene&) { GameObject::Create("MenuRoot").AddComponent<Marker>(); });
        SceneManager::Register("Lesson", 1,
                               [](Scene&) { GameObject::Create("LessonRoot").AddComponent<Marker>(); });
    }
};

TEST_F(SceneTest, AsyncLoadReportsProgressStopsAtPointNineAndReplacesTheScene) {
    SceneManager::LoadScene("Menu");
    Frame();
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // A path with folder and extension finds the scene registered under the bare name Lesson.
    auto op = SceneManager::LoadSceneAsync("Scenes/Lesson.unity");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    while (!op->isDone) {
        Frame();
        progress.push_back(op->progress);
        // Puts a bound on the loop, so a load that never finishes fails the test instead of
        // hanging it.
        ASSERT_LT(progress.size(), 20u);
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lesson");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_NE(GameObject::Find("LessonRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    // The one destroyed marker is the one on MenuRoot, taken down when Lesson replaced its scene.
    EXPECT_EQ(Marker::destroys, 1);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Leaves out the last reading, which is 1: progress may not pass 0.9 until the load is done.
    for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LE(progress[i], 0.9f);
    EXPECT_GE(progress.size(), 2u);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads) {
    SceneManager::LoadScene("Menu");
    Frame();
    auto& keeper = GameObject::Create("GameManager");
    auto& child = GameObject::Create("Overlay", &keeper.transform());
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene(std::string_view("Lesson"));
    Frame();
    // Comparing addresses shows that the same object survived, not a rebuilt one with the same
    // name. The child was never marked itself and stays because its parent does.
    EXPECT_EQ(GameObject::Find("GameManager"), &keeper);
    EXPECT_EQ(GameObject::Find("GameManager/Overlay"), &child);
    EXPECT_EQ(&keeper.scene(), &SceneManager::PersistentScene());
}

TEST_F(SceneTest, UnknownScenesAndTemplatesAreRefusedWithAMessage) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it is not in the build"));
    EXPECT_EQ(SceneManager::LoadSceneAsync(9), nullptr);
    EXPECT_EQ(Templates::Instantiate("Nothing"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "The template 'Nothing' does not exist"));
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(1), "Lesson");
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Menu"), 0);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
}

TEST_F(SceneTest, TemplatesInstantiateAtAPoseUnderAParentAndWakeTogether) {
    // Returning std::ref matters: the lambda's return type is deduced, and a plain return of root
    // would mean a GameObject by value.
    Templates::Register("Buoy", [] {
        auto& root = GameObject::Create("Buoy");
        root.AddComponent<Marker>();
        GameObject::Create("Lantern", &root.transform()).AddComponent<Marker>();
        return std::ref(root);
    });
    auto& harbour = GameObject::Create("Harbour");
    harbour.transform().SetPosition({100, 0, 0});
    GameObject* buoy =
        Templates::Instantiate("Buoy", {110, 0, 5}, Quat::Euler(0, 90, 0), &harbour.transform());
    ASSERT_NE(buoy, nullptr);
    // Both markers, root and child, are awake when Instantiate returns, with no frame run in
    // between.
    EXPECT_EQ(Marker::awakes, 2);
    EXPECT_EQ(buoy->transform().parent(), &harbour.transform());
    // The pose passed in is in world terms: with the parent at x 100, world 110 becomes local 10.
    EXPECT_NEAR(buoy->transform().position().x, 110, 1e-4f);
    EXPECT_NEAR(buoy->transform().localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(buoy->transform().eulerAngles().y, 90, 1e-3f);
}

TEST_F(SceneTest, TransformHierarchyKeepsWorldPoseOnReparenting) {
    auto& a = GameObject::Create("A");
    a.transform().SetPosition({1, 2, 3});
    a.transform().SetRotation(Quat::Euler(0, 90, 0));
    a.transform().SetLocalScale({2, 2, 2});
    auto& b = GameObject::Create("B");
    b.transform().SetPosition({1, 2, 5});
    // SetParent keeps the world pose by default. B sits 2 along world z from A; A's yaw of 90
    // makes that its left, and its scale of 2 halves it, hence local x -1.
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(b.transform().position().z, 5, 1e-4f);
    EXPECT_NEAR(b.transform().localPosition().x, -1,
                1e-4f);  // 2 m ahead of A is 1 unit to A's left at scale 2
    // Local forward is scaled to 2 and turned towards world x, so x becomes 1 + 2 = 3.
    EXPECT_NEAR(a.transform().TransformPoint({0, 0, 1}).x, 3, 1e-4f);
    EXPECT_NEAR(a.transform().InverseTransformPoint(a.transform().TransformPoint({0.3f, 0.1f, 2})).z, 2,
                1e-4f);
    a.transform().SetParent(&b.transform());  // a cycle is refused
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Cannot make 'A' a child of its own descendant"));
}

}  // namespace
