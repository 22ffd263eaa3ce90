/*
 * Moves a slider while an input axis is held. BoomSlider calls MoveSliderByAxis each frame with
 * its own axis and sensitivity.
 */
#include "game/sailing/BoomSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"

bool MoveSliderByAxis(engine::Slider& slider, const std::string& axis, float sensitivity) {
    // A locked slider (the boom swinging across in a jibe) takes no keys either.
    if (axis.empty() || !slider.IsInteractable()) return false;
    const float value = engine::Input::GetAxis(axis);
    if (engine::Mathf::Approximately(value, 0)) return false;
    // Frame time makes the rate independent of frame rate: full input at sensitivity 100 over 0.02
    // s moves 2 units.
    const float next = slider.value() + value * engine::Time::deltaTime() * sensitivity;
    slider.SetValue(engine::Mathf::Clamp(next, slider.minValue(), slider.maxValue()));
    return true;
}

void BoomSlider::Awake() {
    // A slider assigned beforehand wins over the one on this object.
    if (!slider) slider = GetComponent<engine::Slider>();
}

void BoomSlider::Update() {
    if (slider) MoveSliderByAxis(*slider, inputAxis, sensitivity);
}

void BoomSlider::Inspect(engine::Inspector& inspector) const {
    inspector.Field("inputAxis", inputAxis);
    inspector.Field("sensitivity", sensitivity);
}
