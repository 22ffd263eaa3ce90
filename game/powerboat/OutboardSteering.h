#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class PowerboatController;

// Shows the helm on the model: both outboards swing on their brackets and the wheel turns with the rudder.
class OutboardSteering : public engine::Behaviour {
public:
    engine::Ref<PowerboatController> controller;
    engine::Ref<engine::Transform> leftOutboard;
    engine::Ref<engine::Transform> rightOutboard;
    engine::Ref<engine::Transform> wheel;
    float outboardAngle = 30;  // degrees at full rudder
    float wheelTurns = 1.25f;  // turns of the wheel from the centre to full rudder

    void Update() override;
};
