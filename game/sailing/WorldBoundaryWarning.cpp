#include "game/sailing/WorldBoundaryWarning.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/sailing/HudLinks.h"
#include "game/sailing/NavBoatControl.h"

namespace {

// A wreck leaves the volume through its floor: that is no wrong way, and the crash has its own message.
bool IsSinkingBoat(engine::Collider& other) {
    engine::GameObject& object =
        other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    const NavBoatControl* boat = object.GetComponent<NavBoatControl>();
    return boat && boat->isSinking();
}

}  // namespace

void WorldBoundaryWarning::OnTriggerExit(engine::Collider& other) {
    if (IsSinkingBoat(other)) return;
    hud::ShowWarning(WarningText);
}

void WorldBoundaryWarning::OnTriggerEnter(engine::Collider& other) {
    if (IsSinkingBoat(other)) return;
    hud::HideMessage();
}
