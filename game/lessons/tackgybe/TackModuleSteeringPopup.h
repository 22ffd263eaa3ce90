#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

// The pop-up in which the learner chooses to steer with a tiller (the toggle on) or a wheel. The choice is
// kept in the preferences and takes effect on the boat at once.
class TackModuleSteeringPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> tillerToggle;

    void PressedOkButton();
    void OnEnable() override;
};
