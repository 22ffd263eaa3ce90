#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A short notice on the persistent overlay when the learner's progress or settings could not be written
// (the disk is full, the data folder is read-only, another copy of the game uses it). It appears whenever a
// new write is lost and hides again after a few seconds of real time, so it shows over menus and a paused
// game alike.
class SaveProblemNotice : public engine::Behaviour {
public:
    static constexpr float shownSeconds = 6;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> message;

    // The phrase key of the notice for the run's last lost write; empty when nothing was lost.
    static std::string_view KeyForLastProblem();

    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    int _shownFor = 0;  // lost writes the learner has been told about
    double _hideAt = 0;
};
