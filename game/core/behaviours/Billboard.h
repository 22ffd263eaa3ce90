#pragma once

#include "engine/core/Behaviour.h"

// Turns to face the main camera late in every frame (labels and markers in the world).
class Billboard : public engine::Behaviour {
public:
    void LateUpdate() override;
};
