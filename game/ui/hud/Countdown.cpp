#include "game/ui/hud/Countdown.h"

#include <cmath>
#include <string>

#include "engine/core/Inspector.h"
#include "engine/ui/Text.h"

void Countdown::StartCountdown(float duration, std::function<void()> onCallbackComplete) {
    if (_countdown.running()) StopCoroutine(_countdown);
    _countdown = StartCoroutine(CountdownSequence(duration, std::move(onCallbackComplete)));
}

void Countdown::Show(float duration) {
    engine::Text* text = countdownText.get();
    if (!text) return;
    // Whole seconds, halves away from zero: 2.5 shows 3.
    text->text = std::isfinite(duration) ? std::to_string(std::llround(duration)) : std::string();
}

engine::Coroutine Countdown::CountdownSequence(float duration, std::function<void()> onCallbackComplete) {
    while (duration > 0) {
        Show(duration);
        co_await engine::WaitForSeconds{1.0f};
        duration -= 1.0f;
    }
    if (engine::Text* text = countdownText.get()) text->text.clear();
    // Finished: let go of the handle first, so a callback that starts the next countdown does not stop
    // this one on its way out.
    _countdown.reset();
    if (onCallbackComplete) onCallbackComplete();
}

void Countdown::Inspect(engine::Inspector& out) const {
    out.Field("running", running());
    if (const engine::Text* text = countdownText.get()) out.Field("countdownText", text->text);
}
