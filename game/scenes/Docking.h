#pragma once

#include "engine/core/Scene.h"

// Docking under sail, "Docking": the marina of levels/docking with a berth upwind of the start and one
// across the wind, each with its landing zone in the clear water just off the pontoon and its guide arrows,
// the learner's day sailor, the briefing, the mode menu and each scenario's instructions.
//
// Paths for scripts and tests:
//   Canvas/Briefing/Panel/CloseButton
//   Canvas/SafeArea/ModeMenu/Panel/{WindwardButton, CrosswindButton, MainMenuButton}
//   Canvas/{WindwardInstructions, CrosswindInstructions}/Panel/{StartButton, Method}
//   Canvas/SafeArea/GameplayUI/{HintStrip/Hint, ModesButton}, Canvas/SafeArea/{Win, Lose}
//   WindwardSetup/{LandingZone, Arrow<i>}, CrosswindSetup/{LandingZone, Arrow<i>}
//   DockingManager
void BuildDockingScene(engine::Scene& scene);
