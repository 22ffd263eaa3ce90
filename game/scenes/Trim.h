#pragma once

#include "engine/core/Scene.h"

// The sail trim lesson "Trim": the trim lesson's day sailor out in the harbour's bay, the sailing HUD with
// the mainsheet, the efficiency meter, the question clock and the mastery bar, the mode menu and the
// instruction slides over it all when the scene opens.
//
// Paths for scripts and tests:
//   Canvas/Instructions/Deck/{SkipButton, Slides/Slide<n>/Card/DoneButton}, Canvas/Instructions/Arrows
//   Canvas/ModeMenu/Panel/{LearnButton, TestButton, MainMenuButton}
//   HUD/SafeArea/GameplayUI/{EfficiencyMeter, SubmitButton, TestSubmitButton, GoodJob, WrongAnswerText, Hint}
//   HUD/SafeArea/{Timer, MasteryMeter, BoomSlider}
//   TrimManager, TrimDaySailor, TrimStart
void BuildTrimScene(engine::Scene& scene);
