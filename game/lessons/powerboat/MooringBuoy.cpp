/*
 * Keeps a flag for whether an accepted object is in reach, and turns it into a moored state once
 * per frame. The physics callbacks write only inRadius; LateUpdate combines it with the boat's
 * speed and calls SetMooring when the result changes. Listeners therefore hear one event per
 * change, not one per frame.
 */
#include "game/lessons/powerboat/MooringBuoy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/sailing/PlayerBoat.h"

void MooringBuoy::OnEnable() {
    if (!collider) collider = GetComponent<engine::CapsuleCollider>();
    if (collider) collider->SetRadius(mooringRadius);
}

// Tests the object's layer bit in the mask: a mask of 4 accepts layer 2 alone. The range check
// comes first because shifting a 32-bit value by a negative count or by 32 or more is undefined.
bool MooringBuoy::Counts(const engine::GameObject* object) const {
    if (!object || object->layer < 0 || object->layer > 31) return false;
    return (mooringLayermask & (1u << static_cast<unsigned>(object->layer))) != 0;
}

void MooringBuoy::OnTriggerEnter(engine::Collider& other) {
    if (Counts(&other.gameObject())) inRadius = true;
}
void MooringBuoy::OnTriggerExit(engine::Collider& other) {
    if (Counts(&other.gameObject())) inRadius = false;
}
void MooringBuoy::OnCollisionEnter(const engine::Collision& collision) {
    if (Counts(collision.gameObject)) inRadius = true;
}
void MooringBuoy::OnCollisionExit(const engine::Collision& collision) {
    if (Counts(collision.gameObject)) inRadius = false;
}

void MooringBuoy::LateUpdate() {
    float v2 = 0;
    PlayerBoat* boat = PlayerBoat::instance();
    if (inRadius && boat && boat->rigidbody()) v2 = engine::Vec::SqrMagnitude(boat->rigidbody()->velocity());
    // Squared speeds are compared, which saves a square root. A limit of 0.5 gives 0.25: at 0.4
    // m/s (0.16) the boat moors, at exactly 0.5 it is released.
    const float limit = mooringMaxSpeed * mooringMaxSpeed;
    if (!isMooring && inRadius && v2 < limit)
        SetMooring(true);
    else if (isMooring && (!inRadius || v2 >= limit))
        SetMooring(false);
}

void MooringBuoy::SetMooring(bool mooring) {
    powerboat_lesson::Show(normalEffects.get(), !mooring);
    powerboat_lesson::Show(mooringEffects.get(), mooring);
    // Set before the event fires, so a listener reading isMooring sees the new state.
    isMooring = mooring;
    (mooring ? OnMooringStarted : OnMooringStopped).Invoke();
}

void MooringBuoy::Inspect(engine::Inspector& inspector) const {
    inspector.Field("inRadius", inRadius);
    inspector.Field("isMooring", isMooring);
    inspector.Field("mooringMaxSpeed", mooringMaxSpeed);
}
