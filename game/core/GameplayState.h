#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/SimpleState.h"

class StateMachine;

// The scene's hooks on the winning countdown.
struct GameplayStateEvents {
    engine::EventList<> OnStartWinning;
    engine::EventList<> OnStopWinning;
    engine::EventList<> OnWin;
};

// A state the learner wins by holding a winning condition: StartWinning begins a countdown of `winTime`
// seconds of game time that StopWinning calls off; once it runs out, OnWin is raised and, `winDelay` seconds
// later, the machine moves to `winState`.
class GameplayState : public SimpleState {
public:
    GameplayStateEvents gameplayEvents;
    engine::Ref<StateMachine> stateMachine;
    engine::Ref<State> winState;
    float winTime = 1;
    float winDelay = 1;
    engine::CoroutineHandle winningSequence;
    engine::CoroutineHandle wonSequence;

    // Ignored unless the state runs and neither the countdown nor the won sequence is under way.
    void StartWinning();
    // Calls off a countdown under way; once won, the win can no longer be called off.
    void StopWinning();
    // Leaving the state stops the countdown and the won sequence.
    void Exit() override;

    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine Countdown();
    engine::Coroutine Won();
};
