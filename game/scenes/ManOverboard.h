#pragma once

#include "engine/core/Scene.h"

// Man overboard, "ManOverboard": open water off the harbour (levels/mob) with a person in the water and a
// lifebuoy beside them in each of two set-ups, the learner's day sailor at the first set-up's start, the
// briefing, each set-up's instructions and the congratulations panel.
//
// Paths for scripts and tests:
//   Canvas/{Briefing, Setup1Instructions, Setup2Instructions}/Panel/CloseButton
//   Canvas/SafeArea/GameplayUI/HintStrip/Hint, Canvas/SafeArea/{PickedUp, RunDown}
//   Canvas/CongratulationsPopUp/CongratsPanel/Panel/{Description, MainMenuButton}
//   Setup1/Person, Setup2/Person (ManOverboard and PickUpZone), Setup<i>/Lifebuoy
//   MOBManager
void BuildManOverboardScene(engine::Scene& scene);
