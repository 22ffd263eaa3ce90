/*
 * Turns a long press into a confirmed reset of the saved data. The pointer handlers only keep
 * pointerDown and pointerInside up to date; HoldSequence, started by each press, watches both
 * flags frame by frame and raises onHold or onReleaseEarly. Awake links onHold to AskToReset,
 * which does nothing until the question is answered with yes.
 */
#include "game/ui/popups/ClickAndHoldButton.h"

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/SaveDataManager.h"

void ClickAndHoldButton::Awake() {
    onHold.AddListener(AskToReset);
}

void ClickAndHoldButton::AskToReset() {
    // The question is the phrase "uiResetAwards": "Reset awards data?" in English.
    GameManager::instance().AskForConfirmation(LocalizationManager::GetPhrase(TextKeys::uiResetAwards),
                                               [](bool yes) {
                                                   if (!yes) return;
                                                   engine::Log::Info("resetting");
                                                   // The data is cleared before the main menu is
                                                   // loaded, so the menu does not start from the old
                                                   // progress.
                                                   SaveDataManager::instance().ClearData();
                                                   GameManager::instance().LoadMainMenu();
                                               });
}

void ClickAndHoldButton::OnPointerDown(engine::PointerEventData&) {
    pointerDown = true;
    // The press itself lands on this control, so the pointer is over it now, whatever order the enter and
    // the press arrive in.
    pointerInside = true;
    // A new press replaces a count still running. The stopped one never reaches its end, so it
    // raises neither event.
    if (_hold.running()) StopCoroutine(_hold);
    _hold = StartCoroutine(HoldSequence());
}

void ClickAndHoldButton::OnPointerUp(engine::PointerEventData&) {
    pointerDown = false;
}
void ClickAndHoldButton::OnPointerEnter(engine::PointerEventData&) {
    pointerInside = true;
}
void ClickAndHoldButton::OnPointerExit(engine::PointerEventData&) {
    pointerInside = false;
}

engine::Coroutine ClickAndHoldButton::HoldSequence() {
    // The frame of the press counts too: with a duration of 1 and frames of 0.25 s, held reaches 1
    // after three more frames.
    float held = engine::Time::deltaTime();
    while (held < duration && pointerInside && pointerDown) {
        co_await engine::NextFrame{};
        held += engine::Time::deltaTime();
    }
    // Cleared before the events, so holding() is already false for their listeners.
    _hold.reset();
    // Time is tested before the flags: a release in the very frame that completes the duration
    // still counts as held.
    if (held >= duration) {
        onHold.Invoke();
    } else {
        onReleaseEarly.Invoke();
    }
}

void ClickAndHoldButton::Inspect(engine::Inspector& out) const {
    out.Field("duration", duration);
    out.Field("pointerDown", pointerDown);
    out.Field("pointerInside", pointerInside);
    out.Field("holding", holding());
}
