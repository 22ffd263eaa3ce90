#pragma once

#include "game/lessons/powerboat/ScoredExerciseState.h"

namespace engine {
class Rigidbody;
}

// "Through the buoys at a crawl": the learner drives the course without touching anything and without
// leaving it; contacts and time outside cost points. The scene's finish calls Win, hard boundaries Fail, and
// the course area's edges OutOfBounds.
class SlowSpeedManeuveringState : public ScoredExerciseState {
public:
    float winEndGameDelay = 1;
    engine::Ref<engine::Rigidbody> boatRigidbody;
    int outOfBoundsScoreLoss = 1;
    float scoreLossFrequency = 1;  // ticks a second
    int collisionScoreLoss = 10;
    bool failAtZero = false;
    std::string boundaryFailMsg;

    SlowSpeedManeuveringState() { failResetDelay = 2; }

    void Win();
    void Fail();
    void OutOfBounds(bool value);
    bool outOfBounds() const { return static_cast<bool>(_outOfBounds); }
    bool winning() const { return static_cast<bool>(_endOfAttempt) && !failing(); }

    void Enter() override;
    void Exit() override;
    void Inspect(engine::Inspector& inspector) const override;

protected:
    void OnCollision() override;
    void OnSink() override;
    void CancelSequences() override;

private:
    void LosePoints(int points);
    engine::Coroutine OutOfBoundsLoss();
    engine::Coroutine WinSequence();
    bool scoring() const { return initialScore > 0; }

    engine::CoroutineHandle _endOfAttempt;
    engine::CoroutineHandle _outOfBounds;
};
