#pragma once

// Particles simulated on the CPU and drawn as soft camera-facing spots: engine spray, splashes,
// explosions and fireworks. A system plays in cycles of `duration` seconds (repeating when `loop`),
// emitting `rateOverTime` particles a second plus its bursts, each with a start lifetime, speed, size and
// colour picked between two values, shaped by a cone or a sphere. Simulation runs on game time, so a
// paused game freezes the sparks in the air.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"

namespace engine {

// A value picked uniformly between two bounds for each new particle (the same bound twice: a constant).
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    MinMaxFloat(float value = 0) : min(value), max(value) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct MinMaxColor {
    Color a = Colors::White;
    Color b = Colors::White;
    MinMaxColor(Color both = Colors::White) : a(both), b(both) {}
    MinMaxColor(Color first, Color second) : a(first), b(second) {}
    Color Pick(Random& random) const { return a == b ? a : glm::mix(a, b, random.Value()); }
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

enum class ParticleShape {
    Cone,    // from a disc of `shapeRadius` along the object's forward, spreading by `shapeAngle`
    Sphere,  // from inside a ball of `shapeRadius`, outward in every direction
};

struct Particle {
    Vector3 position;  // world metres (local ones when the system simulates in local space)
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor = Colors::White;
    float size = 1;
    Color color = Colors::White;
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem();

    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    MinMaxFloat startSize{1.0f};
    MinMaxColor startColor{Colors::White};
    float gravityModifier = 0.0f;  // times 9.81 m/s² downward
    int maxParticles = 1000;
    bool worldSpace = true;  // particles stay where they were emitted when the object moves

    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // degrees
    float shapeRadius = 1.0f;

    // Multiply the start size and colour over each particle's life (0 new .. 1 dying). Off by default.
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime = Gradient::FadeOut(Colors::White);

    // Unlit and alpha-blended; an additive material makes fire and fireworks glow.
    std::shared_ptr<Material> material = Material::MakeTransparent(Colors::White, false, "Particles");

    void Play();
    // Stops emitting; the particles in the air live out their lives.
    void Stop();
    // Stops and removes every particle at once.
    void StopAndClear();
    void Clear() { _particles.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return _cycleTime; }
    const std::vector<Particle>& particles() const { return _particles; }
    // Reseeds this system's own random numbers (new systems draw their seed from Random::Shared()).
    void SetRandomSeed(uint32_t seed) { _random.Seed(seed); }

    // Moves the simulation on by `seconds`: the frame's Update calls it with the game's frame time.
    void Simulate(float seconds);

    void Awake() override;
    void Update() override;
    void Inspect(Inspector& inspector) const override;

private:
    void EmitOne();
    void Age(float seconds);

    std::vector<Particle> _particles;
    Random _random;
    bool _playing = false;
    float _cycleTime = 0;
    float _emitCarry = 0;
};

}  // namespace engine
