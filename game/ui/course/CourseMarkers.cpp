/*
 * Lays out course marks when their objects start up: marker copies along a sampled curve, and a
 * closed ellipse handed to a line renderer.
 */
#include "game/ui/course/CourseMarkers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BezierCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

void ObjectsAlongCurve::Start() {
    // A curve assigned beforehand wins over one on the same object.
    if (!curve) curve = GetComponent<engine::BezierCurve>();
    if (!curve || templateName.empty()) return;
    const std::vector<engine::Vector3> points = engine::SampleCurve(*curve, sampleDensity);
    // Markers sit midway between neighbouring samples, so 5 samples give 4 markers; fewer than two
    // give none.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        engine::GameObject* marker = engine::Templates::Instantiate(templateName, transform());
        if (!marker) return;
        marker->transform().SetPosition((points[i] + points[i + 1]) * 0.5f);
        if (alignToCurve) marker->transform().LookAt(points[i + 1]);
        ++_placed;
    }
}

void ObjectsAlongCurve::Inspect(engine::Inspector& inspector) const {
    inspector.Field("placed", _placed);
}

void LineRendererCircle::Awake() {
    if (!line) line = GetComponent<engine::LineRenderer>();
    Draw();
}

void LineRendererCircle::Draw() {
    if (!line) return;
    // At least one segment, which keeps the division below valid.
    const int n = std::max(segments, 1);
    std::vector<engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    // One point more than segments: with 50, point 50 lies at 380 degrees, the same place as point
    // 0 at 20.
    for (int j = 0; j <= n; ++j) {
        const float theta =
            (20.0f + static_cast<float>(j) * 360.0f / static_cast<float>(n)) * engine::Mathf::Deg2Rad;
        points.emplace_back(std::sin(theta) * xRadius, 0, std::cos(theta) * yRadius);
    }
    // Local points make the ellipse follow its object.
    line->useWorldSpace = false;
    line->SetPositions(std::move(points));
}
