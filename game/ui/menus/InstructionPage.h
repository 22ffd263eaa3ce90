#pragma once

#include "engine/core/Behaviour.h"

// One page of a lesson's instruction slides that remembers whether the learner has seen it: a page is read
// once it has been on screen for a frame. Pages skipped over with the skip button stay unread.
class InstructionPage : public engine::Behaviour {
public:
    bool pageHasBeenRead() const { return _read; }
    void PageHasBeenRead(bool read) { _read = read; }

    void Update() override { _read = true; }
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool _read = false;
};
