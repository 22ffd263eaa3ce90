/*
 * Moves the object by moveDir scaled by the frame time, so its speed does not depend on the frame
 * rate.
 */
#include "game/core/behaviours/Move.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"

void Move::Update() {
    transform().Translate(moveDir * engine::Time::deltaTime(), engine::Space::Self);
}

void Move::Inspect(engine::Inspector& inspector) const {
    inspector.Field("moveDir", moveDir);
}
