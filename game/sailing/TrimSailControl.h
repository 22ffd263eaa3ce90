#pragma once

#include "game/sailing/SailControl.h"

// The sail of the trim lesson's boat: also shows how well the sail is trimmed on a slider.
class TrimSailControl : public SailControl {
public:
    engine::Ref<engine::Slider> sailEffiencySlider;

    void Update() override;
};
