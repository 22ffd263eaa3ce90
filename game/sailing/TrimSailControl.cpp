/*
 * Writes 1.1 times the effectiveness to the slider each frame.
 */
#include "game/sailing/TrimSailControl.h"

#include "engine/ui/Slider.h"

void TrimSailControl::Update() {
    if (sailEffiencySlider) sailEffiencySlider->SetValue(sailEffectiveness() * 1.1f);
}
