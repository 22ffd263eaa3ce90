/*
 * Reads both engines' output and the rudder each physics step and turns them into accelerations,
 * drag and a corrected velocity on the rigidbody. A contact goes through OnCollisionEnter, which
 * may call Sink; that starts a coroutine which pulls the boat down until EndSinking puts it back.
 * The sinking flag ties these together: while it is set, the drive and new contacts are ignored.
 * PlayerBoat is told of spawns, collisions and sinkings along the way.
 */
#include "game/powerboat/PowerboatController.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/SoundtrackManager.h"
#include "game/powerboat/BoatEngine.h"
#include "game/sailing/BoatWakeControl.h"
#include "game/sailing/HudLinks.h"
#include "game/sailing/PlayerBoat.h"

using engine::Vector3;

namespace {
// Where a multiplayer scene puts its start positions; the first one stands in for a lost respawn point.
constexpr const char* kNetworkStartTag = "NetworkStartPosition";
}  // namespace

void PowerboatController::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
    // FixedUpdate overwrites the body's drag, so the value it was set up with is kept here for
    // going ahead.
    if (_rigidbody) _forwardDrag = _rigidbody->drag();
    if (!_playerBoat) _playerBoat = GetComponent<PlayerBoat>();
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (_playerBoat) {
        // The callback lives in another component, so it holds a Ref and checks it instead of
        // relying on a bare this.
        engine::Ref<PowerboatController> self = this;
        _playerBoat->onClearBoatWake = [self] {
            if (self) self->ClearBoatWake();
        };
        // Comes after the callback is set, so a wake clear asked for during the spawn already
        // reaches this boat.
        _playerBoat->DoOnBoatSpawn();
    }
    // A separate object holds the starting pose, because the boat's own transform moves away from
    // it.
    engine::GameObject& respawn = engine::GameObject::Create("Respawn Point");
    respawn.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    _respawnTransform = &respawn.transform();
}

float PowerboatController::LeftOutput() const {
    return _leftEngine ? _leftEngine->output() : 0.0f;
}
float PowerboatController::RightOutput() const {
    return _rightEngine ? _rightEngine->output() : 0.0f;
}

void PowerboatController::FixedUpdate() {
    if (_sinking || !_rigidbody || _rigidbody->isKinematic()) return;
    engine::Rigidbody& body = *_rigidbody;
    const engine::Transform& self = transform();
    const Vector3 forward = self.forward();
    Vector3 velocity = body.velocity();

    // The sign of the speed along the boat's own axis picks the drag, the rudder's sense and the
    // keel's direction below. A boat at rest counts as going ahead.
    _movingFoward = self.InverseTransformDirection(velocity).z >= 0;
    body.SetDrag(_movingFoward ? _forwardDrag : reverseDrag);

    const float left = LeftOutput();
    const float right = RightOutput();
    // Both engines at 1 with a thrust of 5 give 10 m/s²; one at 1 and the other at -1 cancel out
    // and leave only the turn.
    body.AddForce(forward * ((left + right) * engineThrust), engine::ForceMode::Acceleration);

    // Left ahead and right astern spins the bow to starboard on the spot; positive yaw is to starboard.
    float yaw = left * engineTurnStrength - right * engineTurnStrength;
    const float speed = engine::Vec::Magnitude(velocity);
    // Going astern flips the rudder's effect, and at rest the rudder does nothing.
    yaw += speed * _rudderValue * ruddderTurnStrength * (_movingFoward ? 1.0f : -1.0f);
    if (yaw != 0) body.AddTorque(Vector3(0, yaw, 0), engine::ForceMode::Acceleration);

    // The keel takes a share of the way off its direction and gives it back along the heading.
    const Vector3 k = velocity * (keelSteeringStrength * engine::Time::fixedDeltaTime());
    // At 10 m/s, strength 0.9 and a step of 0.02 s, the share is 0.18 m/s. Sliding fully sideways,
    // the boat keeps 9.82 sideways and gains 0.18 along its heading; already moving along its
    // heading, it is unchanged.
    const float kLength = engine::Vec::Magnitude(k);
    velocity = velocity - k + (_movingFoward ? forward : -forward) * kLength;
    body.SetVelocity(velocity);
}

void PowerboatController::Update() {
    if (!_rigidbody) return;
    const Vector3 velocity = _rigidbody->velocity();
    const bool ahead = engine::Vec::Dot(velocity, transform().forward()) > 0;
    const float z = ahead ? _forwardBowWakeZ : _reverseBowWakeZ;
    // Either wake may be missing. Only z is changed, so the sideways and vertical placing stays.
    for (BoatWakeControl* wake : {_leftBowWake.get(), _rightBowWake.get()}) {
        if (!wake) continue;
        Vector3 p = wake->transform().localPosition();
        p.z = z;
        wake->transform().SetLocalPosition(p);
    }
    // The lessons freeze the boat between tests by making it kinematic; the controls go with it.
    if (engine::GameObject* controls = powerboatControls.get()) {
        const bool show = !_rigidbody->isKinematic();
        if (controls->activeSelf() != show) controls->SetActive(show);
    }
}

void PowerboatController::OnCollisionEnter(const engine::Collision& collision) {
    // While one contact is counted, further ones bring no sound, notice or sinking, so the count
    // never goes above one.
    if (_currentCollisions > 0 || _sinking) return;
    if (crashAudio && audioSource) {
        audioSource->PlayOneShot(crashAudio, crashVolume * SoundtrackManager::instance().SFXVolume());
    }
    if (_playerBoat) _playerBoat->DoOnBoatCollision();
    ++_currentCollisions;
    const float speed = engine::Vec::Magnitude(collision.relativeVelocity);
    _lastCollisionSpeed = speed;
    engine::Log::Info("Collision relativeVelocity: " + std::to_string(speed));
    // Squares are compared, so the limit itself sinks the boat: at 6 m/s, 36 against 36.
    if (engine::Vec::SqrMagnitude(collision.relativeVelocity) >= speedToSink * speedToSink) Sink();
}

void PowerboatController::OnCollisionExit(const engine::Collision& /*collision*/) {
    if (_currentCollisions > 0) --_currentCollisions;
}

void PowerboatController::Sink() {
    if (_sinking) return;
    // Set before the coroutine starts, since the sequence checks this flag at its end and a second
    // call must find it set.
    _sinking = true;
    ++_sinkCount;
    _sinkSequence = StartCoroutine(SinkSequence());
    if (_playerBoat) _playerBoat->DoOnBoatSink();
}

engine::Coroutine PowerboatController::SinkSequence() {
    EmitBoatWake(false);
    if (engine::Rigidbody* body = _rigidbody.get()) {
        // EndSinking puts these back, so they have to be read before the constraints are lifted to
        // let the hull drop and tilt freely.
        _cachedConstraints = body->constraints();
        _cachedUseGravity = body->useGravity();
        body->SetConstraints(engine::RigidbodyConstraints::None);
        body->SetVelocity(Vector3(0));
    }
    followcam::SetFollowing(false);
    float elapsed = 0;
    // Runs once a frame and counts scaled game time.
    while (elapsed < sinkDuration) {
        if (engine::Rigidbody* body = _rigidbody.get())
            body->AddForce(Vector3(0, -sinkGravity, 0), engine::ForceMode::Acceleration);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // This sequence is ending by itself: StopSinking must not stop it from inside.
    if (_sinking) EndSinking(true);
}

void PowerboatController::StopSinking(bool moveToRespawnPoint) {
    if (!_sinking) return;
    // The sequence is stopped first, so it cannot push the boat down or end the sinking a second
    // time after the reset.
    StopCoroutine(_sinkSequence);
    EndSinking(moveToRespawnPoint);
}

void PowerboatController::EndSinking(bool moveToRespawnPoint) {
    // Looked up only when the own respawn point is gone; if no tagged start is found either, the
    // boat goes to the origin.
    if (!_respawnTransform) {
        if (engine::GameObject* start = engine::GameObject::FindWithTag(kNetworkStartTag))
            _respawnTransform = &start->transform();
    }
    if (moveToRespawnPoint) {
        if (engine::Transform* respawn = _respawnTransform.get()) {
            transform().SetPositionAndRotation(respawn->position(), respawn->rotation());
        } else {
            transform().SetPositionAndRotation(Vector3(0), engine::Quat::identity);
            engine::Log::Warning("No Respawn Transformed Assigned to NavBoatControl");
        }
    }
    if (engine::Rigidbody* body = _rigidbody.get()) {
        // The speed gathered while sinking must not carry over into the fresh start.
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
        body->SetConstraints(_cachedConstraints);
        body->SetUseGravity(_cachedUseGravity);
    }
    if (followcam::SetFollowing(true)) {
        engine::Log::Info("switching cam to follow");
    } else {
        engine::Log::Info("no hover cam found");
    }
    EmitBoatWake(true);
    // The boat may have been moved away from what it hit, and a count left standing would make
    // OnCollisionEnter ignore the next knock.
    _currentCollisions = 0;
    _sinkSequence.reset();
    // Cleared before PlayerBoat hears of the spawn, so whoever asks during that call sees a boat
    // that is no longer sinking.
    _sinking = false;
    if (_playerBoat) _playerBoat->DoOnBoatSpawn();
}

// Switches trails by their emitting flag but particle effects by their whole object, so the search
// must also find inactive objects to turn them on again.
void PowerboatController::EmitBoatWake(bool value) {
    for (engine::TrailRenderer* trail : gameObject().GetComponentsInChildren<engine::TrailRenderer>(true)) {
        if (auto* wake = trail->GetComponent<BoatWakeControl>()) wake->SetEnabled(value);
        trail->emitting = value;
    }
    for (engine::ParticleSystem* effect :
         gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        effect->gameObject().SetActive(value);
    }
}

void PowerboatController::ClearBoatWake() {
    for (engine::TrailRenderer* trail : gameObject().GetComponentsInChildren<engine::TrailRenderer>(true))
        trail->Clear();
}

void PowerboatController::OnDisable() {
    // A flag left set would keep the drive and the collisions switched off once the boat is
    // enabled again.
    if (_sinking) {
        StopCoroutine(_sinkSequence);
        _sinkSequence.reset();
        _sinking = false;
    }
    ClearBoatWake();
    if (engine::Rigidbody* body = _rigidbody.get()) {
        body->SetVelocity(Vector3(0));
        body->SetAngularVelocity(Vector3(0));
    }
}

void PowerboatController::OnDestroy() {
    // PlayerBoat keeps no callback into a controller that is going away.
    if (_playerBoat) _playerBoat->onClearBoatWake = nullptr;
    if (_respawnTransform) engine::Destroy(&_respawnTransform->gameObject());
}

void PowerboatController::Inspect(engine::Inspector& inspector) const {
    inspector.Field("rudderValue", _rudderValue);
    inspector.Field("movingFoward", _movingFoward);
    inspector.Field("currentCollisions", _currentCollisions);
    inspector.Field("isSinking", _sinking);
    inspector.Field("sinkCount", _sinkCount);
    inspector.Field("lastCollisionSpeed", _lastCollisionSpeed);
    inspector.Field("leftOutput", LeftOutput());
    inspector.Field("rightOutput", RightOutput());
    inspector.Field("engineThrust", engineThrust);
    inspector.Field("speedToSink", speedToSink);
}
