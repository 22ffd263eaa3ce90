#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The controls of the device in the learner's hands, from the pause menu: the keys and the mouse on a
// desktop computer, the touch gestures on a phone or tablet, and the game controller's buttons on both.
class ControlsCard : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> keyboardSection;
    engine::Ref<engine::GameObject> touchSection;
    engine::Ref<engine::GameObject> controllerSection;

    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;
};
