/*
 * Steps a pool of CPU particles through time and feeds it from a steady rate and timed bursts.
 * Each Update passes the frame time to Simulate, which first ages and removes existing particles,
 * then emits new ones through Emit while the system is playing. The cycle clock decides which
 * bursts are due, and a fractional carry keeps the rate exact across frames. Stopping only ends
 * emission, because ageing runs before the playing check.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

ParticleSystem::ParticleSystem() : _random(static_cast<uint32_t>(Random::Shared().Range(0, 1 << 30))) {}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Inspect(Inspector& inspector) const {
    inspector.Field("isPlaying", _playing);
    inspector.Field("particleCount", particleCount());
    inspector.Field("startSize", startSize.max);
}

void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _cycleTime = 0;
    _emitCarry = 0;
    // Bursts at the very start of the cycle go off at once.
    for (const ParticleBurst& burst : bursts) {
        // Simulate fires only bursts later than the clock's previous value, so with the clock
        // starting at 0 these would otherwise be missed in the first cycle.
        if (burst.time <= 0) Emit(burst.count);
    }
}

void ParticleSystem::Stop() {
    _playing = false;
}

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

void ParticleSystem::Emit(int count) {
    // The cap is tested before each particle, so a request beyond maxParticles is cut short; a
    // zero or negative count emits nothing.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Particle p;
    Vector3 localPosition{0};
    Vector3 localDirection{0, 0, 1};
    if (shape == ParticleShape::Cone) {
        Vector2 disc = _random.InsideUnitCircle();
        localPosition = Vector3(disc * shapeRadius, 0.0f);
        // Particles from the rim lean out by the full angle, those from the centre go straight.
        float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        // The disc offset sets both start point and tilt: at the rim the sideways part is
        // tan(angle) against 1 forward, which is the full angle. The clamp to 89 degrees keeps the
        // tangent finite.
        localDirection = Vec::Normalized(Vector3(disc * spread, 1.0f));
    } else {
        localDirection = _random.OnUnitSphere();
        // Volume grows with the cube of the radius, so the cube root spreads particles evenly
        // through the ball instead of crowding the centre: a random 0.125 lands at half the
        // radius.
        localPosition = localDirection * shapeRadius * std::cbrt(_random.Value());
    }
    float speed = startSpeed.Pick(_random);
    if (worldSpace) {
        p.position = transform().TransformPoint(localPosition);
        p.velocity = transform().TransformDirection(localDirection) * speed;
    } else {
        p.position = localPosition;
        p.velocity = localDirection * speed;
    }
    // Age divides by the lifetime, so it is kept above zero.
    p.lifetime = std::max(startLifetime.Pick(_random), 1e-3f);
    p.startSize = startSize.Pick(_random);
    p.startColor = startColor.Pick(_random);
    p.size = p.startSize;
    p.color = p.startColor;
    _particles.push_back(p);
}

void ParticleSystem::Age(float seconds) {
    Vector3 gravity{0, -kGravity * gravityModifier, 0};
    // Local particles are stored in the object's frame, so world-down gravity is turned into that
    // frame; otherwise it would tilt with the object.
    if (!worldSpace) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        // Uses the velocity just updated: from rest, 0.1 s at full gravity gives 0.981 m/s and a
        // move of 0.0981 m in the same step.
        p.position += p.velocity * seconds;
        float life = Mathf::Clamp01(p.age / p.lifetime);
        p.size = p.startSize * (sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(life) : 1.0f);
        p.color =
            p.startColor * (colorOverLifetimeEnabled ? colorOverLifetime.Evaluate(life) : Colors::White);
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    // Ageing comes before emission, so particles born in this step start at age 0 and are not
    // moved until the next one.
    Age(seconds);
    if (!_playing) return;

    float before = _cycleTime;
    float after = before + seconds;
    for (const ParticleBurst& burst : bursts) {
        // The start of the interval is excluded and the end included, so a burst on a step
        // boundary fires in one step, not both.
        if (burst.time > before && burst.time <= after && burst.time <= duration) Emit(burst.count);
    }
    _emitCarry += rateOverTime * seconds;
    if (!(_emitCarry >= 0)) _emitCarry = 0;  // a negative or NaN rate emits nothing
    // More than the system holds at once fills it (the rest would be refused anyway); counting them all
    // could overflow an int under a huge rate.
    int due = maxParticles;
    if (_emitCarry < static_cast<float>(maxParticles)) {
        due = static_cast<int>(_emitCarry);
        // The fraction waits for later steps: at 10 a second and 0.016 s steps the carry grows by
        // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
        _emitCarry -= static_cast<float>(due);
    } else {
        _emitCarry = 0;
    }
    Emit(due);

    _cycleTime = after;
    if (_cycleTime >= duration) {
        if (loop && duration > 0) {
            // Keeps the overshoot so cycles don't drift: with a duration of 5, a clock of 5.02
            // wraps to 0.02. Bursts up to 0.02 must go off here, because the next step looks only
            // at times after it.
            _cycleTime = std::fmod(_cycleTime, duration);
            for (const ParticleBurst& burst : bursts) {
                if (burst.time <= _cycleTime) Emit(burst.count);
            }
        } else {
            _playing = false;
        }
    }
}

}  // namespace engine
