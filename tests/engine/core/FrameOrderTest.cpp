// The frame's order: modules by their phase whatever order they were made in, behaviours by execution
// order within each hook, and only in the hooks their class overrides.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// One log shared by modules and behaviours, so that their order relative to each other shows. It
// outlives each test, which is why the fixture's constructor empties it.
std::vector<std::string> s_frameCalls;

// Writes entries of the form "id.Hook". Only() cuts them at the first dot, so an id must not
// contain one.
class Listed : public Behaviour {
public:
    std::string id = "b";
    void FixedUpdate() override { s_frameCalls.push_back(id + ".FixedUpdate"); }
    void Update() override { s_frameCalls.push_back(id + ".Update"); }
    void LateUpdate() override { s_frameCalls.push_back(id + ".LateUpdate"); }
};

// Overrides one hook only, and that one privately.
class LateOnly : public Behaviour {
private:
    // Access is checked against the class a call is made through, so a private override can still
    // be reached through Behaviour. The engine must count it among the overridden hooks all the
    // same.
    void LateUpdate() override { s_frameCalls.push_back("late.LateUpdate"); }
};

// Inherits its Update from a base between it and Behaviour.
class Derived : public Listed {};

// A module that notes when it runs; each test makes them in the order it wants.
template <FramePhase Phase>
class PhaseModule : public EngineModule {
public:
    FramePhase phase() const override { return Phase; }
    // Logs the time it was given in whole milliseconds: 0.04 s reads "(40)" and a 0.02 s step
    // "(20)". The cast drops any fraction, so tests that compare this text need frame times that
    // come out whole.
    void Run(float deltaTime) override {
        s_frameCalls.push_back(std::string(Name()) + "(" +
                               std::to_string(static_cast<int>(deltaTime * 1000)) + ")");
    }
    static const char* Name() {
        switch (Phase) {
            case FramePhase::Input:
                return "input";
            case FramePhase::InterfaceEvents:
                return "events";
            case FramePhase::PhysicsSteps:
                return "physics";
            case FramePhase::EndOfFrame:
                return "end";
            case FramePhase::Rendering:
                return "render";
            default:
                return "other";
        }
    }
};

class FrameOrderTest : public testing_support::EngineTest {
protected:
    FrameOrderTest() { s_frameCalls.clear(); }

    // The behaviour wakes inside AddComponent(), before its execution order is set, so wake order
    // is the order of the Add() calls whatever number is passed.
    Listed& Add(const std::string& id, int order) {
        auto& b = GameObject::Create(id).AddComponent<Listed>();
        b.id = id;
        b.SetExecutionOrder(order);
        return b;
    }
    std::vector<std::string> Only(const std::string& hook) const {
        std::vector<std::string> out;
        for (const auto& call : s_frameCalls) {
            // The dot belongs to the match: "a.LateUpdate" ends with "Update" but not with
            // ".Update", so asking for Update leaves LateUpdate entries out.
            if (call.ends_with("." + hook)) out.push_back(call.substr(0, call.find('.')));
        }
        return out;
    }
};

TEST_F(FrameOrderTest, ModulesRunByPhaseNotByTheOrderTheyWereMade) {
    // Made last phase first.
    engine->Module<PhaseModule<FramePhase::Rendering>>();
    engine->Module<PhaseModule<FramePhase::EndOfFrame>>();
    engine->Module<PhaseModule<FramePhase::PhysicsSteps>>();
    engine->Module<PhaseModule<FramePhase::InterfaceEvents>>();
    engine->Module<PhaseModule<FramePhase::Input>>();
    Add("b", 0);
    Frame(0.04f);  // two physics steps
    // The 0.04 s frame splits into two 0.02 s steps. Each step calls FixedUpdate before the
    // physics module, which receives the step's length, while the other modules run once with the
    // whole frame's time.
    EXPECT_EQ(s_frameCalls, (std::vector<std::string>{"input(40)", "events(40)", "b.FixedUpdate",
                                                      "physics(20)", "b.FixedUpdate", "physics(20)",
                                                      "b.Update", "b.LateUpdate", "end(40)", "render(40)"}));
}

TEST_F(FrameOrderTest, TheRenderPassDrawsTheFrameAsItEnded) {
    auto& doomed = GameObject::Create("Doomed");
    Destroy(doomed);
    // Starts true so that the test also fails if the render pass is never called.
    bool sawDoomed = true;
    engine->SetRenderPass([&] { sawDoomed = GameObject::Find("Doomed") != nullptr; });
    Frame();
    EXPECT_FALSE(sawDoomed);
    engine->SetRenderPass(nullptr);
    Frame();  // headless again: nothing to call
}

TEST_F(FrameOrderTest, BehavioursRunByExecutionOrderThenWakeOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> made;  // in the order made, with their execution orders
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"all default", {{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
        {"lower first", {{"a", 5}, {"b", -1}, {"c", 0}}, {"b", "c", "a"}},
        {"ties keep wake order", {{"a", 1}, {"b", -2}, {"c", 1}, {"d", -2}}, {"b", "d", "a", "c"}},
    };
    for (const Case& c : cases) {
        // Objects from the previous case would go on logging, so each case gets a new engine. The
        // reset comes first because the assignment alone would build the new engine while the old
        // one still existed.
        engine.reset();
        engine = std::make_unique<Engine>(1u);
        s_frameCalls.clear();
        for (const auto& [id, order] : c.made) Add(id, order);
        // One physics step long, so FixedUpdate is logged exactly once per behaviour, like the
        // other two hooks.
        Frame(0.02f);
        EXPECT_EQ(Only("FixedUpdate"), c.expected) << c.what;
        EXPECT_EQ(Only("Update"), c.expected) << c.what;
        EXPECT_EQ(Only("LateUpdate"), c.expected) << c.what;
    }
}

TEST_F(FrameOrderTest, ANewOrderTakesEffectFromTheNextPass) {
    Add("a", 0);
    auto& b = Add("b", 0);
    Frame();
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"a", "b"}));
    // Set between frames, after both behaviours have already run in the old order. The next frame
    // must sort again: -10 comes before 0, so b now leads in Update and LateUpdate alike.
    b.SetExecutionOrder(-10);
    s_frameCalls.clear();
    Frame();
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Only("LateUpdate"), (std::vector<std::string>{"b", "a"}));
}

TEST_F(FrameOrderTest, OnlyTheHooksAClassOverridesAreCalled) {
    auto& late = GameObject::Create("Late").AddComponent<LateOnly>();
    auto& derived = GameObject::Create("Derived").AddComponent<Derived>();
    derived.id = "derived";
    EXPECT_EQ(late.frameHooks(), Behaviour::kLateUpdate);
    EXPECT_EQ(derived.frameHooks(), Behaviour::kAllFrameHooks);
    // Both have execution order 0, so LateUpdate follows wake order and "late" comes before
    // "derived". The frame is 0.02 s long to include one physics step.
    Frame(0.02f);
    EXPECT_EQ(s_frameCalls, (std::vector<std::string>{"derived.FixedUpdate", "derived.Update",
                                                      "late.LateUpdate", "derived.LateUpdate"}));
}

TEST_F(FrameOrderTest, ABehaviourSwitchedOffOrDeactivatedMidFrameMissesTheRestOfIt) {
    auto& parent = GameObject::Create("Parent");
    auto& child = GameObject::Create("Child", &parent.transform()).AddComponent<Listed>();
    child.id = "child";
    auto& first = Add("first", -1);
    Frame();
    s_frameCalls.clear();
    struct Switcher : Behaviour {
        GameObject* target = nullptr;
        void Update() override { target->SetActive(false); }
    };
    auto& switcher = GameObject::Create("Switcher").AddComponent<Switcher>();
    switcher.SetExecutionOrder(-5);
    // AddComponent() has already woken the switcher, but its Update waits for the next frame, so
    // setting the target here is early enough.
    switcher.target = &parent;
    // The order is switcher (-5), first (-1), child (0). The parent goes inactive before the
    // child's turn, so the child misses both Update and LateUpdate.
    Frame();  // the switcher starts this frame and switches the parent off in its first Update
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"first"}));
    EXPECT_EQ(Only("LateUpdate"), (std::vector<std::string>{"first"}));
    parent.SetActive(true);
    first.SetEnabled(false);
    // Left enabled, the switcher would turn the parent off again before the child's Update.
    switcher.SetEnabled(false);
    s_frameCalls.clear();
    Frame();
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"child"}));
}

using EngineDeathTest = ::testing::Test;

// The fixture is plain testing::Test, so no engine is made here, and engines from earlier tests
// must be gone. EXPECT_DEATH runs the call in a child process and matches its error output, so the
// test run itself goes on.
TEST_F(EngineDeathTest, UsingTheEngineWhenNoneRunsSaysSoAndStops) {
    ASSERT_FALSE(Engine::Exists());
    EXPECT_DEATH(Engine::Get(), "the engine was used while none is running");
}

}  // namespace
