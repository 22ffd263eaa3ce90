#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Blends its text's colour through a list of colours, one step every `changeColourTime` seconds.
class ColorChange : public engine::Behaviour {
public:
    std::vector<engine::Color> colors;
    int currentIndex = 0;
    int nextIndex = 1;
    float changeColourTime = 2;
    float timer = 0;

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
