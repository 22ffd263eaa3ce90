#include "game/sailing/NavBoatControl.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Preferences.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Slider.h"
#include "game/core/SoundtrackManager.h"
#include "game/sailing/BoatWakeControl.h"
#include "game/sailing/Heading.h"
#include "game/sailing/HudLinks.h"
#include "game/save/PrefKeys.h"

using engine::Vector3;
using engine::Mathf::Clamp;

namespace {
constexpr float kMaxAngularVelocity = 0.55f;  // radians per second: a boat turns no faster than this
constexpr float kSinkSeconds = 4.0f;
constexpr float kSinkMassFactor = 5.0f;
// A wreck goes down no faster than this (metres per second) and tips bow down as it goes: over the four
// seconds it settles about three metres, under the follow camera's eye rather than out of sight.
constexpr float kSinkSpeed = 0.9f;
constexpr float kSinkPitch = 0.12f;  // radians per second
constexpr float kPointOfSailInterval = 1.0f / 8.0f;
}  // namespace

void NavBoatControl::Awake() {
    if (_setAsInstance) _instance = this;
    _rigidbody = GetComponent<engine::Rigidbody>();
    if (_rigidbody) _rigidbody->SetMaxAngularVelocity(kMaxAngularVelocity);
    _audioSource = GetComponent<engine::AudioSource>();
    if (!boatPolars) boatPolars = GetComponent<BoatPolars>();
    if (boatPolars) {
        polarValues = boatPolars->PolarValues();
    } else {
        engine::Log::Warning("NavBoatControl on \"" + gameObject().name +
                             "\" has no polar; the boat makes no way");
    }
    wakeTrails.clear();
    for (auto* trail : gameObject().GetComponentsInChildren<engine::TrailRenderer>(true))
        wakeTrails.emplace_back(trail);
}

void NavBoatControl::Start() {
    KeepOffBandEdge();
    ReadSteeringStyle();
    updatePOSRoutine = StartCoroutine(UpdatePointOfSail());
    if (!_respawnTransform) {
        engine::GameObject& node = engine::GameObject::Create("RespawnTransform");
        node.transform().SetPositionAndRotation(transform().position(), transform().rotation());
        _respawnTransform = &node.transform();
        createdRespawnTransform = true;
    }
    OnBoatSpawn.Invoke(*this);
}

void NavBoatControl::KeepOffBandEdge() {
    if (!boatPolars) return;
    const float yaw = heading::Yaw(transform());
    // Every band edge is a whole degree: only a heading within a hair of one can sit on it (a boat at rest
    // rounds its yaw onto it, step after step).
    const float edge = std::round(yaw);
    if (std::abs(yaw - edge) > 0.001f) return;
    auto inIrons = [this](float a) {
        Tack tack;
        PointOfSail point;
        boatPolars->IdentifyPointOfSail(engine::Mathf::Repeat(a, 360.0f), tack, point);
        return point == PointOfSail::InIrons;
    };
    constexpr float kNudge = 0.5f;
    // Head to wind the neighbours are in irons too: that is the no-go zone, not an edge.
    if (!inIrons(edge) || inIrons(edge - kNudge) || inIrons(edge + kNudge)) return;
    const float offWind = edge < 180 ? edge + kNudge : edge - kNudge;
    transform().SetRotation(engine::Quat::Euler(0, offWind, 0));
}

void NavBoatControl::ReadSteeringStyle() {
    usingTillerSteeringControls = engine::Preferences::HasKey(PrefKeys::tillerControls) &&
                                  engine::Preferences::GetInt(PrefKeys::tillerControls, 0) == 1;
}

void NavBoatControl::Update() {
    ReadSteeringStyle();
    UpdateRudder();
}

void NavBoatControl::UpdateRudder() {
    engine::Slider* slider = hud::RudderSlider();
    if (!hud::IsShown(slider)) return;
    // While the helm is locked (a jibe swinging the boom across) it stays where it is: no keys, no return
    // to the centre.
    if (!slider->IsInteractable()) return;
    const float h = engine::Input::GetAxis("Horizontal");
    const float dt = engine::Time::deltaTime();
    const bool isInstance = _instance.get() == this;
    if (h != 0 || rudderSliderSelected || slider->value() == 0) {
        rudderIsLerping = false;
        rudderResetTimer = 0;
        const float d = h < 0 ? 1.0f : (h > 0 ? -1.0f : 0.0f);
        if (isInstance && d != 0) slider->SetValue(slider->value() + d * rudderRotationSpeed * dt);
    } else {
        if (rudderResetTimer >= rudderResetTimeBuffer && !rudderIsLerping) {
            rudderIsLerping = true;
            rudderStartVal = slider->value();
        } else {
            rudderResetTimer += dt;
        }
        if (rudderIsLerping && isInstance) {
            // The magnitude shrinks by rudderLerpSpeed a second and snaps to exactly 0 on the last 5 %.
            const float t = 1 - (std::abs(slider->value()) - rudderLerpSpeed * dt) / std::abs(rudderStartVal);
            if (t >= 0.95f) {
                rudderIsLerping = false;
                slider->SetValue(0);
                return;
            }
            slider->SetValue(rudderStartVal * (1 - t));
        }
    }
    const float side = usingTillerSteeringControls ? 1.0f : -1.0f;
    const engine::Quaternion pose = engine::Quat::Euler(slider->value() * rudderAxes * side);
    for (auto& rudder : rudders) {
        if (rudder) rudder->SetLocalRotation(pose);
    }
}

void NavBoatControl::FixedUpdate() {
    if (!_rigidbody) return;
    if (_sinking) {
        Settle();
        return;
    }
    Drive();
    Turn();
    _currentSpeed = engine::Vec::Magnitude(_rigidbody->velocity());
}

void NavBoatControl::Drive() {
    float s = engine::Vec::Magnitude(_rigidbody->velocity());
    if (s < targetSpeed) {
        const float step = Clamp((targetSpeed - s) * _accelerationFactor, _minAcceleration, _maxAcceleration);
        s = std::min(s + step, targetSpeed);
    }
    // Only drag slows the boat; its whole momentum follows the new heading.
    _rigidbody->SetVelocity(transform().forward() * s);
}

void NavBoatControl::Turn() {
    engine::Slider* slider = hud::RudderSlider();
    if (!hud::IsShown(slider)) return;
    const float speed = engine::Vec::Magnitude(_rigidbody->velocity());
    const float k = speed == 0 ? 1.0f : 1.0f + speed * _turnSpeedVelocityScalar;
    const float value = slider->value();
    if (std::abs(value) > rudderNullZone) {
        const float side = usingTillerSteeringControls ? 1.0f : -1.0f;
        _rigidbody->AddTorque(Vector3(0, -1, 0) * value * _turnSpeed * k * side);
    }
    KeepOffBandEdge();
    // Heel is shown on the model only; the body stays upright.
    _rigidbody->SetRotation(engine::Quat::Euler(0, heading::Yaw(transform()), 0));
}

float NavBoatControl::CalculateCurrentMaxSpeed(float currentAngle) const {
    if (currentPointOfSail == PointOfSail::InIrons) return 0;
    return PolarSpeedAt(polarValues, currentAngle);
}

void NavBoatControl::IdentifyPointOfSail() {
    if (!boatPolars) return;
    const std::string name =
        boatPolars->IdentifyPointOfSail(heading::Yaw(transform()), currentTack, currentPointOfSail);
    hud::ShowPointOfSail(name);
}

engine::Coroutine NavBoatControl::UpdatePointOfSail() {
    IdentifyPointOfSail();
    _previousTack = currentTack;
    while (true) {
        IdentifyPointOfSail();
        // A sinking boat tumbles and then jumps to its respawn point: nothing it does meanwhile is a tack
        // or a jibe, and the tack it comes back on starts afresh.
        if (!_sinking) CountChangeOfTack();
        co_await engine::WaitForSeconds{kPointOfSailInterval};
    }
}

void NavBoatControl::CountChangeOfTack() {
    // Passing through in irons or a run keeps the previous tack, so the change is counted when the new
    // tack is first seen. A boat that has not yet been on either tack has nothing to change from.
    if (currentTack != Tack::None && _previousTack != Tack::None && currentTack != _previousTack) {
        if (heading::OffWind(transform()) <= 90.0f) {
            ++_tackCount;
        } else {
            ++_jibeCount;
        }
    }
    if (currentTack != Tack::None) _previousTack = currentTack;
}

void NavBoatControl::OnCollisionEnter(const engine::Collision& collision) {
    if (!_sinking) Sink(collision.gameObject ? CrashCauseOf(*collision.gameObject) : CrashCause::Object);
}

void NavBoatControl::OnTriggerEnter(engine::Collider& other) {
    // The scenes tag rocks and shallows so.
    if (other.CompareTag(CollisionTag)) Sink(CrashCause::Aground);
}

void NavBoatControl::Settle() {
    engine::Rigidbody& body = *_rigidbody;
    Vector3 v = body.velocity();
    v.x *= 0.9f;
    v.z *= 0.9f;
    v.y = std::max(v.y, -kSinkSpeed);
    body.SetVelocity(v);
    body.SetAngularVelocity(transform().right() * kSinkPitch);
}

void NavBoatControl::Sink(CrashCause cause) {
    if (_sinking) return;
    crashCause = cause;
    if (crashAudio && _audioSource) {
        _audioSource->PlayOneShot(crashAudio, SoundtrackManager::instance().SFXVolume() * crashVolume);
    }
    ++numerOfTimesSank;
    _sinking = true;
    sinkSequence = StartCoroutine(SinkSequence());
    OnBoatCrash.Invoke(*this);
}

engine::Coroutine NavBoatControl::SinkSequence() {
    ToggleBoatWake(false);
    if (engine::Rigidbody* body = _rigidbody.get()) {
        cachedConstraints = body->constraints();
        body->SetConstraints(engine::RigidbodyConstraints::None);
        body->SetVelocity(Vector3(0));
        body->SetUseGravity(true);
        body->SetMass(body->mass() * kSinkMassFactor);
    }
    _tackCount = 0;
    _jibeCount = 0;
    _previousTack = Tack::None;  // the counts begin again with the tack the boat comes back on
    followcam::SetFollowing(false);
    co_await engine::WaitForSeconds{kSinkSeconds};
    // The wait is over: this sequence is ending, so EndSinking must not stop it.
    if (_sinking) EndSinking(true);
}

void NavBoatControl::StopSinking(bool moveToRespawnPoint) {
    if (!_sinking) return;
    // A sequence still waiting would otherwise end a later sinking early.
    StopCoroutine(sinkSequence);
    EndSinking(moveToRespawnPoint);
}

void NavBoatControl::EndSinking(bool moveToRespawnPoint) {
    if (moveToRespawnPoint) {
        if (engine::Transform* respawn = _respawnTransform.get()) {
            transform().SetPositionAndRotation(respawn->position(), respawn->rotation());
            KeepOffBandEdge();
        } else {
            transform().SetPositionAndRotation(Vector3(0), engine::Quat::identity);
            engine::Log::Warning("No Respawn Transformed Assigned to NavBoatControl");
        }
    }
    if (engine::Rigidbody* body = _rigidbody.get()) {
        body->SetMass(body->mass() / kSinkMassFactor);
        body->SetIsKinematic(true);
        body->SetConstraints(cachedConstraints);
        body->SetUseGravity(false);
        body->SetIsKinematic(false);
    }
    if (followcam::SetFollowing(true)) {
        engine::Log::Info("switching cam to follow");
    } else {
        engine::Log::Info("no hover cam found");
    }
    ToggleBoatWake(true);
    sinkSequence.reset();
    _sinking = false;
    OnBoatSpawn.Invoke(*this);
}

void NavBoatControl::ToggleBoatWake(bool flag) {
    for (auto& trail : wakeTrails) {
        if (!trail) continue;
        if (auto* wake = trail->GetComponent<BoatWakeControl>()) wake->SetEnabled(flag);
        if (!flag) trail->emitting = false;
    }
}

void NavBoatControl::ClearBoatWake() {
    for (auto& trail : wakeTrails) {
        if (trail) trail->Clear();
    }
}

void NavBoatControl::OnDestroy() {
    StopCoroutine(updatePOSRoutine);
    if (createdRespawnTransform && _respawnTransform) engine::Destroy(_respawnTransform->gameObject());
}

void NavBoatControl::Inspect(engine::Inspector& inspector) const {
    inspector.Field("isInstance", _instance.get() == this);
    inspector.Field("targetSpeed", targetSpeed);
    inspector.Field("currentSpeed", _currentSpeed);
    inspector.Field("currentPointOfSail", ToString(currentPointOfSail));
    inspector.Field("currentTack", ToString(currentTack));
    inspector.Field("tackCount", _tackCount);
    inspector.Field("jibeCount", _jibeCount);
    inspector.Field("previousTack", ToString(_previousTack));
    inspector.Field("isSinking", _sinking);
    inspector.Field("numerOfTimesSank", numerOfTimesSank);
    inspector.Field("crashCause", std::string(ToString(crashCause)));
    inspector.Field("usingTillerSteeringControls", usingTillerSteeringControls);
    inspector.Field("rudderSliderSelected", rudderSliderSelected);
    inspector.Field("rudderIsLerping", rudderIsLerping);
    inspector.Field("rudderResetTimer", rudderResetTimer);
    inspector.Field("minAcceleration", _minAcceleration);
    inspector.Field("maxAcceleration", _maxAcceleration);
    inspector.Field("accelerationFactor", _accelerationFactor);
    inspector.Field("turnSpeed", _turnSpeed);
    inspector.Field("turnSpeedVelocityScalar", _turnSpeedVelocityScalar);
    inspector.Field("respawnTransform", _respawnTransform ? _respawnTransform->Path() : std::string());
}
