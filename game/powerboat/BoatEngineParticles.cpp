/*
 * Reads the size of the engine's output each frame, starts or stops the particle effect as it
 * crosses the lower threshold, and scales the puffs between the two thresholds. Without a particle
 * system on the same object nothing happens.
 */
#include "game/powerboat/BoatEngineParticles.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "game/powerboat/BoatEngine.h"

void BoatEngineParticles::Awake() {
    _particleSystem = GetComponent<engine::ParticleSystem>();
}

void BoatEngineParticles::Update() {
    engine::ParticleSystem* effect = _particleSystem.get();
    if (!effect) return;
    const float v = engine ? std::fabs(engine->output()) : 0.0f;
    const bool working = v >= minEmitValue;
    if (!effect->isPlaying() && working) effect->Play();
    if (effect->isPlaying() && !working) effect->Stop();
    if (!working) return;
    const float span = maxEmitValue - minEmitValue;
    // With the default limits an output of 0.55 is a share of 0.5 and a size of 0.55. Equal limits
    // would divide by zero, so they give full size.
    const float share = span > 0 ? engine::Mathf::Clamp01((v - minEmitValue) / span) : 1.0f;
    effect->startSize = engine::MinMaxFloat(minParticleSize + (maxParticleSize - minParticleSize) * share);
}

void BoatEngineParticles::Inspect(engine::Inspector& inspector) const {
    inspector.Field("playing", _particleSystem && _particleSystem->isPlaying());
    inspector.Field("startSize", _particleSystem ? _particleSystem->startSize.min : 0.0f);
}
