/*
 * Steps coroutines frame by frame and checks when each kind of wait lets them go on and what ends
 * them early. The tests start a sequence on one shared component, advance the engine, and read
 * that component's event log, where entries written after a wait often carry the frame number at
 * which the sequence resumed. A default frame lasts 1/60 s, so the expected frame numbers follow
 * from the length of the wait. A handle reads true while its sequence is pending and false once it
 * has finished or been stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Sequencer : public Behaviour {
public:
    std::vector<std::string> events;
    // Read by StopsItself() after its first wait. The test stores it once StartCoroutine() has
    // returned, which is early enough because the sequence is then still parked at that wait.
    CoroutineHandle handle;

    Coroutine WaitGame(float seconds) {
        events.push_back("begin");
        co_await WaitForSeconds{seconds};
        events.push_back("game:" + std::to_string(Time::frameCount()));
    }
    Coroutine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        events.push_back("real:" + std::to_string(Time::frameCount()));
    }
    Coroutine Frames() {
        co_await NextFrame{};
        events.push_back("frame:" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        events.push_back("frame:" + std::to_string(Time::frameCount()));
    }
    Coroutine Fixed() {
        co_await WaitForFixedUpdate{};
        events.push_back("fixed:" + std::to_string(Time::frameCount()));
    }
    // The suspended sequence keeps a copy of the pointer, not of the flag, so the flag must
    // outlive the wait.
    Coroutine Until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        events.push_back("until:" + std::to_string(Time::frameCount()));
    }
    // The name is taken by value so the suspended sequence owns it, since it is read again after
    // the wait. The text behind current stays with the caller and must live as long as the wait.
    Coroutine UntilNamed(std::string name, const std::string* current) {
        // The condition owns a long text, so its copy lives on the heap; it is named before the co_await, as
        // the engine's header asks.
        auto named = [name, current] { return *current == name; };
        co_await WaitUntil{named};
        events.push_back("until:" + name);
    }
    Coroutine Inner() {
        events.push_back("inner-begin");
        co_await WaitForSeconds{0.1f};
        events.push_back("inner-end");
    }
    Coroutine Outer() {
        co_await Inner();
        events.push_back("outer-end");
    }
    Coroutine StopsItself() {
        co_await NextFrame{};
        StopCoroutine(handle);
        events.push_back("after-stop");  // runs: the stop takes effect at the next wait
        co_await NextFrame{};
        events.push_back("never");
    }
};

class CoroutineTest : public testing_support::EngineTest {
protected:
    // Made by a member initialiser, which runs after the base fixture's constructor and before the
    // test body, so the engine must already exist by then.
    Sequencer& sequencer = GameObject::Create("Sequencer").AddComponent<Sequencer>();
};

TEST_F(CoroutineTest, RunsAtOnceToTheFirstWaitThenResumesOnGameTime) {
    auto handle = sequencer.StartCoroutine(sequencer.WaitGame(0.5f));
    EXPECT_EQ(sequencer.events, std::vector<std::string>{"begin"});
    EXPECT_TRUE(handle);
    // 0.5 s at 1/60 s a frame is 30 frames, so after 29 the log still holds just "begin".
    Frames(29);
    EXPECT_EQ(sequencer.events.size(), 1u);
    Frame();  // the 30th frame reaches 0.5 s
    EXPECT_EQ(sequencer.events.back(), "game:30");
    EXPECT_FALSE(handle);
}

TEST_F(CoroutineTest, GameTimeWaitsStandStillAtTimeScaleZeroButRealTimeWaitsRun) {
    sequencer.StartCoroutine(sequencer.WaitGame(0.1f));
    sequencer.StartCoroutine(sequencer.WaitReal(0.1f));
    Time::SetTimeScale(0);
    // Real time reaches 0.1 s at frame 6, while the game wait makes no progress in these 60
    // frames. It then needs 6 more at scale 1, hence frame 66.
    Frames(60);
    ASSERT_EQ(sequencer.events.size(), 2u);
    EXPECT_EQ(sequencer.events[1], "real:6");
    Time::SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(sequencer.events.back(), "game:66");
}

TEST_F(CoroutineTest, NextFrameAndFixedStepAndConditionWaits) {
    bool flag = false;
    sequencer.StartCoroutine(sequencer.Frames());
    sequencer.StartCoroutine(sequencer.Until(&flag));
    Frames(3);
    flag = true;
    Frame();
    EXPECT_EQ(sequencer.events, (std::vector<std::string>{"frame:1", "frame:2", "until:4"}));
    sequencer.events.clear();
    sequencer.StartCoroutine(sequencer.Fixed());
    // The four frames before held three 0.02 s steps and left about 0.0067 s. Adding 0.01 s gives
    // 0.0167 s, short of a step; the next 0.01 s gives 0.0267 s, so the step falls in frame 6.
    Frame(0.01f);  // no physics step in this frame
    EXPECT_TRUE(sequencer.events.empty());
    Frame(0.01f);
    EXPECT_EQ(sequencer.events, std::vector<std::string>{"fixed:6"});
}

TEST_F(CoroutineTest, AConditionThatOwnsItsDataIsKeptUntilItHolds) {
    std::string current;
    const std::string name = "a name long enough to live on the heap, not in the string itself";
    sequencer.StartCoroutine(sequencer.UntilNamed(name, &current));
    Frames(3);
    current = name;
    Frame();
    EXPECT_EQ(sequencer.events, std::vector<std::string>{"until:" + name});
}

TEST_F(CoroutineTest, StoppingOneOrAllEndsThem) {
    auto a = sequencer.StartCoroutine(sequencer.WaitGame(0.1f));
    auto b = sequencer.StartCoroutine(sequencer.WaitGame(0.1f));
    sequencer.StopCoroutine(a);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    sequencer.StopAllCoroutines();
    EXPECT_FALSE(b);
    Frames(20);
    EXPECT_EQ(sequencer.events, (std::vector<std::string>{"begin", "begin"}));
}

TEST_F(CoroutineTest, DeactivationAndDestructionStopEverySequence) {
    auto handle = sequencer.StartCoroutine(sequencer.WaitGame(0.1f));
    sequencer.gameObject().SetActive(false);
    EXPECT_FALSE(handle);
    // Switching the object on again does not revive the stopped sequence, so the log keeps its
    // single entry.
    sequencer.gameObject().SetActive(true);
    Frames(20);
    EXPECT_EQ(sequencer.events, std::vector<std::string>{"begin"});

    auto again = sequencer.StartCoroutine(sequencer.WaitGame(0.1f));
    Destroy(sequencer.gameObject());
    Frame();
    EXPECT_FALSE(again);
}

TEST_F(CoroutineTest, InactiveObjectStartsNothing) {
    sequencer.gameObject().SetActive(false);
    // Calling WaitGame() just creates the sequence. Its body runs when StartCoroutine() accepts
    // it, so a refused start leaves no "begin".
    auto handle = sequencer.StartCoroutine(sequencer.WaitGame(0.1f));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(sequencer.events.empty());
    EXPECT_TRUE(Log::Contains(
        LogLevel::Warning, "Coroutine couldn't be started because the game object 'Sequencer' is inactive!"));
}

TEST_F(CoroutineTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    auto outer = sequencer.StartCoroutine(sequencer.Outer());
    Frames(7);
    EXPECT_EQ(sequencer.events, (std::vector<std::string>{"inner-begin", "inner-end", "outer-end"}));
    EXPECT_FALSE(outer);
}

TEST_F(CoroutineTest, StoppingTheOuterStopsTheInner) {
    auto outer = sequencer.StartCoroutine(sequencer.Outer());
    // Starting the outer sequence already ran the inner one to its wait, so "inner-begin" is in
    // the log before the stop.
    sequencer.StopCoroutine(outer);
    Frames(20);
    EXPECT_EQ(sequencer.events, std::vector<std::string>{"inner-begin"});
}

TEST_F(CoroutineTest, ASequenceMayStopItself) {
    sequencer.handle = sequencer.StartCoroutine(sequencer.StopsItself());
    Frames(5);
    EXPECT_EQ(sequencer.events, std::vector<std::string>{"after-stop"});
    EXPECT_FALSE(sequencer.handle);
}

TEST_F(CoroutineTest, InvokeCallsAfterTheDelay) {
    int called = 0;
    // 0.25 s is 15 frames of 1/60 s: nothing after 14, one call at the next.
    sequencer.Invoke([&] { ++called; }, 0.25f);
    Frames(14);
    EXPECT_EQ(called, 0);
    Frame();
    EXPECT_EQ(called, 1);
}

}  // namespace
