/*
 * Turns a star slowly until the learner's boat touches it, then collects it once. The trigger
 * handler locks the star, hangs it on the boat, starts the flourish and reports the star's number
 * to the navigation course. From then on Update leaves the star alone and the coroutine moves it
 * until it is switched off.
 */
#include "game/lessons/navigation/CollectableStar.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BaseLevelManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/lessons/navigation/NavManager.h"

void CollectableStar::Start() {
    // This place among its siblings is the number reported to CollectedStar, so reordering the
    // stars changes which one is counted.
    _siblingIndex = transform().GetSiblingIndex();
}

void CollectableStar::Update() {
    // A slow turn, so the star catches the eye from across the water.
    if (_collected) return;
    // Scaled by the frame time, the turn is 60 degrees a second at any frame rate, a full circle
    // in six seconds.
    transform().SetRotation(transform().rotation() *
                            engine::Quat::Euler(0, 60.0f * engine::Time::deltaTime(), 0));
}

void CollectableStar::OnTriggerEnter(engine::Collider& other) {
    if (_collected) return;
    engine::GameObject* boat = other.CompareTag("Player") ? &other.gameObject() : nullptr;
    // The tag may sit on the body rather than on the collider that was hit.
    if (!boat && other.attachedRigidbody() && other.attachedRigidbody()->gameObject().CompareTag("Player")) {
        boat = &other.attachedRigidbody()->gameObject();
    }
    if (!boat) return;
    // Set before anything else, so a second collider of the same boat cannot collect the star
    // again.
    _collected = true;
    if (engine::Collider* volume = GetComponent<engine::Collider>()) volume->SetEnabled(false);
    // Its index was taken from the stars' parent; riding along with the boat must not change it.
    const int index = _siblingIndex >= 0 ? _siblingIndex : transform().GetSiblingIndex();
    transform().SetParent(&boat->transform(), true);
    if (SoundtrackManager* sounds = SoundtrackManager::existingInstance())
        sounds->PlayAudioSource(sounds->laser.get());
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetTrigger("collected");
    // Must follow SetParent: the flourish reads its local position and scale at the start, and
    // they have to be relative to the boat.
    StartCoroutine(CollectedFlourish());
    if (auto* course = dynamic_cast<NavManager*>(BaseLevelManager::instance())) {
        course->CollectedStar(index);
    } else {
        engine::Log::Warning("A star was collected outside a navigation course; nothing is kept");
    }
}

engine::Coroutine CollectableStar::CollectedFlourish() {
    const engine::Vector3 start = transform().localScale();
    const engine::Vector3 lifted = transform().localPosition() + engine::Vector3(0, 2.5f, 0);
    const engine::Vector3 from = transform().localPosition();
    float t = 0;
    while (t < collectSeconds) {
        t += engine::Time::deltaTime();
        // Capped at 1 so a long last frame does not overshoot. Halfway, f is 0.5: the star is 1.25
        // up and at 0.75 of its size; at the end it is 2.5 up and has shrunk to nothing.
        const float f = std::min(t / collectSeconds, 1.0f);
        transform().SetLocalPosition(from + (lifted - from) * f);
        transform().SetLocalScale(start * (1.0f - f * f));
        transform().SetRotation(transform().rotation() *
                                engine::Quat::Euler(0, 720.0f * engine::Time::deltaTime(), 0));
        co_await engine::NextFrame{};
    }
    gameObject().SetActive(false);
}

void CollectableStar::Inspect(engine::Inspector& inspector) const {
    inspector.Field("siblingIndex", _siblingIndex);
    inspector.Field("collected", _collected);
}
