/*
 * Turns the object towards the main camera's position, or leaves its rotation alone when there is
 * no main camera.
 */
#include "game/core/behaviours/Billboard.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void Billboard::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    transform().LookAt(camera->transform().position(), engine::Vec::down);
}
