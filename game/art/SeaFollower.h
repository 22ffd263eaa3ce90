#pragma once

// Keeps a camera-centred sea grid under a moving camera. The grid is cut once round its object; when the
// point a little ahead of the camera has moved a step away from the grid's middle, the object moves by
// whole steps to bring the middle back under it and only the painted shallows are worked out anew, so the
// fine water near the boat never shows its edge. The step is a whole number of the middle rings' cells,
// so the far rings, whose vertices do shift, are too far off to see it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/art/SeaGrid.h"

namespace engine {
class Mesh;
}

namespace art {

class SeaFollower : public engine::Behaviour {
public:
    SeaGridShape shape;             // its centre is where the grid starts
    std::vector<Vector3> shallows;  // (x, z, radius) in world metres
    float ahead = 12.0f;            // metres in front of the camera the fine cells centre on
    float step = 8.0f;  // metres the grid moves by; it moves once the camera is a step and a half away

    // Cuts the grid if it has none yet and brings it under the camera (also done late every frame).
    void Follow();
    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

    Vector2 centre() const { return shape.centre; }
    int repaints() const { return _repaints; }

private:
    void Paint();

    engine::Mesh* _mesh = nullptr;
    std::vector<Vector2> _local;  // each vertex's (x, z) about the grid's middle
    int _repaints = 0;
};

}  // namespace art
