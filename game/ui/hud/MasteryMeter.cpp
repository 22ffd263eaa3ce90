/*
 * Keeps a 0-to-1 value in step with the fill of an optional bar image, which is what reads and
 * inspection report when there is one.
 */
#include "game/ui/hud/MasteryMeter.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"

float MasteryMeter::value() const {
    if (const engine::Image* image = masteryFillImage.get()) return image->fillAmount();
    return _value;
}

void MasteryMeter::SetValue(float value) {
    // NaN is tested first because it fails the comparisons a clamp relies on.
    _value = std::isnan(value) ? 0.0f : engine::Mathf::Clamp01(value);
    if (engine::Image* image = masteryFillImage.get()) image->SetFillAmount(_value);
}

void MasteryMeter::Inspect(engine::Inspector& out) const {
    out.Field("value", value());
}
