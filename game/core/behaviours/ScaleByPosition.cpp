/*
 * Sets a uniform scale from a curve, read at the object's horizontal distance from the middle of
 * the screen. It acts only while positionScalar is above zero.
 */
#include "game/core/behaviours/ScaleByPosition.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

void ScaleByPosition::LateUpdate() {
    if (positionScalar <= 0) return;
    const engine::Camera* view = camera ? camera.get() : engine::Camera::main();
    if (!view) return;
    const float halfWidth = engine::Screen::width() * 0.5f;
    if (halfWidth <= 0) return;
    const float screenX = view->WorldToScreenPoint(transform().position()).x;
    // On a screen 1000 wide, x = 750 gives 2 × 250 / 500 = 1.
    const float u = 2.0f * std::abs(screenX - halfWidth) / halfWidth;
    transform().SetLocalScale(engine::Vector3(scaleCurve.Evaluate(u)));
}

void ScaleByPosition::Inspect(engine::Inspector& inspector) const {
    inspector.Field("positionScalar", positionScalar);
}
