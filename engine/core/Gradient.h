#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time;
};

struct GradientAlphaKey {
    float alpha;
    float time;
};

// Colour over a 0..1 parameter, blended linearly between keys; colour and alpha are keyed apart.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    static Gradient Solid(Color color);
    static Gradient FadeOut(Color color);  // the colour at full alpha fading to none

    Color Evaluate(float time) const;
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }

private:
    std::vector<GradientColorKey> _colorKeys{{Colors::White, 0}, {Colors::White, 1}};
    std::vector<GradientAlphaKey> _alphaKeys{{1, 0}, {1, 1}};
};

}  // namespace engine
