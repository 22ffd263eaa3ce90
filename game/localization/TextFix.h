#pragma once

#include "engine/core/Behaviour.h"

// Fixed English texts of the first points-of-sail screens, not localized; each sets its object's text widget
// once, when the object first runs.
class TextFix1 : public engine::Behaviour {
public:
    static constexpr const char* fixedText = "or <color=#FFFFFF>click here </color>to skip to level 2";
    void Start() override;
};

class TextFix2 : public engine::Behaviour {
public:
    static constexpr const char* fixedText =
        "<color=#FFFFFF>click here </color>\nto learn the points of sail";
    void Start() override;
};
