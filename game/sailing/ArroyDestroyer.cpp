/*
 * Destroys the whole object behind a collider tagged "arrow" when it enters the trigger.
 */
#include "game/sailing/ArroyDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void ArroyDestroyer::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("arrow")) engine::Destroy(other.gameObject());
}
