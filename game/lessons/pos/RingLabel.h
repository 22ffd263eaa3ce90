#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

// Names laid over the points-of-sail ring: each label sits where the main camera shows its point on the
// water, and shows only while the part of the ring it names does. Held on an object that stays active, so
// that it can bring a label back when its part of the ring returns.
class RingLabel : public engine::Behaviour {
public:
    struct Entry {
        engine::Ref<engine::RectTransform> label;  // anchored at the canvas's lower left corner
        engine::Ref<engine::Transform> follows;    // shown while this is shown
        engine::Vector3 worldPoint{0};
    };
    std::vector<Entry> labels;
    // A panel the names keep to the right of (the side panel over the water's left edge); none for none.
    engine::Ref<engine::RectTransform> keepRightOf;

    void LateUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;
};
