/*
 * Shows one of two steering images and rolls it with the rudder slider. Start finds the slider on
 * the parent if none was set and picks the first image. Update reads the stored preference again
 * each frame, so a changed choice shows without a reload, then turns the visible image through
 * RollFor.
 */
#include "game/sailing/SteeringMechanismSpriteController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/sailing/NavBoatControl.h"
#include "game/save/PrefKeys.h"

namespace {
bool TillerChosenInPreferences() {
    return engine::Preferences::HasKey(PrefKeys::tillerControls) &&
           engine::Preferences::GetInt(PrefKeys::tillerControls, 0) == 1;
}
}  // namespace

void SteeringMechanismSpriteController::Start() {
    if (!parentRudderSlider && transform().parent()) {
        parentRudderSlider = transform().parent()->gameObject().GetComponent<engine::Slider>();
    }
    if (engine::Preferences::HasKey(PrefKeys::tillerControls)) {
        usingTiller = TillerChosenInPreferences();
    } else if (NavBoatControl* boat = NavBoatControl::instance()) {
        usingTiller = boat->usingTillerSteeringControls;
    }
    ShowChosenImage();
}

void SteeringMechanismSpriteController::ShowChosenImage() {
    if (steeringWheelImage) steeringWheelImage->gameObject().SetActive(!usingTiller);
    if (tillerImage) tillerImage->gameObject().SetActive(usingTiller);
}

// The slider's middle, 0.5, gives no roll, and the ends give the full turn with opposite signs:
// for the wheel, 1 gives -100 and 0 gives 100.
float SteeringMechanismSpriteController::RollFor(float n) const {
    const float max = usingTiller ? maxTillerRoation : maxWheelRotation;
    return -((n - 0.5f) * 2 * max);
}

void SteeringMechanismSpriteController::Update() {
    usingTiller = TillerChosenInPreferences();
    ShowChosenImage();
    engine::Image* shown = usingTiller ? tillerImage.get() : steeringWheelImage.get();
    if (!shown || !parentRudderSlider) return;
    shown->transform().SetLocalEulerAngles({0, 0, RollFor(parentRudderSlider->normalizedValue())});
}

void SteeringMechanismSpriteController::Inspect(engine::Inspector& inspector) const {
    inspector.Field("usingTiller", usingTiller);
    const engine::Image* shown = usingTiller ? tillerImage.get() : steeringWheelImage.get();
    if (shown) {
        float roll = shown->transform().localEulerAngles().z;
        // Euler angles may read as 0..360, so 350 is reported as -10, in line with RollFor's
        // signed roll.
        inspector.Field("imageRoll", roll > 180 ? roll - 360 : roll);
    }
}
