/*
 * Turns a length, a step size and a turning angle into a list of world points and passes it to the
 * path drawer. Each setter stores its value and redraws at once; without a drawer, Redraw does
 * nothing.
 */
#include "game/ui/course/CurvePathProjector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "game/ui/course/PathDrawer.h"

using engine::Vector3;

void CurvePathProjector::SetPathLength(float metres) {
    _pathLength = metres;
    Redraw();
}

void CurvePathProjector::SetSegmentLength(float metres) {
    _segmentLength = std::max(metres, 0.0f);
    Redraw();
}

void CurvePathProjector::SetCurve(float degrees) {
    _curve = degrees;
    Redraw();
}

void CurvePathProjector::Redraw() {
    if (_pathDrawer) _pathDrawer->DrawPath(CreatePath());
}

std::vector<Vector3> CurvePathProjector::CreatePath() const {
    std::vector<Vector3> points;
    const float length = std::fabs(_pathLength);
    // Written as a negated test so that a NaN step is refused along with zero.
    if (!(_segmentLength > 0) || !std::isfinite(length)) return points;
    const int n = static_cast<int>(std::floor(length / _segmentLength));
    const float rest = length - static_cast<float>(n) * _segmentLength;
    // A remainder of float dust is no extra step.
    const bool hasRest = rest > 1e-4f;
    // For length 10.2 and step 0.5, n is 20 and the rest 0.2, so count is 21; a curve of 42 then
    // gives 2 degrees per step.
    const int count = n + (hasRest ? 1 : 0);
    if (count == 0) return points;
    const float turn = _curve / static_cast<float>(count);
    const engine::Quaternion stepTurn = engine::Quat::AngleAxis(turn, engine::Vec::up);
    Vector3 step = Vector3(0, 0, _pathLength < 0 ? -_segmentLength : _segmentLength);
    Vector3 local(0);
    const engine::Transform& self = transform();
    points.push_back(self.TransformPoint(local));
    for (int i = 1; i < count; ++i) {
        if (hasRest && i == count - 1) step = engine::Vec::Normalized(step) * rest;
        // `step` keeps its rotation between rounds, so the heading change builds up.
        step = stepTurn * step;
        local += step;
        points.push_back(self.TransformPoint(local));
    }
    return points;
}

void CurvePathProjector::Inspect(engine::Inspector& inspector) const {
    inspector.Field("pathLength", _pathLength);
    inspector.Field("segmentLength", _segmentLength);
    inspector.Field("curve", _curve);
}
