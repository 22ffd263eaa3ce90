#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// Removes its object `x` seconds of game time after it first runs (a splash, a spent effect).
class DestroyAfterX : public engine::Behaviour {
public:
    float x = 3;

    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine DestroyLater();
};
