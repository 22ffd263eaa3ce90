#include "game/ui/hud/StopWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

std::string StopWatch::FormatTime(float seconds) {
    // A clock never reads below zero, and a value that is not a number reads as zero. A time past
    // 99999'59" (from a damaged file) stops there instead of overflowing the count of minutes.
    constexpr double longest = 99999.0 * 60 + 59;
    const double s =
        std::isfinite(seconds) && seconds > 0 ? std::min(static_cast<double>(seconds), longest) : 0.0;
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
