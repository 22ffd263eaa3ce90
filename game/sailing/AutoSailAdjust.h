#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The sail of the apparent-wind lesson's boat: measures the boat's signed angle to the wind and turns the
// sail a third of the way with the boat.
class AutoSailAdjust : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> boat;
    engine::Vector3 directionWindComingFrom{0, 0, 1};
    engine::Vector3 boatDirection{0, 0, 1};
    float angleWRTWind = 0;

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
