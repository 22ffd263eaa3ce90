#include "game/powerboat/PowerboatControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Slider.h"
#include "game/powerboat/BoatEngine.h"
#include "game/powerboat/PowerboatController.h"

void PowerboatControls::Update() {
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
