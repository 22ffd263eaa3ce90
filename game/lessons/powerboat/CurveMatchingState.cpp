/*
 * Runs a series of tests in which the learner sets two engines so that the boat's predicted path
 * matches a goal path. Enter deals the list of goal outputs and starts the first test; Update then
 * feeds the engines' outputs to the boat's path and ends the test as correct after a long enough
 * match, or as incorrect when time runs out. EndOfTest clears up, waits, and either starts the
 * next test or hands over to the win. _testActive keeps Update from judging between tests.
 */
#include "game/lessons/powerboat/CurveMatchingState.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/powerboat/BoatEngine.h"
#include "game/powerboat/PowerboatPathController.h"
#include "game/ui/course/CurvePathProjector.h"
#include "game/ui/course/PathDrawer.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"

namespace kit = powerboat_lesson;

void CurveMatchingState::PrepareTests() {
    testDifferences.clear();
    if (validDifferences.empty()) return;
    // Whole shuffled rounds are dealt until the list is full, so each entry comes up once before
    // any returns: 3 entries and 7 tests give two rounds and one entry of a third. The shuffle
    // reorders validDifferences itself. An empty validDifferences must return earlier, or this
    // loop would never end.
    while (static_cast<int>(testDifferences.size()) < NumTestsGenerated) {
        engine::Random::Shared().Shuffle(validDifferences.begin(), validDifferences.end());
        for (float v : validDifferences) {
            if (static_cast<int>(testDifferences.size()) == NumTestsGenerated) break;
            testDifferences.push_back(v);
        }
    }
    testIndex = 0;
}

void CurveMatchingState::ShowPaths(bool shown) {
    if (goalPath) kit::Show(&goalPath->gameObject(), shown);
    if (boatPath) kit::Show(&boatPath->gameObject(), shown);
}

void CurveMatchingState::SetBoatLook(const std::shared_ptr<engine::Material>& material) {
    if (!material || !boatPath || !boatPath->_pathProjector) return;
    if (PathDrawer* drawer = boatPath->_pathProjector->pathDrawer()) drawer->SetRoadMaterial(material);
}

void CurveMatchingState::Enter() {
    _isRunning = true;
    ShowPaths(true);
    kit::Show(powerboatControls.get(), true);
    if (Timer* clock = timer()) {
        kit::ShowWidget(clock, testDuration > 0);
        clock->timeLeft = 0;
    }
    if (testCount > 0) {
        kit::ShowWidget(masteryMeter(), true);
        if (MasteryMeter* meter = masteryMeter()) meter->SetValue(0);
    }
    ResetCounts();
    PrepareTests();
    StartTest();
}

void CurveMatchingState::StartTest() {
    kit::SetKinematic(boatRigidbody.get(), false);
    if (Timer* clock = timer(); clock && testDuration > 0) clock->DoCountdown(testDuration);
    // The list holds a hundred tests; past its end the last one is asked again.
    const int last = static_cast<int>(testDifferences.size()) - 1;
    // With 3 tests, last is 2 and testIndex stops at 3, so the min goes on reading entry 2. With
    // none, last is -1 and the goal output falls back to 0.5.
    const float v = last >= 0 ? testDifferences[static_cast<std::size_t>(std::min(testIndex, last))] : 0.5f;
    if (testIndex < last + 1) ++testIndex;
    _goalOutput = v;
    // The goal runs one engine alone, the left for 1 and the right for -1, with even chances.
    _goalEngine = engine::Random::Shared().Value() >= 0.5f ? 1 : -1;
    if (goalPath) {
        goalPath->leftEngineOutput = _goalEngine > 0 ? v : 0;
        goalPath->rightEngineOutput = _goalEngine > 0 ? 0 : v;
        goalPath->Recompute();
    }
    ShowPaths(true);
    SetBoatLook(normalPathMaterial);
    _matching = false;
    _timeMatching = 0;
    _testActive = true;
}

void CurveMatchingState::Update() {
    if (!_isRunning || !_testActive) return;
    if (testDuration > 0) {
        // Time is checked before the match, so a match completed in the frame the clock runs out
        // counts as incorrect.
        if (Timer* clock = timer(); clock && clock->timesUp) {
            Incorrect();
            return;
        }
    }
    if (goalPath && boatPath) {
        // Curve and length differences share one threshold: 0.1 and 0.2 make a mismatch of 0.3.
        // The boat's outputs are written further down, so this judges the ones set by an earlier
        // update.
        _mismatch = std::fabs(goalPath->curve() - boatPath->curve()) +
                    std::fabs(goalPath->curveLength() - boatPath->curveLength());
        if (_mismatch <= winThreshold) {
            if (!_matching) SetBoatLook(winPathMaterial);
            _matching = true;
            _timeMatching += engine::Time::deltaTime();
        } else if (_matching) {
            // One slip sets the time back to zero, so the match must hold unbroken for
            // pathMatchTime.
            SetBoatLook(normalPathMaterial);
            _matching = false;
            _timeMatching = 0;
        }
        if (_timeMatching >= pathMatchTime) {
            Correct();
            return;
        }
        boatPath->leftEngineOutput = leftEngine ? leftEngine->output() : 0.0f;
        boatPath->rightEngineOutput = rightEngine ? rightEngine->output() : 0.0f;
    }
}

engine::Coroutine CurveMatchingState::EndOfTest() {
    // Cleared before the wait, or Update would go on scoring the finished test.
    _testActive = false;
    if (Timer* clock = timer()) clock->Pause();
    ShowPaths(false);
    kit::CutEngines(leftEngine.get(), rightEngine.get());
    if (engine::Rigidbody* body = boatRigidbody.get())
        body->SetAngularVelocity(body->angularVelocity() * 0.2f);
    kit::SetSliders({leftEngineSlider.get(), rightEngineSlider.get()}, defaultThrottleSetting);
    co_await engine::WaitForSeconds{timeBetweenTests};
    // With testCount at 0 there is no win and the tests go on until Exit.
    if (testCount > 0 && _corrects >= testCount) {
        co_await engine::WaitForSeconds{1};
        HandOverToWin();
        co_return;
    }
    StartTest();
}

void CurveMatchingState::Exit() {
    _isRunning = false;
    _testActive = false;
    ShowPaths(false);
    kit::Show(powerboatControls.get(), false);
    kit::ShowWidget(timer(), false);
    kit::ShowWidget(masteryMeter(), false);
    kit::SetKinematic(boatRigidbody.get(), true);
    // An EndOfTest still waiting would otherwise resume and call StartTest, showing the paths and
    // freeing the boat's body after the state has ended.
    StopEndOfTest();
}

void CurveMatchingState::Inspect(engine::Inspector& inspector) const {
    SkillTestState::Inspect(inspector);
    inspector.Field("testIndex", testIndex);
    inspector.Field("goalEngine", _goalEngine);
    inspector.Field("goalOutput", _goalOutput);
    inspector.Field("mismatch", _mismatch);
    inspector.Field("matching", _matching);
    inspector.Field("timeMatching", _timeMatching);
}
