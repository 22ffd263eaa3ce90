#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/lessons/powerboat/SkillTestState.h"

namespace engine {
class LineRenderer;
}

// "Turn on the spot to face the arrow": an arrow appears on a ring round the boat, and the learner spins the
// boat with opposite throttles until it points at the arrow and holds there, nearly still, for a moment.
// Leaving the ring's boundary volume (on the state's own object) or running out of time fails a test.
class StandingTurnTestState : public SkillTestState {
public:
    static constexpr float MaxAngularVelocity = 3;  // degrees per second

    float testTime = 30;  // seconds a test; 0 or less: no clock and no meter
    int boundarySegments = 48;
    float boundaryRadius = 12;
    engine::Vector3 boundaryOffset{0};
    std::string directionTemplate;  // the arrow's stored template
    float directionThreshold = 5;   // degrees
    float directionTime = 0.66f;    // seconds aligned
    float minDirectionAngle = 45;   // degrees

    engine::GameObject* directionArrow() const { return _directionArrow.get(); }
    float targetDirectionAngle() const { return _targetDirectionAngle; }
    float timeOnTarget() const { return _timeOnTarget; }
    bool aligned() const { return _aligned; }

    void Awake() override;
    void Enter() override;
    void Exit() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void StartTest();
    void DrawRing(engine::Color color);
    void PlaceArrow();
    void ColourArrow(engine::Color color);
    engine::Coroutine EndOfTest() override;
    void OnOutcome(bool correct) override;

    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::GameObject> _directionArrow;
    engine::Vector3 _initialBoatPosition{0};
    bool _initialPositionKnown = false;
    float _elapsedTime = 0;
    float _targetDirectionAngle = 0;
    float _timeOnTarget = 0;
    bool _aligned = false;
};
