/*
 * Carries the on-screen controls to the boat: sliders are copied every frame to the throttles and
 * the rudder, keyboard hints are hidden at the start, and a key stands in for a click on the stop
 * button.
 */
#include "game/powerboat/PowerboatControls.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/powerboat/BoatEngine.h"
#include "game/powerboat/PowerboatController.h"

void PowerboatControls::Update() {
    // Each control needs both its ends; a missing one leaves that setting as it was. A value set
    // elsewhere is overwritten on the next frame.
    if (leftThrottle && leftEngine) leftEngine->SetThrottle(leftThrottle->value());
    if (rightThrottle && rightEngine) rightEngine->SetThrottle(rightThrottle->value());
    if (wheel && controller) controller->SetRudderValue(wheel->value());
}

void PowerboatControls::Inspect(engine::Inspector& inspector) const {
    inspector.Field("leftThrottle", leftThrottle ? leftThrottle->value() : 0.0f);
    inspector.Field("rightThrottle", rightThrottle ? rightThrottle->value() : 0.0f);
    inspector.Field("wheel", wheel ? wheel->value() : 0.0f);
}

void PowerboatUI::Awake() {
    for (auto& hint : keyboardHints) {
        if (hint) hint->SetActive(false);
    }
}

void PowerboatNeutralKey::Update() {
    // Key presses are ignored while the game is paused with a time scale of 0.
    if (engine::Time::timeScale() == 0 || !engine::Input::GetKeyDown(key)) return;
    engine::Button* button = stopButton.get();
    // The key works only when the button is shown and can be used, and only such presses are
    // counted.
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return;
    ++_presses;
    button->onClick.Invoke();
}

void PowerboatNeutralKey::Inspect(engine::Inspector& inspector) const {
    inspector.Field("key", std::string(engine::KeyName(key)));
    inspector.Field("presses", _presses);
}
