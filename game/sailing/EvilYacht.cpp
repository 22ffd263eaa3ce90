/*
 * Pushes a yacht along by physics forces and destroys it after a collision on a chosen layer.
 * OnCollisionEnter filters the hit and calls Kill, which starts the delayed removal in Die and
 * spawns the explosion.
 */
#include "game/sailing/EvilYacht.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SoundtrackManager.h"

void EvilYacht::FixedUpdate() {
    if (!isMoving) return;
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    // The speed field is applied as a force on each physics step, not as a velocity.
    body->AddForce(transform().forward() * speed);
    if (isGoingInCircles) body->AddTorque(engine::Vec::up * CircleTorque);
}

void EvilYacht::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !engine::LayerMask::Contains(collisionLayers, collision.gameObject->layer))
        return;
    auto& sound = SoundtrackManager::instance();
    sound.PlayAudioSource(sound.crash.get());
    Kill();
}

void EvilYacht::Kill() {
    // Die must be started once only, so later calls return here; canDie set to false blocks it
    // altogether.
    if (isDying || !canDie) return;
    isDying = true;
    StartCoroutine(Die());
    // An empty template name skips the explosion sound as well as the effect.
    if (!explosion.empty()) {
        auto& sound = SoundtrackManager::instance();
        sound.PlayAudioSource(sound.explode.get());
        engine::Templates::Instantiate(explosion, transform().position(), engine::Quat::identity);
    }
}

engine::Coroutine EvilYacht::Die() {
    // With gravity on, the wreck can fall during the wait before it is destroyed.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetUseGravity(true);
    co_await engine::WaitForSeconds{DeathSeconds};
    engine::Destroy(gameObject());
}

void EvilYacht::Inspect(engine::Inspector& inspector) const {
    inspector.Field("isMoving", isMoving);
    inspector.Field("isDying", isDying);
    inspector.Field("canDie", canDie);
    inspector.Field("isGoingInCircles", isGoingInCircles);
}
