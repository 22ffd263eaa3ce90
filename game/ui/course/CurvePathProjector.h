#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class PathDrawer;

// Draws the track a boat would take: a line of equal steps from the projector's position along its heading,
// turning a little at every step so that the whole line turns by `curve` degrees. A negative length draws the
// same shape astern. Every change of a setting redraws the track.
class CurvePathProjector : public engine::Behaviour {
public:
    PathDrawer* pathDrawer() const { return _pathDrawer.get(); }
    void SetPathDrawer(PathDrawer* drawer) { _pathDrawer = drawer; }
    float pathLength() const { return _pathLength; }
    void SetPathLength(float metres);
    float segmentLength() const { return _segmentLength; }
    void SetSegmentLength(float metres);  // never below 0
    float curve() const { return _curve; }
    void SetCurve(float degrees);

    // The track in world space.
    std::vector<engine::Vector3> CreatePath() const;
    void Redraw();

    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Ref<PathDrawer> _pathDrawer;
    float _pathLength = 10;
    float _segmentLength = 0.5f;
    float _curve = 0;
};
