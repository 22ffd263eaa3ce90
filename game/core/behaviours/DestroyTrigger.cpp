/*
 * Destroys marked objects that enter this object's collider, which Start turns into a trigger. An
 * entering collider counts only if a DestroyableObject is found for it and that mark's layer index
 * is in the list.
 */
#include "game/core/behaviours/DestroyTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/physics/Collider.h"
#include "game/core/behaviours/DestroyableObject.h"

void DestroyTrigger::Start() {
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
}

void DestroyTrigger::OnTriggerEnter(engine::Collider& other) {
    // The mark may sit on the entering collider's object or on the body it belongs to.
    DestroyableObject* destroyable = other.GetComponentInParent<DestroyableObject>();
    if (!destroyable) return;
    const int layer = destroyable->destroyableLayerIndex;
    if (std::find(destroyableLayers.begin(), destroyableLayers.end(), layer) == destroyableLayers.end())
        return;
    // The object carrying the mark is destroyed, which may be a parent of the collider that
    // entered.
    engine::Destroy(destroyable->gameObject());
}

void DestroyTrigger::Inspect(engine::Inspector& inspector) const {
    inspector.Field("destroyableLayers", destroyableLayers);
}
