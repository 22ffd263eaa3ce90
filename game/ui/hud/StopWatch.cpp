#include "game/ui/hud/StopWatch.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

std::string StopWatch::FormatTime(float seconds) {
    // A clock never reads below zero, and a value that is not a number reads as zero.
    const double s = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    const long long minutes = static_cast<long long>(std::floor(s / 60.0));
    const long long rest = static_cast<long long>(std::floor(std::fmod(s, 60.0)));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld'%02lld\"", minutes, rest);
    return buffer;
}

void StopWatch::SetTime(float seconds) {
    _time = seconds;
    if (engine::Text* label = timeLabel.get()) label->text = FormatTime(seconds);
}

void StopWatch::Start() {
    SetTime(0);
    running = true;
}

void StopWatch::Update() {
    if (running) SetTime(_time + engine::Time::deltaTime());
}

void StopWatch::Inspect(engine::Inspector& out) const {
    out.Field("time", _time);
    out.Field("running", running);
    if (const engine::Text* label = timeLabel.get()) out.Field("timeLabel", label->text);
}
