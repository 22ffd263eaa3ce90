/*
 * Listens to the crash and spawn events of all boats but reacts only to the current NavBoatControl
 * instance.
 */
#include "game/ui/hud/CrashNotice.h"

#include "engine/core/Inspector.h"
#include "game/localization/LocalizationManager.h"
#include "game/sailing/HudLinks.h"
#include "game/sailing/NavBoatControl.h"

void CrashNotice::Awake() {
    _crash = NavBoatControl::OnBoatCrash.Subscribe([this](NavBoatControl& boat) { Crashed(boat); });
    _spawn = NavBoatControl::OnBoatSpawn.Subscribe([this](NavBoatControl& boat) { Spawned(boat); });
}

void CrashNotice::OnDestroy() {
    // The handlers capture this, so they must not outlive the component.
    _crash.Unsubscribe();
    _spawn.Unsubscribe();
}

void CrashNotice::Crashed(const NavBoatControl& boat) {
    if (!isActiveAndEnabled() || NavBoatControl::instance() != &boat) return;
    const std::string_view key = CrashCausePhraseKey(boat.crashCause);
    // A cause without a phrase shows nothing.
    if (key.empty()) return;
    _shown = LocalizationManager::GetPhrase(key);
    hud::ShowWarning(_shown);
}

void CrashNotice::Spawned(const NavBoatControl& boat) {
    // An empty _shown means this component has no notice up, so a message from elsewhere is not
    // hidden.
    if (_shown.empty() || NavBoatControl::instance() != &boat) return;
    _shown.clear();
    hud::HideMessage();
}

void CrashNotice::Inspect(engine::Inspector& inspector) const {
    inspector.Field("shownNotice", _shown);
}
