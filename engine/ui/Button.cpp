/*
 * Routes left clicks and submits through one gate, Press(), before onClick is called.
 */
#include "engine/ui/Button.h"

#include "engine/core/Inspector.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    // Press() checks this too; testing first keeps a button that cannot react from flashing.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    FlashPressed();
    Press();
}

void Button::Inspect(Inspector& inspector) const {
    inspector.Field("interactable", IsInteractable());
}

}  // namespace engine
