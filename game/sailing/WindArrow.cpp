#include "game/sailing/WindArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "game/sailing/NavBoatControl.h"

void WindArrow::Update() {
    if (NavBoatControl* boat = NavBoatControl::instance()) {
        if (engine::Vec::Distance(transform().position(), boat->transform().position()) >= deathDistance) {
            gameObject().SetActive(false);
            return;
        }
    }
    transform().SetPosition(transform().position() +
                            transform().forward() * moveSpeed * engine::Time::deltaTime());
}

void WindArrow::Inspect(engine::Inspector& inspector) const {
    inspector.Field("deathDistance", deathDistance);
    inspector.Field("moveSpeed", moveSpeed);
}
