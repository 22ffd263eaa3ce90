#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/sailing/BoatPolars.h"
#include "game/sailing/CrashCause.h"
#include "game/sailing/PointOfSail.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine

// The learner's sailboat. Every physics step it drives the boat along its heading toward `targetSpeed`
// (written by the sail) and turns it by the rudder; every frame it moves the rudder from the learner's
// input and lets it spring back to the centre; eight times a second it names the point of sail and counts
// tacks and jibes. A crash sinks the boat, which comes back at its respawn point four seconds later.
class NavBoatControl : public engine::Behaviour {
public:
    static constexpr float MetersPerSecondToKnots = 1.94384f;
    static constexpr float SpeedMagicNumber = 2.9f;
    static constexpr const char* CollisionTag = "collisionObject";

    using BoatEvent = engine::Event<NavBoatControl&>;
    // Raised at every crash, once the sink sequence has started.
    static inline BoatEvent OnBoatCrash;
    // Raised when the boat first runs and at the end of every respawn.
    static inline BoatEvent OnBoatSpawn;

    // ---- settings ----
    bool _setAsInstance = true;
    std::vector<engine::Ref<engine::Transform>> rudders;
    engine::Vector3 rudderAxes{0, 1, 0};
    float rudderRotationSpeed = 50;
    std::shared_ptr<const engine::AudioClip> crashAudio;
    float crashVolume = 1;
    engine::Ref<BoatPolars> boatPolars;

    // ---- state others read and write ----
    bool usingTillerSteeringControls = false;
    engine::CoroutineHandle updatePOSRoutine;
    PointOfSail currentPointOfSail = PointOfSail::InIrons;
    Tack currentTack = Tack::None;
    float targetSpeed = 0;
    std::vector<engine::Vector2> polarValues;
    float rudderNullZone = 0.06f;
    std::vector<engine::Ref<engine::TrailRenderer>> wakeTrails;
    float rudderResetTimeBuffer = 0.1f;
    float rudderResetTimer = 0;
    float rudderLerpSpeed = 1115;
    float rudderStartVal = 0;
    bool rudderIsLerping = false;
    bool rudderSliderSelected = false;
    int numerOfTimesSank = 0;
    // What the last crash ran into; the display names it while the boat goes down.
    CrashCause crashCause = CrashCause::None;
    engine::CoroutineHandle sinkSequence;
    bool createdRespawnTransform = false;
    engine::RigidbodyConstraints cachedConstraints = engine::RigidbodyConstraints::None;

    // ---- properties ----
    static NavBoatControl* instance() { return _instance.get(); }
    void SetAsInstance() { _instance = this; }
    float minAcceleration() const { return _minAcceleration; }
    void SetMinAcceleration(float v) { _minAcceleration = v; }
    float maxAcceleration() const { return _maxAcceleration; }
    void SetMaxAcceleration(float v) { _maxAcceleration = v; }
    float accelerationFactor() const { return _accelerationFactor; }
    void SetAccelerationFactor(float v) { _accelerationFactor = v; }
    float turnSpeed() const { return _turnSpeed; }
    void SetTurnSpeed(float v) { _turnSpeed = v; }
    float turnSpeedVelocityScalar() const { return _turnSpeedVelocityScalar; }
    void SetTurnSpeedVelocityScalar(float v) { _turnSpeedVelocityScalar = v; }
    engine::Transform* respawnTransform() const { return _respawnTransform.get(); }
    void SetRespawnTransform(engine::Transform* t) { _respawnTransform = t; }
    int tackCount() const { return _tackCount; }
    int jibeCount() const { return _jibeCount; }
    engine::Rigidbody* rigidbody() const { return _rigidbody.get(); }
    bool isSinking() const { return _sinking; }
    float currentSpeed() const { return _currentSpeed; }

    // ---- operations ----
    // The polar speed (game units) for an unsigned angle off the wind; 0 while the boat is in irons.
    float CalculateCurrentMaxSpeed(float currentAngle) const;
    void Sink(CrashCause cause = CrashCause::Object);
    // Ends a sinking: back to the respawn point when asked, the body restored, the wake on, OnBoatSpawn.
    void StopSinking(bool moveToRespawnPoint);
    void ToggleBoatWake(bool flag);
    void ClearBoatWake();
    void RudderSliderValueWasChangedTrue() { rudderSliderSelected = true; }
    void RudderSliderValueWasChangedFalse() { rudderSliderSelected = false; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void ReadSteeringStyle();
    void UpdateRudder();
    void Drive();
    void Turn();
    void IdentifyPointOfSail();
    engine::Coroutine UpdatePointOfSail();
    // Counts a tack or a jibe when the boat is seen on the other tack from the last one it was on.
    void CountChangeOfTack();
    engine::Coroutine SinkSequence();
    void EndSinking(bool moveToRespawnPoint);
    // Lets the wreck settle and go down slowly where it struck, so the learner sees what happened.
    void Settle();
    // A heading exactly on the edge between two bands belongs to neither and reads as in irons: a boat
    // started or respawned there would sit dead. It is turned half a degree away from the wind instead.
    void KeepOffBandEdge();

    float _minAcceleration = 0.062f;
    float _maxAcceleration = 0.125f;
    float _accelerationFactor = 0.05f;
    float _turnSpeed = 50;
    float _turnSpeedVelocityScalar = 0.07f;
    float _currentSpeed = 0;
    int _tackCount = 0;
    int _jibeCount = 0;
    Tack _previousTack = Tack::None;  // the last tack seen since the boat spawned
    bool _sinking = false;
    engine::Ref<engine::Transform> _respawnTransform;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::AudioSource> _audioSource;

    static inline engine::Ref<NavBoatControl> _instance;
};
