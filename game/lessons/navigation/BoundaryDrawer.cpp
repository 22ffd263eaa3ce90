#include "game/lessons/navigation/BoundaryDrawer.h"

#include "engine/core/BezierCurve.h"
#include "engine/core/Inspector.h"

void BoundaryDrawer::Start() {
    Redraw();
}

void BoundaryDrawer::Redraw() {
    if (const engine::BezierCurve* curve = _path.get()) {
        DrawPath(engine::SampleCurve(*curve, _sampleDensity));
    } else {
        DrawPath({});
    }
}

void BoundaryDrawer::Inspect(engine::Inspector& inspector) const {
    PathDrawer::Inspect(inspector);
    inspector.Field("sampleDensity", _sampleDensity);
}
