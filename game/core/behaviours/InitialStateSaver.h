#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Remembers where its direct children were when it was created, and puts them back on request (or every
// time it is enabled, with `resetOnEnable`): position, rotation, active flag, and no motion left in a body.
class InitialStateSaver : public engine::Behaviour {
public:
    struct ChildData {
        engine::Vector3 position{0};
        engine::Quaternion rotation{1, 0, 0, 0};
        bool active = true;
    };

    bool resetOnEnable = false;
    // Children that keep whatever state they are in.
    std::vector<engine::Ref<engine::Transform>> ignore;

    void ResetState();
    int recordedChildCount() const { return static_cast<int>(childData.size()); }

    void Awake() override;
    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool Ignored(const engine::Transform& child) const;

    struct Entry {
        engine::Ref<engine::Transform> child;
        ChildData data;
    };
    std::vector<Entry> childData;
};
