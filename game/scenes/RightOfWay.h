#pragma once

#include "engine/core/Scene.h"

// The right-of-way lesson "RightOfWay": a channel off the harbour (levels/rightofway) with the learner's
// day sailor, the other sailboat and the motor boat at their start marks, the judging volumes of every
// scenario, the briefing, the instructions, the scenario menu and one explanatory graphic per scenario.
//
// Paths for scripts and tests:
//   Canvas/Briefing/Panel/CloseButton, Canvas/Instructions/Panel/CloseButton
//   Canvas/SafeArea/ScenarioMenu/Panel/{LeewardStandOnButton, LeewardGiveWayButton, StarboardGiveWayButton,
//                                       StarboardStandOnButton, PowerboatButton, MainMenuButton}
//   Canvas/SafeArea/Graphics/<scenario>/Panel/StartButton   (the graphic of each scenario)
//   Canvas/SafeArea/GameplayUI/{Hint, MenuButton}
//   Canvas/SafeArea/{Success, Failure}                       (the faders)
//   AIBoat, MotorBoat, JudgingVolumes/Scenario<i>/<volume>, JudgingVolumes/Powerboat/<volume>
//   Marks/{Windward, Leeward, Port, Starboard, Overrun}
//   RightOfWayManager
void BuildRightOfWayScene(engine::Scene& scene);
