#pragma once

#include "engine/core/Ref.h"
#include "game/ui/course/PathDrawer.h"

namespace engine {
class BezierCurve;
}

// The line on the water that marks the edge of a course's sailing area: a ribbon laid along a Bezier
// curve, with points about `_sampleDensity` metres apart.
class BoundaryDrawer : public PathDrawer {
public:
    engine::Ref<engine::BezierCurve> _path;
    float _sampleDensity = 1;

    // Lays the ribbon along the curve again (after the curve was changed).
    void Redraw();

    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;
};
