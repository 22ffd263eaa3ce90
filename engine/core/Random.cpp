/*
 * Turns draws from a seedable engine into floats, ints, points and rotations. Each draw moves the
 * engine on, so repeating a run needs the same seed and the same order of calls.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

Random& Random::Shared() {
    static Random shared;
    return shared;
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(_engine() - _engine.min()) /
                              static_cast<double>(_engine.max() - _engine.min()));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    // An empty range takes no draw, and the check keeps span from being 0 in the modulo below.
    if (maxExclusive <= min) return min;
    // In unsigned arithmetic, so that a span wider than the largest int (-2e9..2e9) does not overflow.
    const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(min);
    return static_cast<int>(static_cast<uint32_t>(min) + static_cast<uint32_t>(_engine() % span));
}

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the radius squared, so the root spreads points evenly.
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::OnUnitSphere() {
    // Slices of equal height have equal area on a sphere, so a uniform z is even.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

Quaternion Random::Rotation() {
    return Quat::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f));
}

}  // namespace engine
