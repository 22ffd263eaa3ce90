/*
 * Runs repeated tests in which the learner turns the boat until the bow points at an arrow and
 * holds it there. StartTest puts the boat back, draws the ring, places the arrow and opens the
 * test; Update then checks heading and turn rate each frame. A held aim calls Correct; the clock
 * running out or a trigger contact calls Incorrect. Either leads to EndOfTest, which pauses, then
 * starts another test or hands over to the win state.
 */
#include "game/lessons/powerboat/StandingTurnTestState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/powerboat/BoatEngine.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/Timer.h"

using engine::Vector3;
namespace kit = powerboat_lesson;

namespace {
constexpr engine::Color kAlignedGreen{0.2f, 0.9f, 0.35f, 1};
constexpr engine::Color kSeekingCyan{0.2f, 0.85f, 0.95f, 1};
constexpr engine::Color kFailRed{0.95f, 0.25f, 0.2f, 1};

// Heading in degrees from +z towards +x: a forward of (1, 0, 0) gives 90, and (-1, 0, 0) gives
// -90, wrapped to 270.
float YawOf(const engine::Transform& t) {
    const Vector3 f = t.forward();
    return engine::Mathf::Repeat(std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg, 360.0f);
}
}  // namespace

void StandingTurnTestState::Awake() {
    _lineRenderer = GetComponent<engine::LineRenderer>();
    // Saved once. If the boat is not set yet, Enter saves it instead, and later entries keep the
    // same start.
    if (boatRigidbody) {
        _initialBoatPosition = boatRigidbody->transform().position();
        _initialPositionKnown = true;
    }
}

void StandingTurnTestState::Enter() {
    _isRunning = true;
    if (!_initialPositionKnown && boatRigidbody) {
        _initialBoatPosition = boatRigidbody->transform().position();
        _initialPositionKnown = true;
    }
    kit::Show(powerboatControls.get(), true);
    // A testTime of zero or less means untimed: the clock and meter are not shown, and time cannot
    // fail a test.
    if (testTime > 0) {
        kit::ShowWidget(timer(), true);
        kit::ShowWidget(masteryMeter(), true);
        if (MasteryMeter* meter = masteryMeter()) meter->SetValue(0);
    }
    _elapsedTime = 0;
    ResetCounts();
    StartTest();
}

void StandingTurnTestState::Exit() {
    _isRunning = false;
    _testActive = false;
    StopEndOfTest();
    kit::ShowWidget(timer(), false);
    kit::ShowWidget(masteryMeter(), false);
    kit::Show(_directionArrow.get(), false);
    if (_lineRenderer) _lineRenderer->SetPositionCount(0);
    // The boat is left kinematic, so the next state must release it before physics can move it.
    kit::SetKinematic(boatRigidbody.get(), true);
}

void StandingTurnTestState::StartTest() {
    if (Timer* clock = timer(); clock && testTime > 0) clock->DoCountdown(testTime);
    kit::SetKinematic(boatRigidbody.get(), false);
    // EndOfTest cuts only the engine output, so sliders and levers are zeroed here; otherwise the
    // old throttle would carry into the next test.
    kit::SetSliders({leftEngineSlider.get(), rightEngineSlider.get()}, 0);
    kit::StopLevers(leftEngine.get(), rightEngine.get());
    kit::CutEngines(leftEngine.get(), rightEngine.get());
    if (engine::Rigidbody* body = boatRigidbody.get()) {
        // Back to the start, keeping the heading: each arrow is drawn from where the bow points now.
        Vector3 p = _initialBoatPosition;
        p.y = body->transform().position().y;
        body->transform().SetPosition(p);
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
    // The ring and the arrow are placed around the boat, so they must come after it has been moved
    // back.
    DrawRing(engine::Colors::White);
    PlaceArrow();
    _timeOnTarget = 0;
    _aligned = false;
    _testActive = true;
}

void StandingTurnTestState::DrawRing(engine::Color color) {
    if (!_lineRenderer) return;
    const Vector3 centre =
        (boatRigidbody ? boatRigidbody->transform().position() : transform().position()) + boundaryOffset;
    const int n = std::max(boundarySegments, 0);
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(n));
    // Offsets run from +z towards +x: 4 segments and radius r give (0, r), (r, 0), (0, -r), (-r,
    // 0) in x and z. With no segments the loop is skipped, so nothing divides by zero and the line
    // is empty.
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) * 360.0f / static_cast<float>(n) * engine::Mathf::Deg2Rad;
        points.push_back(centre + Vector3(std::sin(a) * boundaryRadius, 0, std::cos(a) * boundaryRadius));
    }
    _lineRenderer->SetPositions(std::move(points));
    _lineRenderer->SetColor(color);
}

void StandingTurnTestState::PlaceArrow() {
    if (!boatRigidbody) return;
    const engine::Transform& boat = boatRigidbody->transform();
    const float a = YawOf(boat);
    const float r1 = engine::Mathf::Repeat(a - minDirectionAngle / 2, 360.0f);
    const float r2 = engine::Mathf::Repeat(a + minDirectionAngle / 2, 360.0f);
    const float x = engine::Random::Shared().Range(std::min(r1, r2), std::max(r1, r2));
    _targetDirectionAngle = engine::Mathf::Repeat(360.0f - x, 360.0f);
    // Made on first need and then reused by later tests.
    if (!_directionArrow && !directionTemplate.empty()) {
        _directionArrow = engine::Templates::Instantiate(directionTemplate);
        if (_directionArrow) _directionArrow->name = "DirectionArrow";
    }
    if (!_directionArrow) return;
    const float t = _targetDirectionAngle * engine::Mathf::Deg2Rad;
    // Stands boundaryRadius away from the boat: a target of 90 degrees puts the arrow on the +x
    // side.
    Vector3 p = boat.position() + Vector3(std::sin(t) * boundaryRadius, 0, std::cos(t) * boundaryRadius);
    p.y = boat.position().y;
    _directionArrow->transform().SetPosition(p);
    _directionArrow->transform().LookAt(boat.position());
    kit::Show(_directionArrow.get(), true);
    ColourArrow(kSeekingCyan);
}

void StandingTurnTestState::ColourArrow(engine::Color color) {
    if (!_directionArrow) return;
    for (auto* renderer : _directionArrow->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->material().color = color;
}

void StandingTurnTestState::Update() {
    if (!_isRunning || !_testActive) return;
    Timer* clock = timer();
    // A hold already under way may finish after time is up. If the aim is lost, _timeOnTarget
    // returns to 0 and the next frame fails the test.
    if (_timeOnTarget == 0 && testTime > 0 && clock && clock->timesUp) {
        Incorrect();
        return;
    }
    const float dt = engine::Time::deltaTime();
    _elapsedTime += dt;
    if (!boatRigidbody || !_directionArrow) return;
    const engine::Transform& boat = boatRigidbody->transform();
    Vector3 toArrow = _directionArrow->transform().position() - boat.position();
    // Height is dropped from both vectors, so the boat's pitch does not count as aiming error.
    toArrow.y = 0;
    Vector3 forward = boat.forward();
    forward.y = 0;
    const float off = engine::Vec::Angle(forward, toArrow);
    // Compared in the body's own unit, so a turn of exactly 3 degrees a second is not "below 3".
    const float yawRate = std::fabs(boatRigidbody->angularVelocity().y);
    _aligned = off <= directionThreshold && yawRate < MaxAngularVelocity * engine::Mathf::Deg2Rad;
    if (_aligned) {
        ColourArrow(kAlignedGreen);
        _timeOnTarget += dt;
        // The hold must be unbroken: with a directionTime of 2, 1.5 s on target and then one frame
        // off starts again from 0.
        if (_timeOnTarget >= directionTime) Correct();
    } else {
        ColourArrow(kSeekingCyan);
        _timeOnTarget = 0;
    }
}

void StandingTurnTestState::OnTriggerEnter(engine::Collider& /*other*/) {
    if (_isRunning && _testActive) Incorrect();
}

void StandingTurnTestState::OnOutcome(bool correct) {
    if (_lineRenderer) _lineRenderer->SetColor(correct ? kAlignedGreen : kFailRed);
}

engine::Coroutine StandingTurnTestState::EndOfTest() {
    if (Timer* clock = timer()) clock->Pause();
    _testActive = false;
    kit::CutEngines(leftEngine.get(), rightEngine.get());
    kit::SetKinematic(boatRigidbody.get(), true);
    co_await engine::WaitForSeconds{1};
    // A failed test leaves _corrects alone, so it only adds another round. With a testCount of 3,
    // the third correct test waits one more second and then goes to the win state.
    if (_corrects != testCount) {
        StartTest();
        co_return;
    }
    co_await engine::WaitForSeconds{1};
    HandOverToWin();
}

void StandingTurnTestState::Inspect(engine::Inspector& inspector) const {
    SkillTestState::Inspect(inspector);
    inspector.Field("targetDirectionAngle", _targetDirectionAngle);
    inspector.Field("timeOnTarget", _timeOnTarget);
    inspector.Field("aligned", _aligned);
    inspector.Field("elapsedTime", _elapsedTime);
}
