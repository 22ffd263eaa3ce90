/*
 * Reports the outcome of a right-of-way scenario to the level manager when an object tagged
 * "Player" enters the trigger.
 */
#include "game/sailing/BoolCollider.h"

#include "engine/core/Inspector.h"
#include "engine/physics/Collider.h"
#include "game/lessons/rightofway/RightOfWayManager.h"

void BoolCollider::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    auto* manager = dynamic_cast<RightOfWayManager*>(BaseLevelManager::instance());
    // Under another kind of level manager the cast gives null and the volume does nothing.
    if (!manager) return;
    if (isTrue) {
        manager->Win();
    } else {
        manager->Fail();
    }
}

void BoolCollider::Inspect(engine::Inspector& inspector) const {
    inspector.Field("isTrue", isTrue);
}
