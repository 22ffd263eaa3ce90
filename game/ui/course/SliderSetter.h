#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

// Sets a group of levers at once from the scene's buttons: all to one value, all to their average (the
// throttles evened out), or all switched on or off.
class SliderSetter : public engine::Behaviour {
public:
    void Add(engine::Slider* slider);
    void Remove(engine::Slider* slider);
    void SetTo(float value);
    void SetToAverage();
    void ToggleEnabled();
    const std::vector<engine::Ref<engine::Slider>>& sliders() const { return _sliders; }

    void Inspect(engine::Inspector& inspector) const override;

private:
    std::vector<engine::Ref<engine::Slider>> _sliders;
};
