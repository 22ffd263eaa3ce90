/*
 * Finds the boat's body and node, and makes the boat enabled last the one that instance() returns.
 */
#include "game/sailing/PlayerBoat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/physics/Rigidbody.h"

engine::Transform& PlayerBoat::transform() const {
    return _transform ? *_transform.get() : engine::Component::transform();
}

void PlayerBoat::Awake() {
    // A body assigned beforehand is kept; the lookup runs only when none is set.
    if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
}

void PlayerBoat::OnEnable() {
    _instance = this;
}

void PlayerBoat::Inspect(engine::Inspector& inspector) const {
    inspector.Field("isInstance", _instance.get() == this);
    inspector.Field("boatName", _boatName);
    inspector.Field("maxSpeed", _maxSpeed);
}
