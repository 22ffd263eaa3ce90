/*
 * Moves the boat each fixed step: the point of sail picks a base speed, wind strength and a
 * multiplier scale it, and the result becomes a velocity along the heading. currentPOS and
 * highSpeed are set from outside, and the velocity is kept so that the wind triangle can be drawn
 * from it.
 */
#include "game/lessons/apparentwind/ApparentWindBoatControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ApparentWindBoatControl::Awake() {
    // A duplicate returns before it can replace the registered boat or set its own state.
    if (ApparentWindBoatControl* live = _s_instance.get(); live && live != this) {
        engine::Log::Info(gameObject().name + " is being deleted because it is a duplicate " +
                          gameObject().name + ".");
        engine::Destroy(gameObject());
        return;
    }
    _s_instance = this;
    currentPOS = BoatPointOfSail::InIrons;
}

float ApparentWindBoatControl::TableKnots(BoatPointOfSail pos) {
    using P = BoatPointOfSail;
    switch (pos) {
        case P::InIrons:
            return 0.01f;
        case P::PTCloseHaul:
        case P::STCloseHaul:
            return 4.5f;
        case P::PTCloseReach:
        case P::STCloseReach:
            return 5.1f;
        case P::PTBeamReach:
        case P::STBeamReach:
            return 5.6f;
        case P::PTBroadReach:
        case P::STBroadReach:
            return 4.0f;
        case P::Run:
            return 2.8f;
    }
    return 1;
}

float ApparentWindBoatControl::SpeedKnots() const {
    // With speedInKnots at 1, a beam reach in strong wind gives 5.6 * 1.44, about 8.06 knots.
    return TableKnots(currentPOS) * (highSpeed ? boatSpeedScalar : 1.0f) * speedInKnots;
}

void ApparentWindBoatControl::FixedUpdate() {
    const engine::Vector3 forward = boatBody ? boatBody->forward() : transform().forward();
    // The division turns knots into metres a second: 5.6 knots is about 2.88.
    _velocity = forward * (SpeedKnots() / 1.94384f);
    transform().SetPosition(transform().position() + _velocity * engine::Time::fixedDeltaTime());
}

void ApparentWindBoatControl::Inspect(engine::Inspector& out) const {
    out.Field("currentPOS", static_cast<int>(currentPOS));
    out.Field("highSpeed", highSpeed);
    out.Field("speedKnots", SpeedKnots());
    out.Field("velocity", _velocity);
}
