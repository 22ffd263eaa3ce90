#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The big "3, 2, 1" before a timed course starts. A new start replaces a running countdown, whose callback
// then never runs.
class Countdown : public engine::Behaviour {
public:
    engine::Ref<engine::Text> countdownText;

    // Shows `duration` (rounded to whole seconds), counts it down one second at a time on game time, then
    // empties the text and calls `onCallbackComplete` once. A duration of 3 shows 3, 2, 1 and calls back
    // three seconds after the start.
    void StartCountdown(float duration, std::function<void()> onCallbackComplete = {});
    bool running() const { return _countdown.running(); }

    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine CountdownSequence(float duration, std::function<void()> onCallbackComplete);
    void Show(float duration);

    engine::CoroutineHandle _countdown;
};
