#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

// Keyboard and pointer input for the heads-up display's rudder slider. It tells the learner's boat every
// frame whether the rudder is held, so that the boat lets it spring back only once it is let go.
class RudderSlider : public engine::Behaviour {
public:
    std::string inputAxis = "Horizontal";
    float sensitivity = 100;
    engine::Ref<engine::Slider> slider;
    bool pointerDown = false;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& inspector) const override;
};
