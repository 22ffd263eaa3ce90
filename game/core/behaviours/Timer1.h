#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// A countdown shown in whole seconds on its text, with an optional ring that empties as time runs out.
// It counts on game time, so it stands still while the game is paused.
class Timer1 : public engine::Behaviour {
public:
    // The most recently created timer.
    static Timer1* s_instance() { return _s_instance.get(); }

    float timeLeft = 0;
    float normTime = 0;
    float totalTime = 0;  // the game time at which the countdown ends
    float amtOfSeconds = 0;
    bool pause = false;
    bool timesUp = false;
    engine::Ref<engine::Image> timerRadialImage;

    // Counts down `amtOfTime` seconds from now, running and not timed out.
    void Reset(float amtOfTime);
    void Pause();
    // Goes on from the time that was left when it paused.
    void Unpause();

    void Awake() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void ShowSeconds(int seconds);

    static inline engine::Ref<Timer1> _s_instance;
};
