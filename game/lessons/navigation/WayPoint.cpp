/*
 * Turns the learner's boat entering a trigger volume into a single reached event. OnTriggerEnter
 * filters out everything else and calls Reached, which WayPointGroup also calls directly for gates
 * that were skipped. Reset makes the gate ready again.
 */
#include "game/lessons/navigation/WayPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SoundtrackManager.h"
#include "game/sailing/PlayerBoat.h"

void WayPoint::OnTriggerEnter(engine::Collider& other) {
    // The hull, keel and sails may be separate colliders; the learner's boat carries its handle on the body.
    const bool learnersBoat =
        other.GetComponentInParent<PlayerBoat>() ||
        (other.attachedRigidbody() && other.attachedRigidbody()->GetComponentInParent<PlayerBoat>());
    engine::Log::Info("WayPoint " + gameObject().name + " entered by " + other.gameObject().name +
                      (learnersBoat ? ": reached" : ": not the learner's boat, ignored"));
    if (learnersBoat) Reached();
}

void WayPoint::Reached() {
    if (_reached) return;
    // Set before the event is raised, so a listener that asks reached() or calls Reached again
    // finds this gate already done.
    _reached = true;
    OnWayPointReached.Invoke(*this);
    if (SoundtrackManager* sounds = SoundtrackManager::existingInstance())
        sounds->PlayAudioSource(sounds->bell.get());
    SetVolumeOn(false);
}

void WayPoint::Reset() {
    // A gate that was not reached is left as it is and raises no reset event.
    if (!_reached) return;
    _reached = false;
    OnWayPointReset.Invoke(*this);
    SetVolumeOn(true);
}

void WayPoint::SetVolumeOn(bool on) {
    if (engine::Collider* volume = GetComponent<engine::Collider>()) volume->SetEnabled(on);
}

void WayPoint::Inspect(engine::Inspector& inspector) const {
    inspector.Field("reached", _reached);
}
