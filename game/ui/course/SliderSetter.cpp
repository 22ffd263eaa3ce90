/*
 * Keeps a list of sliders and applies one change to all that still exist, skipping references that
 * have gone null.
 */
#include "game/ui/course/SliderSetter.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/ui/Slider.h"

void SliderSetter::Add(engine::Slider* slider) {
    if (!slider) return;
    // A slider listed twice would count double in the average and be toggled straight back.
    if (std::any_of(_sliders.begin(), _sliders.end(), [slider](const auto& s) { return s.get() == slider; }))
        return;
    _sliders.emplace_back(slider);
}

void SliderSetter::Remove(engine::Slider* slider) {
    std::erase_if(_sliders, [slider](const auto& s) { return s.get() == slider; });
}

void SliderSetter::SetTo(float value) {
    for (auto& s : _sliders) {
        if (s) s->SetValue(value);
    }
}

void SliderSetter::SetToAverage() {
    float sum = 0;
    int count = 0;
    for (auto& s : _sliders) {
        if (!s) continue;
        sum += s->value();
        ++count;
    }
    // Values 0.2 and 0.6 set both to 0.4. With no live slider the division by zero is avoided.
    if (count > 0) SetTo(sum / static_cast<float>(count));
}

// Each slider flips its own state, so a mixed group stays mixed.
void SliderSetter::ToggleEnabled() {
    for (auto& s : _sliders) {
        if (s) s->SetEnabled(!s->enabled());
    }
}

void SliderSetter::Inspect(engine::Inspector& inspector) const {
    inspector.Field("sliderCount", static_cast<int>(_sliders.size()));
}
