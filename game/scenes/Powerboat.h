#pragma once

#include "engine/core/Scene.h"

// The powerboat lesson "Powerboat": a training area in the harbour's look with the twin-engine boat, a
// slalom of buoys with its finish, the docking pontoon and the mooring buoy; the sailing HUD with the
// powerboat's throttles and wheel in place of the sail controls; and the lesson's exercises in the order of
// assets/levels/powerboat.json, each after an instruction card, ending at the summary.
//
// Paths for scripts and tests:
//   Lesson                                     the StateMachine and PowerboatModuleManager
//   Lesson/<Exercise>, Lesson/<Exercise>Instructions, Lesson/Intro, Lesson/Menu, Lesson/Win
//        exercises: Throttles, StandingTurn, Astern, Curve, SlowSpeed, Docking, Mooring
//   Canvas/Cards/<Exercise>Card/GoButton       each exercise's instruction card
//   Canvas/Cards/IntroCard/{StartButton, ExercisesButton}, Canvas/Cards/MenuCard/<Exercise>Button
//   HUD/SafeArea/PowerboatControls/{LeftThrottle, RightThrottle, Wheel, StopButton, EvenButton}
//   HUD/SafeArea/{Timer, MasteryMeter, ScoreDisplay, Messages}
//   TrainingArea/Powerboat                     the boat (its InitialStateSaver is on TrainingArea)
//   TrainingArea/AsternBuoy, TrainingArea/Slalom, TrainingArea/Pontoon, TrainingArea/MooringBuoy
void BuildPowerboatScene(engine::Scene& scene);
