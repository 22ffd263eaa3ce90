#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class BoatEngine;
class BoatWakeControl;
class PlayerBoat;

// Drives the twin-engine powerboat. Every physics step the two engines push the boat along its heading and,
// when they differ, turn it; the rudder turns it more the faster it goes; a keel carries the boat's way into
// its heading instead of letting it slide sideways; going astern the water drags harder. A hard knock sinks
// the boat, which comes back where it started the scene four seconds later. All accelerations ignore the
// boat's mass.
class PowerboatController : public engine::Behaviour {
public:
    engine::Ref<PlayerBoat> _playerBoat;
    engine::Ref<engine::GameObject> powerboatControls;
    engine::Ref<BoatEngine> _leftEngine;
    engine::Ref<BoatEngine> _rightEngine;
    engine::Ref<BoatWakeControl> _leftBowWake;
    engine::Ref<BoatWakeControl> _rightBowWake;
    float _forwardBowWakeZ = 0;
    float _reverseBowWakeZ = 0;

    float engineThrust = 5;             // m/s² per unit of output, each engine
    float engineTurnStrength = 1;       // rad/s² per unit of output difference
    float ruddderTurnStrength = 1;      // rad/s² per (m/s × unit of rudder)
    float keelSteeringStrength = 0.9f;  // share of the velocity turned into the heading per second
    float reverseDrag = 1;              // the body's linear drag while going astern

    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> crashAudio;
    float crashVolume = 1;
    float speedToSink = 6;   // relative speed of a contact that sinks the boat, m/s
    float sinkGravity = 4;   // m/s² downward while sinking
    float sinkDuration = 4;  // seconds

    float rudderValue() const { return _rudderValue; }
    // Positive turns to starboard going ahead.
    void SetRudderValue(float value) { _rudderValue = value; }
    bool movingForward() const { return _movingFoward; }
    int currentCollisions() const { return _currentCollisions; }
    bool isSinking() const { return _sinking; }
    engine::Transform* respawnTransform() const { return _respawnTransform.get(); }
    engine::Rigidbody* rigidbody() const { return _rigidbody.get(); }
    float forwardDrag() const { return _forwardDrag; }

    void Sink();
    void StopSinking(bool moveToRespawnPoint);
    void EmitBoatWake(bool value);
    void ClearBoatWake();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnDisable() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine SinkSequence();
    void EndSinking(bool moveToRespawnPoint);
    float LeftOutput() const;
    float RightOutput() const;

    float _rudderValue = 0;
    bool _movingFoward = true;
    float _forwardDrag = 0;
    int _currentCollisions = 0;
    int _sinkCount = 0;
    float _lastCollisionSpeed = 0;
    engine::RigidbodyConstraints _cachedConstraints = engine::RigidbodyConstraints::None;
    bool _cachedUseGravity = false;
    bool _sinking = false;  // a sink sequence runs
    engine::CoroutineHandle _sinkSequence;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Transform> _respawnTransform;
};
