#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/SimpleState.h"

class PowerboatModuleManager;

// The end of the powerboat lesson: the bell, then the summary with the lesson's message once any award
// notices are closed. Continue starts the lesson again from its first state.
class WinState : public SimpleState {
public:
    std::string winMessage;  // a phrase key of the language files
    engine::Ref<PowerboatModuleManager> moduleManager;

    void Enter() override;
};
