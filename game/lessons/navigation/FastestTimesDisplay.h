#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A course's fastest time with the boat the learner has chosen, on a menu card or a result panel; the
// `noEntryText` when that boat has no time on the course yet. Read afresh each time it shows.
class FastestTimesDisplay : public engine::Behaviour {
public:
    std::string levelID;
    std::string noEntryText;
    engine::Ref<engine::Text> timeText;

    // Reads the stored time again (the result panel calls it after a run has been saved).
    void Refresh();

    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;
};
