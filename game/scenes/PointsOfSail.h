#pragma once

#include "engine/core/Scene.h"

// The points-of-sail lesson "POS": a day sailor seen from straight above on the water, the ring of ten
// touch zones around it with the wind arrow and the no-go wedge, the side panel (learn panel, quiz panel)
// and the mode menu, with the instruction slides over it all when the scene opens. The first mode the
// learner starts brings the one-time hint on picking a point of sail.
//
// Paths for scripts and tests:
//   Picker/Zones/<zone>                       the ten zones ("Irons", "PTCloseHaul" ... "STCloseHaul")
//   Canvas/SafeArea/Sidebar/LearnPanel/{LearnMoreButton, ModesButton}
//   Canvas/SafeArea/Sidebar/QuizPanel/{Question, SubmitButton, ModesButton, CorrectText, WrongAnswerText}
//   Canvas/SafeArea/Hints/Hint_hint_keyboard/OkButton
//   Canvas/ModeMenu/Panel/{LearnButton, BasicButton, AdvancedButton, MainMenuButton}, Canvas/ModeMenu/About
//                                            (the mode menu is a safe-area panel of the canvas)
//   Canvas/Instructions/Deck/{Slides, SkipButton, Slides/Slide4/DoneButton}, Canvas/Instructions/Arrows
//   HUD/SafeArea/{Timer, MasteryMeter}
//   POSModuleManager
void BuildPointsOfSailScene(engine::Scene& scene);
