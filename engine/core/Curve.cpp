/*
 * Keeps keys sorted by time and blends between the two keys around a given time, using their
 * values and tangents. The factories differ only in the tangents they set. The constructor and
 * AddKey both keep the time order, which the binary search in Evaluate depends on.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace engine {

// Keys of equal time keep their given order; between other keys they make a step, and the last of
// them counts from that time on.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

// Flat tangents at both ends: from 0 to 10, a quarter of the way gives 1.5625, not 2.5.
AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

// Points must come in time order, since slopes are taken between neighbours before the constructor
// sorts. For (0,0), (1,2), (3,0) the middle key gets 2 in and -1 out.
AnimationCurve AnimationCurve::PiecewiseLinear(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        Keyframe k{points[i].first, points[i].second, 0, 0};
        if (i > 0) {
            float dt = points[i].first - points[i - 1].first;
            k.inTangent = dt == 0 ? 0 : (points[i].second - points[i - 1].second) / dt;
        }
        if (i + 1 < points.size()) {
            float dt = points[i + 1].first - points[i].first;
            k.outTangent = dt == 0 ? 0 : (points[i + 1].second - points[i].second) / dt;
        }
        keys.push_back(k);
    }
    return AnimationCurve(std::move(keys));
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The ends are dealt with above, so a numeric time has a key on both sides.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 range of t.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
