#include "game/sailing/WorldBoundaryWarning.h"

#include "game/sailing/HudLinks.h"

void WorldBoundaryWarning::OnTriggerExit(engine::Collider&) {
    hud::ShowWarning(WarningText);
}

void WorldBoundaryWarning::OnTriggerEnter(engine::Collider&) {
    hud::HideMessage();
}
