/*
 * Keeps a trail of timestamped positions, trimming expired ones from the front and appending at
 * the back. Trimming runs before the emission check, so a trail that has stopped emitting still
 * fades away.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec::zero;
    return _points[static_cast<size_t>(index)].position;
}

void TrailRenderer::AddPosition(Vector3 position) {
    _points.push_back({position, Time::time()});
}

float TrailRenderer::AgeFraction(const Point& point) const {
    if (time <= 0) return 1.0f;
    return Mathf::Clamp01((Time::time() - point.birthTime) / time);
}

void TrailRenderer::Inspect(Inspector& inspector) const {
    inspector.Field("emitting", emitting);
    inspector.Field("positionCount", positionCount());
}

void TrailRenderer::DropOldPoints(float now) {
    // Finds the first point young enough to stay. With a lifetime of 5 at time 12, a birth at 6
    // goes and one at 7 stays; if none qualifies, the trail empties.
    auto alive = std::find_if(_points.begin(), _points.end(),
                              [&](const Point& p) { return now - p.birthTime <= time; });
    _points.erase(_points.begin(), alive);
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    DropOldPoints(now);
    if (!emitting) return;
    Vector3 here = transform().position();
    // Fixed before measuring, so bobbing alone does not count as movement.
    if (pointHeight) here.y = *pointHeight;
    float moved = _points.empty() ? Mathf::Infinity : Vec::Distance(_points.back().position, here);
    // A boat at rest adds nothing, whatever the spacing asks.
    if (moved > 0.0f && moved >= minVertexDistance) {
        _points.push_back({here, now});
    }
}

}  // namespace engine
