/*
 * Combines the input axis and the pointer into one held flag, which Update passes to the current
 * boat.
 */
#include "game/sailing/RudderSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Slider.h"
#include "game/sailing/BoomSlider.h"
#include "game/sailing/NavBoatControl.h"

void RudderSlider::Awake() {
    if (!slider) slider = GetComponent<engine::Slider>();
    if (!slider) return;
    slider->onPointerDown.AddListener([this] {
        // A press while the object is hidden is ignored, as OnDisable has already run and would
        // not clear it.
        if (gameObject().activeInHierarchy()) pointerDown = true;
    });
    slider->onPointerUp.AddListener([this] { pointerDown = false; });
}

// A slider hidden while held never sees its pointer go up.
void RudderSlider::OnDisable() {
    pointerDown = false;
}

void RudderSlider::Update() {
    NavBoatControl* boat = NavBoatControl::instance();
    if (!boat || !slider) return;
    // The axis call stands first because || would otherwise skip it, and the slider movement with
    // it, while the pointer is down.
    if (MoveSliderByAxis(*slider, inputAxis, sensitivity) || pointerDown) {
        boat->RudderSliderValueWasChangedTrue();
    } else {
        boat->RudderSliderValueWasChangedFalse();
    }
}

void RudderSlider::Inspect(engine::Inspector& inspector) const {
    inspector.Field("inputAxis", inputAxis);
    inspector.Field("sensitivity", sensitivity);
    inspector.Field("pointerDown", pointerDown);
}
