/*
 * Shows the mark's layer index, which destroy triggers compare with their lists.
 */
#include "game/core/behaviours/DestroyableObject.h"

#include "engine/core/Inspector.h"

void DestroyableObject::Inspect(engine::Inspector& inspector) const {
    inspector.Field("destroyableLayerIndex", destroyableLayerIndex);
}
