/*
 * Launches a target upwards when an object tagged "Player" touches it, and can put it back. The
 * trigger starts the FlyAway coroutine and keeps its handle, which Reset uses to cancel the
 * flight.
 */
#include "game/sailing/DieOnHitBoat.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/SoundtrackManager.h"

namespace {
// "%g" drops trailing zeros, so 2 prints as "2" and 1.5 as "1.5".
std::string ShortNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
}  // namespace

void DieOnHitBoat::Awake() {
    startPos = transform().position();
}

void DieOnHitBoat::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    _flight = StartCoroutine(FlyAway());
    auto& sound = SoundtrackManager::instance();
    sound.PlayAudioSource(sound.laser.get());
}

engine::Coroutine DieOnHitBoat::FlyAway() {
    hit = true;
    const float end = engine::Time::time() + FlySeconds;
    while (engine::Time::time() < end) {
        // The speed is added to the height once per frame, so it is a rise per frame and grows
        // throughout the flight.
        speed += engine::Time::smoothDeltaTime() * 10;
        transform().SetPosition(transform().position() + engine::Vec::up * speed);
        co_await engine::NextFrame{};
    }
}

void DieOnHitBoat::Reset() {
    engine::Log::Info("Resetting arrow " + ShortNumber(startPos.y));
    if (!hit) return;
    // The flight must stop before the move, or its next frame would lift the target again from the
    // start position.
    StopCoroutine(_flight);
    transform().SetPosition(startPos);
    hit = false;
}

void DieOnHitBoat::Inspect(engine::Inspector& inspector) const {
    inspector.Field("hit", hit);
    inspector.Field("speed", speed);
    inspector.Field("startPos", startPos);
}
