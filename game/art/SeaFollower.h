#pragma once

// Keeps a camera-centred sea grid under a moving camera: when the point a little ahead of the camera has
// moved on by a step, the grid is cut anew round it, with the shallows painted where they lie. The step is
// a whole number of the middle rings' cells, so the fine water near the boat never shows its edge and the
// far rings, whose vertices do move, are too far off to see it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/art/SeaGrid.h"

namespace art {

class SeaFollower : public engine::Behaviour {
public:
    SeaGridShape shape;
    std::vector<Vector3> shallows;  // (x, z, radius) in world metres
    float ahead = 12.0f;            // metres in front of the camera the fine cells centre on
    float step = 8.0f;              // metres the centre moves by

    // Cuts the grid round the camera now (also done whenever the camera has moved a step).
    void Follow();
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

    int rebuilds() const { return _rebuilds; }

private:
    bool _built = false;
    int _rebuilds = 0;
};

}  // namespace art
