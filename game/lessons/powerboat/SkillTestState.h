#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/core/State.h"

namespace engine {
class GameObject;
class Rigidbody;
class Slider;
}  // namespace engine
class BoatEngine;
class MasteryMeter;
class StateMachine;
class Timer;

// What the three repeated skill tests share (standing turn, motoring astern, curve matching): their counts,
// what a correct and an incorrect test do, and the pause after each test.
class SkillTestState : public State {
public:
    engine::Ref<StateMachine> stateMachine;
    engine::Ref<State> winState;
    int testCount = 10;
    engine::Ref<engine::Rigidbody> boatRigidbody;
    engine::Ref<engine::GameObject> powerboatControls;
    engine::Ref<BoatEngine> leftEngine;
    engine::Ref<BoatEngine> rightEngine;
    engine::Ref<engine::Slider> leftEngineSlider;
    engine::Ref<engine::Slider> rightEngineSlider;

    int corrects() const { return _corrects; }
    int incorrects() const { return _incorrects; }
    bool testActive() const { return _testActive; }
    bool isRunning() const { return _isRunning; }

    void Inspect(engine::Inspector& inspector) const override;

protected:
    // Counts, sounds and the meter; then the end-of-test sequence. Nothing while no test runs.
    void Correct();
    void Incorrect();
    virtual engine::Coroutine EndOfTest() = 0;
    virtual void OnOutcome(bool /*correct*/) {}
    void StopEndOfTest();
    void HandOverToWin();
    void ResetCounts();
    Timer* timer() const;
    MasteryMeter* masteryMeter() const;

    int _corrects = 0;
    int _incorrects = 0;
    bool _testActive = false;
    bool _isRunning = false;
    engine::CoroutineHandle _endOfTest;
};
