#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Flock;
}

// Keeps the pod's swimmers below a height: one that rises above `maxY` is put back deep, at −10, where it
// was across. Leaps are the dolphin model's own motion about its swimmer, so they do not trip it.
class NoDolphinZone : public engine::Behaviour {
public:
    static constexpr float ResetHeight = -10.0f;

    engine::Ref<engine::Flock> school;
    float maxY = 0;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    int _resets = 0;
};
