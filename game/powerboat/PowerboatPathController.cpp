/*
 * Turns two engine outputs into a signed track length and a turn, and passes them to the projector
 * when either has changed. Update repeats this every frame, while Recompute gives the result at
 * once. Disabling clears the drawn path and the stored pair.
 */
#include "game/powerboat/PowerboatPathController.h"

#include "engine/core/Inspector.h"
#include "game/ui/course/CurvePathProjector.h"
#include "game/ui/course/PathDrawer.h"

void PowerboatPathController::Update() {
    Recompute();
}

void PowerboatPathController::Recompute() {
    const float left = leftEngineOutput;
    const float right = rightEngineOutput;
    // Outputs of -1 and -0.5 sum to -1.5, so s is -1: with the default curves the length is -12
    // and the turn -45 degrees. A sum of exactly 0 counts as ahead.
    const float s = left + right < 0 ? -1.0f : 1.0f;
    const float length = s * lengthForOutput.Evaluate(left - right);
    const float turn = s * curveForOutput.Evaluate((left - right) * s);
    const bool changed = length != _curveLength || turn != _curve;
    _curveLength = length;
    _curve = turn;
    if (!changed || !_pathProjector) return;
    _pathProjector->SetPathLength(_curveLength);
    _pathProjector->SetCurve(_curve);
}

void PowerboatPathController::OnDisable() {
    if (_pathProjector && _pathProjector->pathDrawer()) _pathProjector->pathDrawer()->DrawPath({});
    // The next time it runs it draws afresh.
    _curveLength = 0;
    _curve = 0;
}

void PowerboatPathController::Inspect(engine::Inspector& inspector) const {
    inspector.Field("leftEngineOutput", leftEngineOutput);
    inspector.Field("rightEngineOutput", rightEngineOutput);
    inspector.Field("curveLength", _curveLength);
    inspector.Field("curve", _curve);
}
