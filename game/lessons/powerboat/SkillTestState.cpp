/*
 * Settles one test at a time for the repeated skill tests. A derived state sets _testActive when a
 * test begins; the first call to Correct or Incorrect clears it, updates the counts, plays the
 * sound, tells OnOutcome and starts the derived EndOfTest, which decides what follows.
 */
#include "game/lessons/powerboat/SkillTestState.h"

#include "engine/core/Inspector.h"
#include "game/core/StateMachine.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"

void SkillTestState::Correct() {
    if (!_testActive) return;
    // Cleared first, so a second verdict in the same test is ignored.
    _testActive = false;
    ++_corrects;
    // Shows the share of tests passed: 2 of 3 sets the meter to about 0.67. The check on testCount
    // avoids a division by zero.
    if (MasteryMeter* meter = masteryMeter(); meter && testCount > 0)
        meter->SetValue(static_cast<float>(_corrects) / static_cast<float>(testCount));
    powerboat_lesson::Play(powerboat_lesson::Sound::Correct);
    OnOutcome(true);
    StopEndOfTest();
    _endOfTest = StartCoroutine(EndOfTest());
}

void SkillTestState::Incorrect() {
    if (!_testActive) return;
    _testActive = false;
    ++_incorrects;
    powerboat_lesson::Play(powerboat_lesson::Sound::Wrong);
    OnOutcome(false);
    StopEndOfTest();
    _endOfTest = StartCoroutine(EndOfTest());
}

void SkillTestState::StopEndOfTest() {
    StopCoroutine(_endOfTest);
    _endOfTest.reset();
}

void SkillTestState::HandOverToWin() {
    if (stateMachine) stateMachine->SetCurrentState(winState.get());
}

void SkillTestState::ResetCounts() {
    _corrects = 0;
    _incorrects = 0;
}

Timer* SkillTestState::timer() const {
    return powerboat_lesson::HudTimer();
}
MasteryMeter* SkillTestState::masteryMeter() const {
    return powerboat_lesson::HudMasteryMeter();
}

void SkillTestState::Inspect(engine::Inspector& inspector) const {
    inspector.Field("isRunning", _isRunning);
    inspector.Field("testActive", _testActive);
    inspector.Field("corrects", _corrects);
    inspector.Field("incorrects", _incorrects);
    inspector.Field("testCount", testCount);
}
