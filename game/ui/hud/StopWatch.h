#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A running clock on the HUD, shown as minutes and seconds (01'05").
class StopWatch : public engine::Behaviour {
public:
    engine::Ref<engine::Text> timeLabel;
    bool running = false;

    float time() const { return _time; }
    // Every change of the time rewrites the label.
    void SetTime(float seconds);

    // Back to 0 and running. The engine also calls it when the watch first runs, so a watch in a scene
    // counts from the moment it appears.
    void Start() override;
    void Pause() { running = false; }
    void Unpause() { running = true; }

    // "{minutes}'{seconds}\"" with each part at least two digits: 65.4 s reads 01'05".
    static std::string FormatTime(float seconds);

    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    float _time = 0;
};
