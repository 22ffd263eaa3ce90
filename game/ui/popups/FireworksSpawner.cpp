/*
 * Starts and stops sets of particle effects. SpawnFireworks first puts out whatever is burning,
 * then launches according to spawnMode. With groups of 4, 0 and 2 effects, RandomGroup launches 4,
 * 0 or 2 of them, and OnePerGroup launches two, one from each group that has effects.
 */
#include "game/ui/popups/FireworksSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

void FireworksSpawner::StopFireworks() {
    for (const ParticleSystemGroup& group : particleSystemGroups) {
        for (const auto& effect : group.partileSystems) {
            if (!effect) continue;
            effect->StopAndClear();
            effect->gameObject().SetActive(false);
        }
    }
}

void FireworksSpawner::Launch(engine::ParticleSystem& effect) {
    // StopFireworks leaves effects inactive, so the object has to be switched on before it plays.
    effect.gameObject().SetActive(true);
    effect.Play();
}

void FireworksSpawner::SpawnFireworks() {
    StopFireworks();
    // An empty list has no index to draw, so this must come before the random pick.
    if (particleSystemGroups.empty()) return;
    engine::Random& random = engine::Random::Shared();
    if (spawnMode == Mode::RandomGroup) {
        const ParticleSystemGroup& group = particleSystemGroups[static_cast<size_t>(
            random.Range(0, static_cast<int>(particleSystemGroups.size())))];
        for (const auto& effect : group.partileSystems) {
            if (effect) Launch(*effect);
        }
        return;
    }
    for (const ParticleSystemGroup& group : particleSystemGroups) {
        if (group.partileSystems.empty()) continue;
        const auto& effect = group.partileSystems[static_cast<size_t>(
            random.Range(0, static_cast<int>(group.partileSystems.size())))];
        // An unset reference that is drawn is not drawn again; that group simply stays dark this
        // time.
        if (effect) Launch(*effect);
    }
}

void FireworksSpawner::Inspect(engine::Inspector& out) const {
    out.Field("spawnMode", spawnMode);
    int lit = 0;
    for (const ParticleSystemGroup& group : particleSystemGroups) {
        // The whole condition is added as 0 or 1, so unset references count as unlit.
        for (const auto& effect : group.partileSystems) lit += effect && effect->gameObject().activeSelf();
    }
    out.Field("activeEffects", lit);
}
