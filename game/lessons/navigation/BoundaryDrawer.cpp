#include "game/lessons/navigation/BoundaryDrawer.h"

#include "engine/core/BezierCurve.h"
#include "engine/core/Inspector.h"

void BoundaryDrawer::Start() {
    Redraw();
}

void BoundaryDrawer::Redraw() {
    // A curve of no length is no boundary: nothing is drawn rather than a dot at its one place.
    if (const engine::BezierCurve* curve = _path.get(); curve && curve->length() > 1e-3f) {
        DrawPath(engine::SampleCurve(*curve, _sampleDensity));
    } else {
        DrawPath({});
    }
}

void BoundaryDrawer::Inspect(engine::Inspector& inspector) const {
    PathDrawer::Inspect(inspector);
    inspector.Field("sampleDensity", _sampleDensity);
}
