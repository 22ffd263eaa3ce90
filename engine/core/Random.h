#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// A seedable source of random numbers. The game draws from the shared one (`Random::Shared()`), which the
// scenario runner seeds so that a run is repeatable; anything that needs its own sequence owns one.
class Random {
public:
    explicit Random(uint32_t seed = 12345u) : _engine(seed) {}

    static Random& Shared();
    static void InitState(uint32_t seed) { Shared().Seed(seed); }

    void Seed(uint32_t seed) { _engine.seed(seed); }
    float Value();                      // 0..1 inclusive
    float Range(float min, float max);  // min..max inclusive
    int Range(int min, int maxExclusive);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();
    template <class It>
    void Shuffle(It first, It last) {
        for (auto n = last - first; n > 1; --n)
            std::iter_swap(first + (n - 1), first + Range(0, static_cast<int>(n)));
    }

private:
    std::mt19937 _engine;
};

}  // namespace engine
