#pragma once

#include "engine/core/Behaviour.h"

// Notes that an instruction page has been shown at least once.
class CheckReadPage : public engine::Behaviour {
public:
    bool PageHasBeenRead() const { return pageHasBeenRead; }

    void Start() override { pageHasBeenRead = true; }

private:
    bool pageHasBeenRead = false;
};
