/*
 * On the frame mouse button 0 goes down, tests the pointer against this object's rectangle and
 * raises OnClickedOutside if it lies outside; without a RectTransform nothing is raised.
 */
#include "game/ui/popups/ClickedOutsideRectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

void ClickedOutsideRectTransform::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    if (!rect->ContainsScreenPoint(engine::Input::mousePosition())) OnClickedOutside.Invoke();
}

void ClickedOutsideRectTransform::Inspect(engine::Inspector& out) const {
    out.Field("uiCamera", uiCamera.get() != nullptr);
}
