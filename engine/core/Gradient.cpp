/*
 * Evaluates a colour over time from two separately keyed lists. The constructor sorts both by
 * time, which Blend relies on when it scans forward for the surrounding pair.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : _colorKeys(std::move(colorKeys)), _alphaKeys(std::move(alphaKeys)) {
    // A stable sort keeps keys of equal time in the order given, so two colour keys at 0.5 make a
    // hard step: the first applies up to 0.5, the second just after.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Gradient Gradient::Solid(Color color) {
    return Gradient({{color, 0}, {color, 1}}, {{color.a, 0}, {color.a, 1}});
}

Gradient Gradient::FadeOut(Color color) {
    return Gradient({{color, 0}, {color, 1}}, {{1, 0}, {0, 1}});
}

namespace {

template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25.
            float f = span <= 0 ? 1.0f : (t - keys[i - 1].time) / span;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    // Alpha stored in a colour key is ignored here; an empty list falls back to white or to full
    // opacity.
    Vector3 rgb =
        Blend(_colorKeys, time, Vector3(1), [](const GradientColorKey& k) { return Vector3(k.color); });
    float alpha = Blend(_alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return Color(rgb, alpha);
}

}  // namespace engine
