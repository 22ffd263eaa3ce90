#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

// Makes another vessel's model look sailed or driven: a steady heel to leeward while it moves, leaning
// further out of a turn, and settling upright when it is held still.
class VesselHeel : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> body;  // the vessel's own
    engine::Ref<engine::Transform> model;
    float sailingHeel = 8;  // degrees at cruising speed, to leeward
    float turnHeel = 14;    // extra degrees per radian a second of turn
    float cruiseSpeed = 4;
    float smoothing = 3;  // per second

    float heel() const { return _heel; }

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    float _heel = 0;
};
