#pragma once

// The powerboat pilot (support/PowerboatPilot.h) steering the scenario runner through a script's own
// input, and writing down what it did: the throttles go through the controller axes "Left Throttle" and
// "Right Throttle", the wheel through "Wheel", the cards' buttons are clicked. The recorded script, played
// back by `bowline --headless --script`, repeats the run step for step (a headless run steps a fixed 1/60 s).
//
// A stick pushed by a moves its lever a units a second, so the pilot decides every few frames and pushes
// each stick just far enough for the lever to reach its goal by the next decision: a few lines a second
// rather than a line a frame. A goal inside a lever's neutral notch is neutral itself, since a let-go lever
// clicks into the notch.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ScriptRecorder.h"
#include "engine/ui/Slider.h"
#include "support/PowerboatPilot.h"

namespace testing_support {

class PowerboatScriptPilot : public bowline::ScriptPilot {
public:
    // Decides every `decisionFrames` frames; quits `secondsAfterWin` after the lesson reaches its win state.
    explicit PowerboatScriptPilot(int decisionFrames = 6, float secondsAfterWin = 2)
        : _decisionFrames(std::max(1, decisionFrames)), _secondsAfterWin(secondsAfterWin) {}

    std::vector<bowline::ScriptCommand> Steer(float now) override {
        std::vector<bowline::ScriptCommand> commands;
        if (_quit || !pilot.Find()) return commands;
        const PowerboatPilot::Hands hands = pilot.Decide();
        if (!hands.click.empty()) {
            bowline::ScriptCommand click;
            click.kind = bowline::ScriptCommand::Kind::Click;
            click.name = hands.click;
            commands.push_back(recorder.Take(click, now));
        }
        if (_frame++ % _decisionFrames == 0) {
            const float span = static_cast<float>(_decisionFrames) / 60.0f;
            Push(_sticks[0], pilot.left, hands.left, hands.handsOff, span, now, commands);
            Push(_sticks[1], pilot.right, hands.right, hands.handsOff, span, now, commands);
            Push(_sticks[2], pilot.wheel, hands.wheel, hands.handsOff, span, now, commands);
        }
        if (pilot.Current() == "Win") {
            if (_winAt < 0) _winAt = now;
            if (now - _winAt >= _secondsAfterWin) {
                bowline::ScriptCommand quit;
                quit.kind = bowline::ScriptCommand::Kind::Quit;
                commands.push_back(recorder.Take(quit, now));
                _quit = true;
            }
        }
        return commands;
    }

    bool reachedWin() const { return _winAt >= 0; }

    PowerboatPilot pilot;
    bowline::ScriptRecorder recorder;

private:
    struct Stick {
        const char* axis;
        float notch;  // the lever's neutral snap zone, ± this
        float pushed = 0;
    };

    void Push(Stick& stick, const engine::Slider* lever, float goal, bool handsOff, float span, float now,
              std::vector<bowline::ScriptCommand>& commands) {
        float push = 0;
        if (!handsOff) {
            if (std::fabs(goal) < stick.notch) goal = 0;
            const float gap = goal - lever->value();
            // Hundredths of a full push are as fine as a thumb on a stick gets.
            push = std::round(std::clamp(gap / span, -1.0f, 1.0f) * 100.0f) / 100.0f;
        }
        if (push == stick.pushed) return;
        stick.pushed = push;
        bowline::ScriptCommand axis;
        axis.kind = bowline::ScriptCommand::Kind::Axis;
        axis.name = stick.axis;
        axis.value = push;
        commands.push_back(recorder.Take(axis, now));
    }

    int _decisionFrames;
    float _secondsAfterWin;
    int _frame = 0;
    float _winAt = -1;
    bool _quit = false;
    Stick _sticks[3] = {{"Left Throttle", 0.08f}, {"Right Throttle", 0.08f}, {"Wheel", 0.1f}};
};

}  // namespace testing_support
