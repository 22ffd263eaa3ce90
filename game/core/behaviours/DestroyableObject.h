#pragma once

#include "engine/core/Behaviour.h"

// Marks an object that destroy triggers listing its layer index remove on entry.
class DestroyableObject : public engine::Behaviour {
public:
    int destroyableLayerIndex = 0;

    void Inspect(engine::Inspector& inspector) const override;
};
