/*
 * Checks the school's swimmers on each update and changes only the height of those past the limit.
 * `ResetHeight` must stay below `maxY`, or a swimmer put back would be caught again on the next
 * update.
 */
#include "game/wildlife/NoDolphinZone.h"

#include "engine/anim/Flock.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"

void NoDolphinZone::Update() {
    engine::Flock* flock = school.get();
    if (!flock) return;
    for (engine::Flock::Swimmer& s : flock->swimmers()) {
        engine::Transform* t = s.transform.get();
        if (!t) continue;
        const engine::Vector3 at = t->position();
        if (at.y <= maxY) continue;
        t->SetPosition({at.x, ResetHeight, at.z});
        ++_resets;
    }
}

void NoDolphinZone::Inspect(engine::Inspector& inspector) const {
    inspector.Field("maxY", maxY);
    inspector.Field("resets", _resets);
}
