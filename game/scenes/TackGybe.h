#pragma once

#include "engine/core/Scene.h"

// The tacking and jibing lesson "TackGybe": the learner's chosen boat in the harbour's bay with two
// courses of race marks side by side, the tacking course beating up into the wind and the jibing course
// running down from it, each with its finish line and shown only in its own mode; the overhead camera over
// both for the menus and the follow camera for sailing; the sailing HUD with the run clock.
//
// Paths for scripts and tests:
//   Canvas/ModeMenu/Panel/{TackButton, JibeButton, SteeringButton, MainMenuButton}
//   Canvas/TackInstructions/Panel/StartButton, Canvas/JibeInstructions/Panel/StartButton
//   Canvas/SteeringPopup/Panel/{TillerToggle, OkButton}
//   HUD/SafeArea/GameplayUI/{Clock, ModesButton}, HUD/SafeArea/{WinBanner, LoseBanner}
//   TackSetup/{FinishLine, FenceLeft, FenceRight, Marks/Mark<n>}, JibeSetup/(the same), TackStart, JibeStart
//   TackManager, OverheadCamera
void BuildTackGybeScene(engine::Scene& scene);
