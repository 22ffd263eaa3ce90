#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// One of the two layouts a morphing panel moves between.
struct LerpValues {
    engine::Vector2 size{100, 100};
    engine::Vector2 position{0, 0};     // anchored position
    engine::Vector3 rotation{0, 0, 0};  // Euler degrees
    engine::Vector3 scale{1, 1, 1};
};

// A panel that morphs between two layouts: set `value` to 0 or 1 (or anything between) and its size,
// position, rotation and scale follow at `lerpSpeed` per second, the layout inside it updated as it goes.
class LerpRectTransform : public engine::Behaviour {
public:
    float lerpSpeed = 1;
    bool unscaledTime = true;
    LerpValues valuesAt0;
    LerpValues valuesAt1;
    float currentValue = 0;

    float value() const { return _value; }
    void SetValue(float value) { _value = value; }

    // Lays the panel out at `t` between the two layouts now.
    void ApplyAt(float t);

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    float _value = 0;
};
