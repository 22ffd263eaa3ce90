#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The point at t (0..1) of one cubic Bezier segment from a to d with handles b and c.
Vector3 CubicBezierPoint(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t);

// A path laid out in a scene (a course boundary, the line a lesson draws on the water): a chain of cubic
// Bezier segments through anchors, each pair joined by two handles. The points are in the object's own
// space: anchor, handle, handle, anchor, handle, handle, anchor, ... so n segments take 3n + 1 points.
// Spare points past the last whole segment are ignored.
class BezierCurve : public Component {
public:
    std::vector<Vector3> points;

    int segmentCount() const;
    // The world point at parameter t over the whole chain (clamped to 0..1); each segment takes an equal
    // share of the parameter. A single point is the whole curve; without points it is the object's position.
    Vector3 GetPointAt(float t) const;
    // The world length of the curve measured along a polyline of `samplesPerSegment` steps per segment:
    // a little short on tight bends, which is all the sampling below needs.
    float length(int samplesPerSegment = 24) const;

    void Inspect(Inspector& inspector) const override;
};

// Points along a curve about `sampleDensity` metres apart, as the course pieces that follow a curve (trigger
// boxes, markers, boundary ribbons) take them: at parameters 0, s, 2s, ... with
// s = clamp(sampleDensity / length, 0, 1), up to the end of the curve; the end point itself is included only
// when a step lands on it. No points at all for a density of 0 or less.
std::vector<Vector3> SampleCurve(const BezierCurve& curve, float sampleDensity);

}  // namespace engine
