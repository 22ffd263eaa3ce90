/*
 * Runs a series of reversing tests, each with a freshly placed buoy. StartTest resets the controls
 * and places the buoy, Update judges the hold time and the clock, and EndOfTest freezes the boat,
 * pauses and then starts the next test or hands over to the win. A sinking breaks this loop, and
 * the respawn event picks it up again with StartTest. _isRunning spans the whole exercise,
 * _testActive a single test.
 */
#include "game/lessons/powerboat/MotoringAsternState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/powerboat/BoatEngine.h"
#include "game/sailing/DirectionHint.h"
#include "game/sailing/PlayerBoat.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"

using engine::Vector3;
namespace kit = powerboat_lesson;

void MotoringAsternState::Enter() {
    _isRunning = true;
    _sinkSubscription = PlayerBoat::OnBoatSink.Subscribe([this](PlayerBoat& boat) { OnBoatSink(boat); });
    _spawnSubscription = PlayerBoat::OnBoatSpawn.Subscribe([this](PlayerBoat& boat) { OnBoatSpawn(boat); });
    if (Timer* clock = timer()) clock->timeLeft = 0;
    // With a testCount of 0 or less there is no goal to show progress toward, and EndOfTest keeps
    // starting new tests until the state is left.
    if (testCount > 0) {
        kit::ShowWidget(masteryMeter(), true);
        if (MasteryMeter* meter = masteryMeter()) meter->SetValue(0);
    }
    ResetCounts();
    StartTest();
}

void MotoringAsternState::StartTest() {
    if (Timer* clock = timer()) {
        kit::ShowWidget(clock, testDuration > 0);
        if (testDuration > 0) clock->DoCountdown(testDuration);
    }
    // Undoes the freeze that EndOfTest puts on the boat; without it the next test would begin with
    // a boat that cannot be driven.
    kit::SetKinematic(boatRigidbody.get(), false);
    kit::Show(powerboatControls.get(), true);
    kit::SetSliders({leftEngineSlider.get(), rightEngineSlider.get()}, 0);
    kit::StopLevers(leftEngine.get(), rightEngine.get());
    kit::CutEngines(leftEngine.get(), rightEngine.get());
    _timeMatching = 0;
    _winning = false;
    PlaceBuoy();
    if (directionHint) {
        kit::ShowWidget(directionHint.get(), true);
        directionHint->target = targetBuoy ? &targetBuoy->transform() : nullptr;
    }
    _testActive = true;
}

// Draws side, angle and distance, then moves the buoy and turns it toward the boat. Without a
// target buoy the draws still update the side balance, but nothing is placed.
void MotoringAsternState::PlaceBuoy() {
    if (!boatRigidbody) return;
    engine::Random& random = engine::Random::Shared();
    const float g = random.Range(minGoalAngle, maxGoalAngle);
    const float r = random.Value();
    float rotation = 0;
    // _directionChangeChance is the chance of the +g side, and each draw moves it 0.25 toward the
    // side not chosen. From 0.5, a draw of 0.7 gives -g and raises it to 0.75; a draw of 0.8 gives
    // -g again and raises it to 1, after which a draw between 0 and 1 must give +g.
    if (r > _directionChangeChance) {
        rotation = -g;
        _lastSide = -1;
        _directionChangeChance = engine::Mathf::Clamp01(_directionChangeChance + 0.25f);
    } else {
        rotation = g;
        _lastSide = 1;
        _directionChangeChance = engine::Mathf::Clamp01(_directionChangeChance - 0.25f);
    }
    const float d = random.Range(minGoalDistance, maxGoalDistance);
    const engine::Transform& boat = boatRigidbody->transform();
    Vector3 back = -boat.forward();
    // Flattened before normalising, so that a pitched boat does not shorten the horizontal
    // distance. The angle is measured from dead astern: 60 lies off the quarter, 90 abeam and 135
    // ahead of the beam.
    back.y = 0;
    back = engine::Vec::Normalized(back);
    // A positive yaw swings the line astern toward port.
    const Vector3 direction = engine::Quat::AngleAxis(rotation, engine::Vec::up) * back;
    if (!targetBuoy) return;
    Vector3 p = boat.position() + direction * d;
    // The buoy keeps its own height, and the look target below uses that same height so the buoy
    // turns without tilting.
    p.y = targetBuoy->transform().position().y;
    targetBuoy->transform().SetPosition(p);
    targetBuoy->transform().LookAt(Vector3(boat.position().x, p.y, boat.position().z));
    kit::Show(targetBuoy.get(), true);
}

void MotoringAsternState::Update() {
    if (!_isRunning || !_testActive) return;
    if (testDuration > 0) {
        Timer* clock = timer();
        kit::ShowWidget(clock, true);
        // The time-out is judged before the hold, so if both fall in the same frame the test
        // counts as incorrect.
        if (clock && clock->timesUp) {
            Incorrect();
            return;
        }
    }
    // The hold must be unbroken: leaving the target area sets the sum back to 0, so 0.9 s followed
    // by a slip counts for nothing.
    _timeMatching = _winning ? _timeMatching + engine::Time::deltaTime() : 0.0f;
    if (_timeMatching > matchTime) Correct();
}

engine::Coroutine MotoringAsternState::EndOfTest() {
    _testActive = false;
    kit::SetKinematic(boatRigidbody.get(), true);
    if (Timer* clock = timer()) clock->Pause();
    kit::CutEngines(leftEngine.get(), rightEngine.get());
    if (PlayerBoat* boat = PlayerBoat::instance()) boat->ClearBoatWake();
    if (engine::Rigidbody* body = boatRigidbody.get()) {
        body->SetVelocity(body->velocity() * 0.2f);
        body->SetAngularVelocity(body->angularVelocity() * 0.2f);
    }
    co_await engine::WaitForSeconds{timeBetweenTests};
    // Correct tests are totalled over the series and need not come in a row; a wrong one just
    // leads to another test.
    if (testCount > 0 && _corrects >= testCount) {
        co_await engine::WaitForSeconds{1};
        HandOverToWin();
        co_return;
    }
    StartTest();
}

void MotoringAsternState::OnBoatSink(PlayerBoat& /*boat*/) {
    if (!_isRunning) return;
    // Cancels the pause between tests, which would otherwise start a new test before the boat has
    // respawned.
    StopEndOfTest();
    // A sinking between tests is not counted, because that test already has its result.
    if (_testActive) {
        _testActive = false;
        ++_incorrects;
    }
    if (Timer* clock = timer()) clock->Pause();
}

void MotoringAsternState::OnBoatSpawn(PlayerBoat& /*boat*/) {
    if (_isRunning) StartTest();
}

void MotoringAsternState::Exit() {
    _isRunning = false;
    _testActive = false;
    _sinkSubscription.Unsubscribe();
    _spawnSubscription.Unsubscribe();
    StopEndOfTest();
    kit::ShowWidget(timer(), false);
    kit::ShowWidget(masteryMeter(), false);
    kit::Show(powerboatControls.get(), false);
    kit::Show(targetBuoy.get(), false);
    if (directionHint) {
        kit::ShowWidget(directionHint.get(), false);
        // Drops the pointer to the buoy's transform, so the hint does not hold on to a target
        // after the exercise.
        directionHint->target = nullptr;
    }
}

// The handlers capture this, so they must be gone before the object is, even if Exit was not
// called.
void MotoringAsternState::OnDestroy() {
    _sinkSubscription.Unsubscribe();
    _spawnSubscription.Unsubscribe();
}

void MotoringAsternState::Inspect(engine::Inspector& inspector) const {
    SkillTestState::Inspect(inspector);
    inspector.Field("winning", _winning);
    inspector.Field("timeMatching", _timeMatching);
    inspector.Field("directionChangeChance", _directionChangeChance);
    inspector.Field("lastSide", _lastSide);
}
