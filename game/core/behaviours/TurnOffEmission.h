#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
struct Material;
}

// Puts a glowing material out when it first runs.
class TurnOffEmission : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> m;

    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;
};
