#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

class BoatEngine;

// Spray and exhaust from one outboard: the effect runs while the engine works and its puffs grow with the
// engine's output.
class BoatEngineParticles : public engine::Behaviour {
public:
    engine::Ref<BoatEngine> engine;
    float minParticleSize = 0.1f;
    float maxParticleSize = 1;
    float minEmitValue = 0.1f;  // below this output the effect stops
    float maxEmitValue = 1;     // from this output on the puffs are at their largest

    engine::ParticleSystem* particleSystem() const { return _particleSystem.get(); }

    void Awake() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};
