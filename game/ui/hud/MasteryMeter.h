#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// How well the learner knows the lesson's terms: a bar that fills from 0 (nothing yet) to 1 (mastered).
// The value is the fill of the bar's image itself, so whatever the lesson writes is what the learner sees.
class MasteryMeter : public engine::Behaviour {
public:
    engine::Ref<engine::Image> masteryFillImage;

    // The bar's fill, 0 to 1.
    float value() const;
    // Fills the bar; values outside 0 to 1 are held at the nearer end and a value that is not a number
    // empties it. Without a bar the value is still kept, so a lesson reads back what it wrote.
    void SetValue(float value);

    void Inspect(engine::Inspector& inspector) const override;

private:
    float _value = 0;
};
