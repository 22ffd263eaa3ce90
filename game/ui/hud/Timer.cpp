#include "game/ui/hud/Timer.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Whole seconds toward zero; a read-out never shows "-0" or garbage for a value that is not a number.
std::string WholeSeconds(float seconds) {
    if (!std::isfinite(seconds)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(static_cast<double>(seconds))));
}

}  // namespace

std::string Timer::RunningText(float secondsLeft) {
    return WholeSeconds(secondsLeft + 1.0f);
}

std::string Timer::FrozenText(float secondsLeft) {
    return WholeSeconds(secondsLeft);
}

void Timer::DoCountdown(float amtOfTime) {
    totalTime = engine::Time::time() + amtOfTime;
    amtOfSeconds = amtOfTime;
    pause = false;
    timesUp = false;
}

void Timer::Update() {
    engine::Text* text = timerText.get();
    if (pause || timesUp) {
        if (text) text->text = FrozenText(timeLeft);
        return;
    }
    timeLeft = totalTime - engine::Time::time();
    // A countdown of no length is over before it starts: shown as fully elapsed rather than dividing by 0.
    const float remaining = amtOfSeconds > 0 ? timeLeft / amtOfSeconds : 0.0f;
    normTime = std::fabs(remaining - 1.0f);
    if (text) text->text = RunningText(timeLeft);
    if (engine::Image* ring = timerRadialImage.get()) ring->SetFillAmount(remaining);
    if (timeLeft < 0) timesUp = true;
}

void Timer::Inspect(engine::Inspector& out) const {
    out.Field("timeLeft", timeLeft);
    out.Field("pause", pause);
    out.Field("timesUp", timesUp);
    out.Field("normTime", normTime);
    out.Field("totalTime", totalTime);
    out.Field("amtOfSeconds", amtOfSeconds);
    if (const engine::Text* text = timerText.get()) out.Field("timerText", text->text);
    if (const engine::Image* ring = timerRadialImage.get()) out.Field("timerRadialImage", ring->fillAmount());
}
