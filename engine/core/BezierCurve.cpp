/*
 * Evaluates, measures and samples a chain of cubic Bezier segments in world space. The rest builds
 * on GetPointAt, which picks a segment, evaluates it in local space and transforms the result;
 * SampleCurve takes its step from the length summed over such points. Nothing is cached, so each
 * call sees the current points and transform.
 */
#include "engine/core/BezierCurve.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 CubicBezierPoint(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    t = Mathf::Clamp01(t);
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

int BezierCurve::segmentCount() const {
    if (points.size() < 4) return 0;
    // Integer division drops spare points: 7 points give 2 segments, and so do 9.
    return static_cast<int>((points.size() - 1) / 3);
}

Vector3 BezierCurve::GetPointAt(float t) const {
    Vector3 local(0);
    int segments = segmentCount();
    if (segments == 0) {
        if (!points.empty()) local = points.front();
    } else {
        float along = Mathf::Clamp01(t) * static_cast<float>(segments);
        // With 2 segments, t = 0.75 gives 1.5: segment 1 at 0.5. At t = 1 the floor is 2, and the
        // min keeps segment 1 at its end instead of reading past the points.
        int segment = std::min(static_cast<int>(std::floor(along)), segments - 1);
        std::size_t first = static_cast<std::size_t>(segment) * 3;
        local = CubicBezierPoint(points[first], points[first + 1], points[first + 2], points[first + 3],
                                 along - static_cast<float>(segment));
    }
    return transform().TransformPoint(local);
}

float BezierCurve::length(int samplesPerSegment) const {
    int segments = segmentCount();
    if (segments == 0 || samplesPerSegment < 1) return 0.0f;
    int steps = segments * samplesPerSegment;
    float total = 0.0f;
    Vector3 previous = GetPointAt(0.0f);
    for (int i = 1; i <= steps; ++i) {
        Vector3 next = GetPointAt(static_cast<float>(i) / static_cast<float>(steps));
        total += Vec::Distance(previous, next);
        previous = next;
    }
    return total;
}

void BezierCurve::Inspect(Inspector& inspector) const {
    inspector.Field("segmentCount", segmentCount());
    inspector.Field("length", length());
}

std::vector<Vector3> SampleCurve(const BezierCurve& curve, float sampleDensity) {
    std::vector<Vector3> samples;
    // Written as a negation so that NaN is refused too.
    if (!(sampleDensity > 0.0f)) return samples;
    float curveLength = curve.length();
    // A density of 3 on a length of 10 steps by 0.3: 0, 0.3, 0.6 and 0.9.
    float step = curveLength > 0.0f ? Mathf::Clamp(sampleDensity / curveLength, 0.0f, 1.0f) : 1.0f;
    // Parameters are counted, not summed, so a step that lands on the end lands on it exactly.
    constexpr float kLanding = 1e-5f;
    for (int i = 0;; ++i) {
        float t = static_cast<float>(i) * step;
        if (t > 1.0f + kLanding) break;
        samples.push_back(curve.GetPointAt(std::min(t, 1.0f)));
        if (t >= 1.0f - kLanding) break;
    }
    return samples;
}

}  // namespace engine
