#pragma once

#include <string>
#include <vector>

#include "app/Script.h"

namespace bowline {

// A program's own hands on the game in place of a learner's (a test's autopilot, a recording tool): asked
// once a frame, before the frame's step and after the script's lines due then, for the commands to carry
// out now. Their times are ignored: they are carried out at once, as a script line due now would be.
class ScriptPilot {
public:
    virtual ~ScriptPilot() = default;
    virtual std::vector<ScriptCommand> Steer(float now) = 0;
};

// Writes what a pilot did down as a scenario script. A headless run steps a fixed 1/60 s and its input
// arrives at frame starts, so the script played back carries out every command in the frame the pilot
// gave it and the run repeats itself step for step.
class ScriptRecorder {
public:
    // Keeps `command` as a line at `time` and returns it as the script will read it back: the values the
    // recorded run carries out are the written ones, so the run and its replay agree to the last bit.
    ScriptCommand Take(ScriptCommand command, float time);
    const std::vector<std::string>& lines() const { return _lines; }
    // The script: `header` first, each of its lines a comment, then the commands in time order.
    std::string Text(const std::string& header) const;
    // The whole script or nothing; false with `error` saying why.
    bool Write(const std::string& path, const std::string& header, std::string& error) const;

private:
    std::vector<std::string> _lines;
};

}  // namespace bowline
