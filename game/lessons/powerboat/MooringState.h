#pragma once

#include "game/lessons/powerboat/ScoredExerciseState.h"

class BoatEngine;

// "Pick up the mooring": stop the boat at the buoy and stay there for a moment. The buoy tells the exercise
// when the boat is stopped within its reach (StartWinning) and when it drifts off or speeds up (StopWinning).
class MooringState : public ScoredExerciseState {
public:
    float winTime = 1;
    float winDelay = 1;
    engine::Ref<BoatEngine> leftEngine;
    engine::Ref<BoatEngine> rightEngine;
    int scoreLossPerCollision = 10;

    void StartWinning();
    void StopWinning();
    void Fail();
    bool countingDown() const { return static_cast<bool>(_winning); }
    bool won() const { return static_cast<bool>(_won); }

    void Enter() override;
    void Exit() override;
    void Inspect(engine::Inspector& inspector) const override;

protected:
    void OnCollision() override;
    void CancelSequences() override;
    void OnFailureStarts() override;

private:
    engine::Coroutine WinningCountdown();
    engine::Coroutine WonSequence();

    engine::CoroutineHandle _winning;
    engine::CoroutineHandle _won;
};
