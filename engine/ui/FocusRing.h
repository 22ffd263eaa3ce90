#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// The frame drawn around the widget that has the keyboard focus: a white band hugging the widget inside a
// near-black one, so that one of the two stands out by more than 3:1 against any widget and any ground.
class FocusRing : public Graphic {
public:
    static constexpr Color kInner{1, 1, 1, 1};
    static constexpr Color kOuter{0.02f, 0.04f, 0.08f, 1};
    float band = 3;  // pixels of each colour

    void Populate(UiGeometry& geometry) const override;
};

}  // namespace engine
