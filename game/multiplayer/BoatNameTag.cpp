/*
 * Each LateUpdate puts the label at the screen projection of a point `height` above the object's
 * position, or deactivates it when that point's depth is not above 0. OnDestroy destroys the
 * label's object too.
 */
#include "game/multiplayer/BoatNameTag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void BoatNameTag::LateUpdate() {
    engine::RectTransform* rect = label.get();
    if (!rect) return;
    engine::Camera* camera = engine::Camera::main();
    // With no main camera the depth is set to -1, so the label is hidden by the same test as for a
    // point behind the camera.
    const engine::Vector3 onScreen =
        camera ? camera->WorldToScreenPoint(transform().position() + engine::Vector3(0, height, 0))
               : engine::Vector3(0, 0, -1);
    const bool shown = onScreen.z > 0;
    if (rect->gameObject().activeSelf() != shown) rect->gameObject().SetActive(shown);
    if (!shown) return;
    const engine::Canvas* canvas = rect->GetComponentInParent<engine::Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // Pixels become canvas units: with a scale factor of 2, a screen x of 800 is written as 400.
    rect->SetAnchoredPosition({onScreen.x / scale, onScreen.y / scale});
}

void BoatNameTag::OnDestroy() {
    if (engine::RectTransform* rect = label.get()) engine::Destroy(rect->gameObject());
}

void BoatNameTag::Inspect(engine::Inspector& inspector) const {
    const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    inspector.Field("label", text ? text->text : std::string());
    inspector.Field("shown", label && label->gameObject().activeSelf());
}
