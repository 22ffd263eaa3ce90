#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine

// The wake trail of a boat: switched on above a minimum speed, wider, sparser and fuller the faster the
// boat goes, and faded out while the hull rides high.
class BoatWakeControl : public engine::Behaviour {
public:
    // Trail settings at slow and at full speed.
    struct WakeTrailVariables {
        engine::AnimationCurve sizeOverLifeTime = engine::AnimationCurve::Linear(0, 1, 1, 0);
        float minControlDistance = 0.1f;
    };

    float wakeSize = 1;
    float wakeAlpha = 1;
    // How far behind the stern the wake reaches (metres; 0 for no limit): it fades out well before the
    // follow camera, instead of running on under it as a wedge to the bottom of the screen.
    float maxWakeLength = 0;
    float maxWakeSeconds = 4;
    WakeTrailVariables min;
    WakeTrailVariables max;
    engine::Ref<engine::Transform> hullTransform;
    engine::AnimationCurve heightSizeCoefficient = engine::AnimationCurve::Linear(-1, 1, 1, 1);
    float heightAlphaThreshold = 0.2f;
    float heightAlphaBand = 0.2f;
    engine::Gradient colorOverLife;

    // State.
    engine::Ref<engine::TrailRenderer> attachedTrail;
    engine::Ref<engine::Rigidbody> rigidbody;
    float boatMinSpeed = 0;
    float boatMaxSpeed = 0;

    // Speeds in knots; setting one recomputes its game-speed twin.
    float minSpeed() const { return _minSpeed; }
    void SetMinSpeed(float knots);
    float maxSpeed() const { return _maxSpeed; }
    void SetMaxSpeed(float knots);
    bool canEmit() const { return _canEmit; }
    void SetCanEmit(bool value) { _canEmit = value; }
    bool emitting() const { return _emitting; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void StopEmitting();
    void Shape(float speed);

    float _minSpeed = 0.1f;
    float _maxSpeed = 6.2f;
    bool _canEmit = true;
    bool _emitting = false;
};
