#pragma once

namespace engine {

// The clocks of the running engine. Game time is scaled by the time scale (0 stops game time, physics and
// game-time sequences); unscaled time keeps running. Inside a physics step, deltaTime is the fixed step.
// "Real" time is the sum of unscaled frame times, so a headless run at a fixed frame is repeatable.
class Time {
public:
    static float deltaTime();
    static float time();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static long long frameCount();
    static float smoothDeltaTime();
    static bool inFixedTimeStep();
};

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double levelLoadTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 1.0f / 60.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    long long frameCount = 0;
    long long fixedStepCount = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
};

}  // namespace engine
