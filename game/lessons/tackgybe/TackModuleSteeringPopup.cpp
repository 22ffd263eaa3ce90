/*
 * Shows the stored steering choice on the toggle when the pop-up opens, and on OK writes it both
 * to the preferences and to the live boat.
 */
#include "game/lessons/tackgybe/TackModuleSteeringPopup.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Toggle.h"
#include "game/sailing/NavBoatControl.h"
#include "game/save/PrefKeys.h"

void TackModuleSteeringPopup::OnEnable() {
    // The toggle opens on the learner's current choice.
    if (!tillerToggle) return;
    // A stored preference wins; without one the boat's own flag decides, and with no boat either
    // the toggle opens off.
    const bool tiller =
        engine::Preferences::HasKey(PrefKeys::tillerControls)
            ? engine::Preferences::GetInt(PrefKeys::tillerControls, 0) == 1
            : (NavBoatControl::instance() && NavBoatControl::instance()->usingTillerSteeringControls);
    tillerToggle->SetIsOnWithoutNotify(tiller);
}

void TackModuleSteeringPopup::PressedOkButton() {
    const bool tiller = tillerToggle && tillerToggle->isOn();
    engine::Preferences::SetInt(PrefKeys::tillerControls, tiller ? 1 : 0);
    if (NavBoatControl* boat = NavBoatControl::instance()) boat->usingTillerSteeringControls = tiller;
    gameObject().SetActive(false);
}
