/*
 * Checks how a gameplay state turns a held condition into a win. StartWinning() begins a countdown
 * of winTime; when it ends OnWin is raised and a second wait of winDelay runs before the machine
 * moves to winState. Both times are one second here, so a win comes at about 1.0 s and the switch
 * at about 2.0 s. The tests step time to either side of those marks.
 */
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "engine/core/Time.h"
#include "game/core/GameplayState.h"
#include "game/core/StateMachine.h"

namespace {

using engine::GameObject;

class GameplayStateTest : public shell_test::ShellTest {
protected:
    // The state's fields and listeners are all in place before the first frame and before the
    // machine enters the state.
    GameplayStateTest() {
        Open("Lesson");
        GameObject& object = GameObject::Create("Exercise");
        machine = &object.AddComponent<StateMachine>();
        play = &object.AddComponent<GameplayState>();
        won = &GameObject::Create("Won").AddComponent<SimpleState>();
        play->stateMachine = machine;
        play->winState = won;
        play->winTime = 1;
        play->winDelay = 1;
        play->gameplayEvents.OnStartWinning.AddListener([this] { ++started; });
        play->gameplayEvents.OnStopWinning.AddListener([this] { ++stopped; });
        play->gameplayEvents.OnWin.AddListener([this] { ++wins; });
        Frame();
        machine->SetCurrentState(play);
    }

    StateMachine* machine = nullptr;
    GameplayState* play = nullptr;
    SimpleState* won = nullptr;
    int started = 0, stopped = 0, wins = 0;
};

TEST_F(GameplayStateTest, HoldingTheConditionWinsAfterWinTimeAndSwitchesAfterWinDelay) {
    play->StartWinning();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(play->winningSequence.running());
    Seconds(0.9f);
    EXPECT_EQ(wins, 0);
    // 0.9 + 0.2 = 1.1 s, just past winTime.
    Seconds(0.2f);
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(play->winningSequence.running());
    EXPECT_TRUE(play->wonSequence.running());
    EXPECT_EQ(machine->CurrentState(), play);
    // Reaches 2.1 s, past winTime and winDelay together.
    Seconds(1.0f);
    EXPECT_EQ(machine->CurrentState(), won);
    EXPECT_TRUE(won->isRunning());
    EXPECT_FALSE(play->isRunning());
    EXPECT_FALSE(play->wonSequence.running());
}

TEST_F(GameplayStateTest, StartStopStartRunsAFreshCountdown) {
    play->StartWinning();
    Seconds(0.8f);
    play->StopWinning();
    play->StartWinning();
    EXPECT_EQ(started, 2);
    EXPECT_EQ(stopped, 1);
    // If the first 0.8 s still counted, the total would be 1.7 s and the win would already have
    // come.
    Seconds(0.9f);
    EXPECT_EQ(wins, 0) << "the first countdown's time does not count";
    Seconds(0.2f);
    EXPECT_EQ(wins, 1);
}

TEST_F(GameplayStateTest, StartingTwiceOrWhenNotRunningIsIgnored) {
    play->StartWinning();
    Seconds(0.5f);
    play->StartWinning();
    EXPECT_EQ(started, 1);
    // 0.5 + 0.6 = 1.1 s wins. A countdown restarted by the second call would stand at 0.6 s.
    Seconds(0.6f);
    EXPECT_EQ(wins, 1) << "the countdown was not restarted";
    play->StartWinning();
    EXPECT_EQ(started, 1) << "nor during the won sequence";

    // With no current state, play is no longer running.
    machine->SetCurrentState(nullptr);
    play->StartWinning();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(play->winningSequence.running());
}

TEST_F(GameplayStateTest, StopWinningWithoutACountdownOrAfterTheWinDoesNothing) {
    play->StopWinning();
    EXPECT_EQ(stopped, 0);
    play->StartWinning();
    Seconds(1.1f);
    ASSERT_EQ(wins, 1);
    play->StopWinning();
    EXPECT_EQ(stopped, 0);
    Seconds(1.0f);
    EXPECT_EQ(machine->CurrentState(), won) << "a win cannot be called off";
}

TEST_F(GameplayStateTest, LeavingTheStateDuringTheWonSequenceStopsIt) {
    SimpleState& elsewhere = GameObject::Create("Elsewhere").AddComponent<SimpleState>();
    play->StartWinning();
    Seconds(1.1f);
    ASSERT_EQ(wins, 1);
    machine->SetCurrentState(&elsewhere);
    EXPECT_FALSE(play->wonSequence.running());
    EXPECT_FALSE(play->winningSequence.running());
    // Longer than the rest of winDelay, so a surviving sequence would pull the machine over to the
    // win state.
    Seconds(2.0f);
    EXPECT_EQ(machine->CurrentState(), &elsewhere);
    EXPECT_FALSE(won->isRunning());
}

TEST_F(GameplayStateTest, LeavingTheStateDuringTheCountdownStopsItWithoutAWin) {
    play->StartWinning();
    Seconds(0.5f);
    machine->SetCurrentState(nullptr);
    Seconds(3.0f);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(stopped, 0) << "leaving is not the condition being lost";
}

TEST_F(GameplayStateTest, TheCountdownRunsOnGameTime) {
    play->StartWinning();
    engine::Time::SetTimeScale(0);
    // Three seconds pass, but none of them are game time.
    Seconds(3.0f);
    EXPECT_EQ(wins, 0);
    engine::Time::SetTimeScale(1);
    Seconds(1.1f);
    EXPECT_EQ(wins, 1);
}

}  // namespace
