/*
 * Counts down to an end time on the game clock and shows the time left as whole seconds and as a
 * radial fill. Reset sets the end time, and Update works out timeLeft from it until that falls
 * below zero and timesUp is set.
 */
#include "game/core/behaviours/Timer1.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Timer1::Awake() {
    _s_instance = this;
}

void Timer1::Reset(float amtOfTime) {
    amtOfSeconds = amtOfTime;
    totalTime = engine::Time::time() + amtOfTime;
    timeLeft = amtOfTime;
    pause = false;
    timesUp = false;
}

void Timer1::Pause() {
    pause = true;
}

void Timer1::Unpause() {
    // The clock runs on during a pause, so the end time is moved: resuming at time 50 with 4 s
    // left sets it to 54. Without a pause it stays as it was.
    if (pause) totalTime = engine::Time::time() + timeLeft;
    pause = false;
}

void Timer1::ShowSeconds(int seconds) {
    if (auto* text = gameObject().GetComponent<engine::Text>()) text->text = std::to_string(seconds);
}

void Timer1::Update() {
    if (pause || timesUp) {
        ShowSeconds(static_cast<int>(timeLeft));
        return;
    }
    timeLeft = totalTime - engine::Time::time();
    // The share of time left: 3 s of 12 gives 0.25.
    normTime = amtOfSeconds > 0 ? timeLeft / amtOfSeconds : 0;
    // "3" shows until three seconds have fully gone, so the last second reads "1", not "0".
    ShowSeconds(static_cast<int>(timeLeft + 1));
    if (timerRadialImage) timerRadialImage->SetFillAmount(normTime);
    if (timeLeft < 0) timesUp = true;
}

void Timer1::Inspect(engine::Inspector& inspector) const {
    inspector.Field("timeLeft", timeLeft);
    inspector.Field("pause", pause);
    inspector.Field("timesUp", timesUp);
}
