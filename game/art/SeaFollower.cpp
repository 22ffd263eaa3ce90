#include "game/art/SeaFollower.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"

namespace art {

void SeaFollower::Follow() {
    const engine::Camera* camera = engine::Camera::main();
    Vector2 centre = shape.centre;
    if (camera) {
        const engine::Transform& eye = camera->transform();
        Vector3 forward = eye.forward();
        forward.y = 0;
        forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
        const Vector3 at = eye.position() + forward * ahead;
        const float s = step > 0 ? step : 1.0f;
        centre = {std::round(at.x / s) * s, std::round(at.z / s) * s};
    }
    if (_built && centre == shape.centre) return;
    shape.centre = centre;
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) return;
    filter->SetMesh(BuildSeaGrid(shape, shallows));
    _built = true;
    ++_rebuilds;
}

void SeaFollower::LateUpdate() {
    Follow();
}

void SeaFollower::Inspect(engine::Inspector& inspector) const {
    inspector.Field("centre", shape.centre);
    inspector.Field("rebuilds", _rebuilds);
}

}  // namespace art
