#pragma once

#include "engine/core/Behaviour.h"

// Bound to a switch in the scene: turns the sea's reflection of the sky on or off.
class ReflectionsToggle : public engine::Behaviour {
public:
    void SetReflections(bool value);
    void Inspect(engine::Inspector& inspector) const override;

private:
    float _strengthWhenOn = -1;  // the sea's own reflection strength, remembered when first turned off
};
