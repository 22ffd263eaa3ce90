/*
 * Keeps, for one mark, the list of boats that have passed it in the right order. The trigger finds
 * the boat's controller, and BoatHasReached checks the previous mark and this one before it
 * records the boat and raises the event. Looking one mark back is enough, because that mark
 * applied the same test.
 */
#include "game/lessons/navigation/Checkpoint.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/sailing/NavBoatControl.h"

bool Checkpoint::HasReached(const NavBoatControl& boat) const {
    return std::any_of(
        _hasReachedCheckPoint.begin(), _hasReachedCheckPoint.end(),
        [&boat](const engine::Ref<NavBoatControl>& reached) { return reached.get() == &boat; });
}

void Checkpoint::BoatHasReached(NavBoatControl& navBoatControl) {
    if (const Checkpoint* previous = previousCheckpoint.get();
        previous && !previous->HasReached(navBoatControl)) {
        // The early visit is not remembered: the boat must enter again after passing the previous
        // mark.
        return;
    }
    if (HasReached(navBoatControl)) return;
    // Recorded before the event, so a listener that asks HasReached already gets true.
    _hasReachedCheckPoint.emplace_back(navBoatControl);
    engine::Log::Info("Checkpoint " + gameObject().name + " reached by " + navBoatControl.gameObject().name);
    OnCheckpointReached.Invoke(navBoatControl);
}

void Checkpoint::Reset() {
    // Clears this mark only; a new race needs the call on every mark of the chain.
    _hasReachedCheckPoint.clear();
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    // A boat's hull and sails may be several colliders under its body; the controller sits on the body.
    NavBoatControl* boat = other.GetComponentInParent<NavBoatControl>();
    if (!boat) {
        if (engine::Rigidbody* body = other.attachedRigidbody()) boat = body->GetComponent<NavBoatControl>();
    }
    if (boat) BoatHasReached(*boat);
}

void Checkpoint::Inspect(engine::Inspector& inspector) const {
    std::vector<std::string> boats;
    for (const auto& boat : _hasReachedCheckPoint) {
        if (boat) boats.push_back(boat->gameObject().name);
    }
    inspector.Field("hasReachedCheckPoint", boats);
    inspector.Field("previousCheckpoint",
                    previousCheckpoint ? previousCheckpoint->gameObject().name : std::string());
}
