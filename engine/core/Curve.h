#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve of keys joined by cubic Hermite segments, as authored tuning curves are (heel by wind angle,
// scale by distance, trail width). Outside its keys it holds the first or last value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Keys at the given points with tangents that join them as straight lines.
    static AnimationCurve PiecewiseLinear(const std::vector<std::pair<float, float>>& points);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
