#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Keeps its node turned exactly as another (a second sail that must match the first).
class SailHackCorrection : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> imitate;

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
