#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// The opening logo: it stays for at least `minimunLogoTime` seconds of real time, then the main menu loads.
class OpeningCredits : public engine::Behaviour {
public:
    float minimunLogoTime = 2;  // spelled so in the scenes

    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine ShowLogo();
};
