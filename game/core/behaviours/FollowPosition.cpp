/*
 * Copies the followed object's position onto this one, axis by axis. With nothing to follow, it
 * logs one error and stays where it is.
 */
#include "game/core/behaviours/FollowPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"

void FollowPosition::LateUpdate() {
    engine::GameObject* followed = followObject.get();
    if (!followed) {
        if (!_reportedMissing)
            engine::Log::Error(gameObject().name + " is missing a followObject reference.");
        _reportedMissing = true;
        return;
    }
    // Finding the object rearms the error, so losing it later is reported again.
    _reportedMissing = false;
    const engine::Vector3 target = followed->transform().position();
    engine::Vector3 position = transform().position();
    // Axes switched off keep their own value: with only x on, (1, 2, 3) following (7, 8, 9)
    // becomes (7, 2, 3).
    if (x) position.x = target.x;
    if (y) position.y = target.y;
    if (z) position.z = target.z;
    transform().SetPosition(position);
}

void FollowPosition::Inspect(engine::Inspector& inspector) const {
    inspector.Field("followObject", followObject ? followObject->name : std::string());
    inspector.Field("x", x);
    inspector.Field("y", y);
    inspector.Field("z", z);
}
