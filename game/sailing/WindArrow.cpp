#include "game/sailing/WindArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "game/sailing/NavBoatControl.h"

void WindArrow::Update() {
    // Found once: each look at a world position multiplies out the arrow's parents again, and a harbour's
    // worth of arrows does this every frame.
    engine::Transform& self = transform();
    const engine::Vector3 here = self.position();
    if (NavBoatControl* boat = NavBoatControl::instance()) {
        if (engine::Vec::Distance(here, boat->transform().position()) >= deathDistance) {
            gameObject().SetActive(false);
            return;
        }
    }
    self.SetPosition(here + self.forward() * moveSpeed * engine::Time::deltaTime());
}

void WindArrow::Inspect(engine::Inspector& inspector) const {
    inspector.Field("deathDistance", deathDistance);
    inspector.Field("moveSpeed", moveSpeed);
}
