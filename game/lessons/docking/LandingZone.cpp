/*
 * Filters trigger entries down to colliders tagged "Player", counts them and passes each on
 * through `onEnter`.
 */
#include "game/lessons/docking/LandingZone.h"

#include "engine/core/Inspector.h"
#include "engine/physics/Collider.h"

void LandingZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    ++entries;
    onEnter.Invoke();
}

void LandingZone::Inspect(engine::Inspector& inspector) const {
    inspector.Field("entries", entries);
}
