/*
 * Blends a panel's size, position, rotation and scale between valuesAt0 and valuesAt1. Update
 * steps currentValue toward the target in _value and hands it to ApplyAt, which can also be called
 * alone. ApplyAt leaves currentValue as it is, so a direct call changes the panel but not the
 * progress of the morph.
 */
#include "game/ui/popups/LerpRectTransform.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void LerpRectTransform::Update() {
    // NaN equals nothing, so without the second test a NaN target would never count as reached.
    if (currentValue == _value || std::isnan(_value)) return;
    const float step =
        lerpSpeed * (unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
    currentValue = engine::Mathf::MoveTowards(currentValue, _value, step);
    ApplyAt(currentValue);
}

void LerpRectTransform::ApplyAt(float t) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    const engine::Vector2 size = glm::mix(valuesAt0.size, valuesAt1.size, t);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    rect->SetAnchoredPosition(glm::mix(valuesAt0.position, valuesAt1.position, t));
    const engine::Vector3 euler = glm::mix(valuesAt0.rotation, valuesAt1.rotation, t);
    rect->SetLocalRotation(engine::Quat::Euler(euler.x, euler.y, euler.z));
    rect->SetLocalScale(glm::mix(valuesAt0.scale, valuesAt1.scale, t));
    // Comes last so that the panel's contents are laid out against the size set above.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void LerpRectTransform::Inspect(engine::Inspector& out) const {
    out.Field("value", _value);
    out.Field("currentValue", currentValue);
}
