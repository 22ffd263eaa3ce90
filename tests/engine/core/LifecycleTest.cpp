/*
 * Checks when behaviours wake, start, run and end, and how objects are found. A recording
 * behaviour writes each hook call to a log shared by the whole file; tests build objects, step
 * frames, then compare the log or count entries in it. Adding a component to an active object
 * wakes it at once, unless a BuildScope is open, which holds waking back until the scope closes.
 * Start and the per-frame hooks come with a later frame, and destruction is carried out at the end
 * of the frame in which it was asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    // Changing this after AddComponent() is too late for Awake and OnEnable, which are then logged
    // under "r", unless a BuildScope holds waking back.
    std::string id = "r";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Counts entries equal to the whole text, so "r.Update" does not count "r.LateUpdate".
int CountOf(const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

class LifecycleTest : public testing_support::EngineTest {
protected:
    LifecycleTest() { calls.clear(); }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossTheFirstFrame) {
    auto& object = GameObject::Create("Boat");
    object.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    auto& object = GameObject::Create("Hidden");
    // Must come before AddComponent(), which would otherwise wake the recorder at once.
    object.SetActive(false);
    object.AddComponent<Recorder>();
    Frames(3);
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    object.SetActive(false);
    object.SetActive(true);
    // Awake runs once in a lifetime, while OnEnable and OnDisable follow each switch: on, off, on
    // gives two enables and one disable.
    EXPECT_EQ(CountOf("r.Awake"), 1);
    EXPECT_EQ(CountOf("r.OnEnable"), 2);
    EXPECT_EQ(CountOf("r.OnDisable"), 1);
}

TEST_F(LifecycleTest, ChildOfInactiveParentFollowsTheParent) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent.transform());
    auto& r = child.AddComponent<Recorder>();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own switch stays on. Only its place under an inactive parent stops it, so
    // switching the parent on is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(r.isActiveAndEnabled());
    Frame();
    EXPECT_EQ(CountOf("r.Update"), 0);
    parent.SetActive(true);
    Frame();
    EXPECT_EQ(CountOf("r.Update"), 1);
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButDoesNotRun) {
    GameObject* made = nullptr;
    {
        // Without the scope, AddComponent() would wake the recorder while still enabled and log
        // OnEnable before SetEnabled(false) is reached.
        BuildScope scope;
        made = &GameObject::Create("Boat");
        made->AddComponent<Recorder>().SetEnabled(false);
    }
    GameObject& object = *made;
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
    // Start was held back while the behaviour was disabled, so it comes now, in the first frame it
    // can run, just before its first Update.
    object.GetComponent<Recorder>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(CountOf("r.Start"), 1);
    EXPECT_EQ(CountOf("r.Update"), 1);
}

TEST_F(LifecycleTest, BuildScopeDefersWakingSoNeighboursAndFieldsAreReady) {
    class ReadsNeighbour : public Behaviour {
    public:
        int field = 0;
        bool sawNeighbour = false;
        // Starts at -1 so that an Awake that never ran can be told from one that read the field's
        // default of 0.
        int fieldAtAwake = -1;
        void Awake() override {
            sawNeighbour = GetComponent<Recorder>() != nullptr;
            fieldAtAwake = field;
        }
    };
    ReadsNeighbour* reader = nullptr;
    {
        BuildScope scope;
        auto& object = GameObject::Create("Built");
        reader = &object.AddComponent<ReadsNeighbour>();
        reader->field = 7;
        // Added after the reader on purpose: the reader's Awake finds it only because neither
        // wakes before the scope closes.
        object.AddComponent<Recorder>();
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_TRUE(reader->sawNeighbour);
    EXPECT_EQ(reader->fieldAtAwake, 7);
    EXPECT_EQ(CountOf("r.Awake"), 1);
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndRefsReadNone) {
    class DestroysOther : public Behaviour {
    public:
        Ref<GameObject> target;
        bool stillThereAfterDestroy = false;
        void Update() override {
            // In frames after the destruction the reference reads as none, and dereferencing it
            // would not be valid.
            if (!target) return;
            Destroy(*target);
            // Taken right after Destroy(), in the same Update: the reference still holds, because
            // the object lives until the end of the frame.
            stillThereAfterDestroy = static_cast<bool>(target);
        }
    };
    auto& victim = GameObject::Create("Victim");
    auto& recorder = victim.AddComponent<Recorder>();
    auto& killer = GameObject::Create("Killer").AddComponent<DestroysOther>();
    killer.target = victim;
    Ref<Recorder> ref = recorder;
    Frame();
    EXPECT_TRUE(killer.stillThereAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(killer.target);
    EXPECT_EQ(CountOf("r.OnDisable"), 1);
    EXPECT_EQ(CountOf("r.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    class Spawner : public Behaviour {
    public:
        int spawned = 0;
        void Update() override {
            // Spawns in the first Update only; the counter is 0 just once.
            if (spawned++ > 0) return;
            // Lets the id be set before waking, so the log reads "s.Awake". The scope closes at
            // the end of this Update, so the object wakes in this frame but gets its Start and
            // Update in the next.
            BuildScope scope;
            GameObject::Create("Spawned").AddComponent<Recorder>().id = "s";
        }
    };
    GameObject::Create("Spawner").AddComponent<Spawner>();
    Frame();
    EXPECT_EQ(CountOf("s.Awake"), 1);
    EXPECT_EQ(CountOf("s.Update"), 0);
    Frame();
    EXPECT_EQ(CountOf("s.Start"), 1);
    EXPECT_EQ(CountOf("s.Update"), 1);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenOnce) {
    auto& parent = GameObject::Create("Parent");
    parent.AddComponent<Recorder>().id = "p";
    auto& child = GameObject::Create("Child", &parent.transform());
    child.AddComponent<Recorder>().id = "c";
    Destroy(parent);
    // The child is already due to go with its parent, so this second request must not lead to a
    // second OnDestroy.
    Destroy(child);
    Frame();
    EXPECT_EQ(CountOf("p.OnDestroy"), 1);
    EXPECT_EQ(CountOf("c.OnDestroy"), 1);
    EXPECT_TRUE(SceneManager::GetActiveScene().objects().empty());
}

TEST_F(LifecycleTest, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
    auto& r = GameObject::Create("Boat").AddComponent<Recorder>();
    (void)r;
    // Set before the first frame, so no game time is gathered and the later count of physics steps
    // starts from zero.
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(CountOf("r.FixedUpdate"), 0);
    EXPECT_EQ(CountOf("r.Update"), 10);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 10.0f / 60.0f, 1e-5);
    Time::SetTimeScale(1);
    // 60 frames of 1/60 s make 1 s of game time, which holds 50 steps of 0.02 s.
    Frames(60);
    EXPECT_EQ(CountOf("r.FixedUpdate"), 50);
}

TEST_F(LifecycleTest, FindsObjectsByTypeNameTagAndPath) {
    auto& hud = GameObject::Create("HUD");
    auto& slider = GameObject::Create("BoomSlider", &hud.transform());
    slider.tag = "Player";
    slider.AddComponent<Recorder>();
    auto& hidden = GameObject::Create("Hidden");
    hidden.AddComponent<Recorder>();
    hidden.SetActive(false);

    EXPECT_EQ(GameObject::Find("HUD/BoomSlider"), &slider);
    EXPECT_EQ(GameObject::Find("BoomSlider"), &slider);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &slider);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    // Passing true includes components on inactive objects, which adds the hidden one.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    // Find() passes over inactive objects, while FindAtPath() returns them too.
    EXPECT_EQ(GameObject::FindAtPath("Hidden"), &hidden);
    EXPECT_EQ(hud.GetComponentInChildren<Recorder>(), slider.GetComponent<Recorder>());
    // The search upward begins at the object itself, so it returns the slider's own Transform and
    // not the HUD's.
    EXPECT_EQ(slider.GetComponentInParent<Transform>(), &slider.transform());
    EXPECT_EQ(slider.transform().Path(), "HUD/BoomSlider");
}

TEST_F(LifecycleTest, DumpNamesComponentsByClass) {
    auto& object = GameObject::Create("Boat");
    auto& r = object.AddComponent<Recorder>();
    // The name comes without its namespace, though Recorder sits in an unnamed one and Transform
    // in engine.
    EXPECT_EQ(r.TypeName(), "Recorder");
    EXPECT_EQ(object.transform().TypeName(), "Transform");
}

}  // namespace
