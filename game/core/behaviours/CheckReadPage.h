#pragma once

#include "engine/core/Behaviour.h"

// Notes that an instruction page has been shown at least once.
class CheckReadPage : public engine::Behaviour {
public:
    bool PageHasBeenRead() const { return pageHasBeenRead; }

    void Start() override { pageHasBeenRead = true; }
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool pageHasBeenRead = false;
};
