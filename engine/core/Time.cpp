/*
 * Reads and adjusts the single TimeState held by the engine; advancing the clocks is not done
 * here. Inside a physics step the delta and the game time switch to their fixed counterparts, so
 * the same game code works in both places.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() {
    return Engine::Get().time();
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the step above zero, so fixed time can't stand still or run backwards.
    T().fixedDeltaTime = std::max(0.0001f, seconds);
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = std::max(0.0f, scale);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().unscaledTime);
}
float Time::timeSinceLevelLoad() {
    // Subtracted as doubles and narrowed afterwards, which keeps short spans precise late in a
    // long session.
    return static_cast<float>(T().time - T().levelLoadTime);
}
long long Time::frameCount() {
    return T().frameCount;
}
float Time::smoothDeltaTime() {
    return T().smoothDeltaTime;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

}  // namespace engine
