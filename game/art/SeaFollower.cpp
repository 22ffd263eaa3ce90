/*
 * Keeps a sea mesh under the main camera by moving its object and rewriting only the vertex
 * colours. Follow cuts the mesh once, then shifts shape.centre in whole steps; Paint turns that
 * centre into colours and the object's position. Both rely on _local holding the vertices in the
 * mesh's own order.
 */
#include "game/art/SeaFollower.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace art {

void SeaFollower::Paint() {
    std::vector<engine::Color> colors;
    colors.reserve(_local.size());
    for (const Vector2& p : _local) colors.emplace_back(1, 1, 1, PaintedDepth(p + shape.centre, shallows));
    _mesh->SetColors(std::move(colors));
    transform().SetPosition({shape.centre.x, 0, shape.centre.y});
    ++_repaints;
}

void SeaFollower::Follow() {
    if (!_mesh) {
        auto* filter = GetComponent<engine::MeshFilter>();
        if (!filter) return;
        // Built about the origin because the object's position carries the centre; adding it here
        // too would shift the water twice.
        SeaGridShape local = shape;
        local.centre = {0, 0};
        engine::MeshData data = BuildSeaGrid(local, {});
        _local.clear();
        _local.reserve(data.positions.size());
        for (const Vector3& p : data.positions) _local.emplace_back(p.x, p.z);
        _mesh = &filter->SetMesh(std::move(data));
        Paint();
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Transform& eye = camera->transform();
    Vector3 forward = eye.forward();
    forward.y = 0;
    // Looking straight down leaves almost no flat direction to normalise, so +Z stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
    const Vector3 at = eye.position() + forward * ahead;
    const float s = step > 0 ? step : 1.0f;
    const Vector2 off = Vector2(at.x, at.z) - shape.centre;
    // A step and a half before moving, so a camera hovering about one spot does not move it to and fro.
    if (std::abs(off.x) < s * 1.5f && std::abs(off.y) < s * 1.5f) return;
    // With step 8 and off.x 13, 13 / 8 rounds to 2, so the centre moves 16 and ends 3 past the
    // point.
    shape.centre += Vector2(std::round(off.x / s), std::round(off.y / s)) * s;
    Paint();
}

void SeaFollower::LateUpdate() {
    Follow();
}

void SeaFollower::Inspect(engine::Inspector& inspector) const {
    inspector.Field("centre", shape.centre);
    inspector.Field("repaints", _repaints);
}

}  // namespace art
