#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// "12 / 36": how many awards the learner has completed and how many there are, read each time it shows.
class AwardsCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> currentAwardsText;
    engine::Ref<engine::Text> totalAwardsText;

    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;
};
