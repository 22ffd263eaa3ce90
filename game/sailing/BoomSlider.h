#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

// Keyboard (and controller) input for the heads-up display's boom slider: the sheet eases out or comes in
// at `sensitivity` slider units a second at full input.
class BoomSlider : public engine::Behaviour {
public:
    std::string inputAxis = "Vertical";
    float sensitivity = 100;
    engine::Ref<engine::Slider> slider;

    void Awake() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};

// Moves a slider by an input axis: value += axis × frame time × sensitivity, within the slider's range.
// False (nothing moved) when the axis is unset or reads about 0.
bool MoveSliderByAxis(engine::Slider& slider, const std::string& axis, float sensitivity);
