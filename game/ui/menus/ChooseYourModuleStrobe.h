#pragma once

#include "engine/core/Behaviour.h"

// Makes the caption that invites the learner to choose a lesson pulse gently: white, its alpha sweeping
// between `minAlpha` and `maxAlpha` and back.
class ChooseYourModuleStrobe : public engine::Behaviour {
public:
    float strobeSpeed = 1;
    float maxAlpha = 1;
    float minAlpha = 0.5f;
    float opacity = 0;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
