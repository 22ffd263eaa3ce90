/*
 * Chooses, after the frame's updates, which of two edge hints to show for a target. A target
 * inside the viewport, a missing target or a missing camera hides both.
 */
#include "game/sailing/DirectionHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/render/Camera.h"

void DirectionHint::Show(bool left, bool right) {
    if (leftHint) leftHint->SetActive(left);
    if (rightHint) rightHint->SetActive(right);
}

engine::Camera* DirectionHint::MainCamera() {
    engine::Camera* kept = _camera.get();
    if (kept && !kept->gameObject().isDestroyed() && kept->isActiveAndEnabled() &&
        kept->CompareTag("MainCamera")) {
        return kept;
    }
    _camera = engine::Camera::main();
    return _camera.get();
}

void DirectionHint::LateUpdate() {
    engine::Camera* camera = MainCamera();
    if (!target || !camera) {
        Show(false, false);
        return;
    }
    const engine::Vector3 viewport = camera->WorldToViewportPoint(target->position());
    // The view spans 0 to 1 in x and y. A point behind the camera can also land in that range, so
    // negative depth is tested as well.
    const bool offScreen =
        viewport.z < 0 || viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1;
    if (!offScreen) {
        Show(false, false);
        return;
    }
    const engine::Transform& eye = camera->transform();
    const engine::Vector3 toTarget = target->position() - eye.position();
    // Only the offset along the camera's right axis is kept, so in camera space the sign of x
    // gives the side: 3 shows the right hint, -3 the left.
    const engine::Vector3 sideways =
        eye.InverseTransformDirection(engine::Vec::Project(toTarget, eye.right()));
    Show(sideways.x<0, sideways.x> 0);
}

void DirectionHint::Inspect(engine::Inspector& inspector) const {
    inspector.Field("leftHint", leftHint && leftHint->activeSelf());
    inspector.Field("rightHint", rightHint && rightHint->activeSelf());
}
