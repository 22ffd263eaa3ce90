#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class ParticleSystem;
}  // namespace engine

// A set of fireworks effects that go off together.
struct ParticleSystemGroup {
    std::vector<engine::Ref<engine::ParticleSystem>> partileSystems;  // spelled so in the scenes
};

// Fireworks for a celebration: one whole group at random, or one effect from every group.
class FireworksSpawner : public engine::Behaviour {
public:
    enum class Mode { RandomGroup = 0, OnePerGroup = 1 };

    Mode spawnMode = Mode::RandomGroup;
    engine::Ref<engine::Canvas> canvas;  // the canvas the fireworks celebrate over
    std::vector<ParticleSystemGroup> particleSystemGroups;

    void SpawnFireworks();
    // Puts every effect of every group out.
    void StopFireworks();

    void Inspect(engine::Inspector& inspector) const override;

private:
    static void Launch(engine::ParticleSystem& effect);
};
