#pragma once

#include "engine/core/Behaviour.h"

// Removes the targets ("arrow"-tagged objects) that fly into its volume.
class ArroyDestroyer : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
