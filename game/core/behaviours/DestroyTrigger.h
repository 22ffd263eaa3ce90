#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

// A volume that removes the destroyable objects of the listed layer indices that enter it.
class DestroyTrigger : public engine::Behaviour {
public:
    std::vector<int> destroyableLayers{0};

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Inspect(engine::Inspector& inspector) const override;
};
