#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A question's countdown on the HUD: the seconds left as a whole number and, when there is one, a ring that
// empties as time runs out. It runs on the game clock, so a paused game stops it too.
//
// The fields are public on purpose: lessons restart a question by writing the same values DoCountdown
// writes, and end one early by setting `timesUp` and zeroing `timeLeft`.
class Timer : public engine::Behaviour {
public:
    float timeLeft = 0;                           // seconds remaining, recomputed every frame while running
    bool pause = false;                           // frozen
    bool timesUp = false;                         // run out, or ended early by the lesson
    float normTime = 0;                           // elapsed fraction: 0 at the start, 1 at the end
    engine::Ref<engine::Image> timerRadialImage;  // optional; filled to the remaining fraction
    engine::Ref<engine::Text> timerText;          // whole seconds
    float totalTime = 0;                          // game-clock time at which the countdown ends
    float amtOfSeconds = 0;                       // the countdown's length in seconds

    // Starts a countdown of `amtOfTime` seconds from now.
    void DoCountdown(float amtOfTime);
    void Pause() { pause = true; }
    void Unpause() { pause = false; }

    // What the read-out shows while running: the seconds left rounded up the way the learner counts them
    // (24.5 left reads 25, the last second reads 1). Frozen, it shows the seconds left cut to a whole
    // number, so an expired timer reads 0.
    static std::string RunningText(float secondsLeft);
    static std::string FrozenText(float secondsLeft);

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;
};
