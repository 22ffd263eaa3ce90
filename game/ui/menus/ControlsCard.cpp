/*
 * Picks the sections to show each time the card is enabled, switching keyboard and touch in
 * opposite directions so that one replaces the other whatever state they were left in; a section
 * that is not set is skipped.
 */
#include "game/ui/menus/ControlsCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Application.h"

void ControlsCard::OnEnable() {
    const bool handheld = engine::Application::isMobilePlatform();
    if (keyboardSection) keyboardSection->SetActive(!handheld);
    if (touchSection) touchSection->SetActive(handheld);
    if (controllerSection) controllerSection->SetActive(true);
}

void ControlsCard::Inspect(engine::Inspector& inspector) const {
    inspector.Field("keyboardShown", keyboardSection && keyboardSection->activeSelf());
    inspector.Field("touchShown", touchSection && touchSection->activeSelf());
    inspector.Field("controllerShown", controllerSection && controllerSection->activeSelf());
}
