#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
}
class Countdown;
class MasteryMeter;
class Timer;

// The standard look of the lesson HUD's own widgets, for a HUD builder to place (positions are from the
// parent's centre, in canvas units):
//   MasteryMeter/{Label, Track/Fill}          a golden bar under the word "Mastery"
//   Timer/{Ring, Face, TimerText}             the seconds left inside a ring that empties
//   Countdown                                 the big "3, 2, 1" before a start
namespace LessonHudWidgets {

MasteryMeter& BuildMasteryMeter(engine::Transform& parent, engine::Vector2 position);
Timer& BuildTimer(engine::Transform& parent, engine::Vector2 position);
Countdown& BuildCountdown(engine::Transform& parent, engine::Vector2 position = {0, 0});

}  // namespace LessonHudWidgets
