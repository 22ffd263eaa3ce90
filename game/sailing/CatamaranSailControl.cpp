#include "game/sailing/CatamaranSailControl.h"

#include "engine/core/Transform.h"
#include "game/sailing/NavBoatControl.h"

namespace {
void SetRoll(engine::Transform* pivot, float roll) {
    if (!pivot) return;
    const engine::Vector3 e = pivot->localEulerAngles();
    pivot->SetLocalEulerAngles({e.x, e.y, roll});
}
}  // namespace

void CatamaranSailControl::UpdateHeeling() {
    DampHeel();
    // Only the windward hull lifts: a positive roll of the port pivot raises the starboard hull.
    if (boatHeel > 0) {
        SetRoll(portHullPivot.get(), boatHeel);
        SetRoll(starboardHullPivot.get(), 0);
    } else {
        SetRoll(portHullPivot.get(), 0);
        SetRoll(starboardHullPivot.get(), boatHeel);
    }
}

void CatamaranSailControl::HandleBoatSpawn(NavBoatControl& boat) {
    if (&boat != navBoatControl.get()) return;
    boatHeel = 0;
    heelVelocity = 0;
    SetRoll(portHullPivot.get(), 0);
    SetRoll(starboardHullPivot.get(), 0);
}
