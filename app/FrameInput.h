#pragma once

#include <deque>
#include <string>

#include "app/Script.h"

namespace bowline {

// Feeds a scenario script into the engine as a learner's input would arrive, at the script's times.
// Pointer and touch positions in scripts are pixels from the top-left corner, as in a screenshot.
class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script);
    // Applies every command due by `now` (unscaled seconds). Returns false, with `error` naming the line,
    // when a command cannot be carried out (an unknown axis or key, no object at a click's path).
    bool ApplyDue(float now, int screenHeight, std::string& error);
    // Carries out one command now, wherever it came from (a pilot's, for one); false with `error` as above
    // but without a line number.
    bool Apply(const ScriptCommand& command, int screenHeight, std::string& error);
    bool quitRequested() const { return _quit; }
    float lastCommandTime() const { return _script.commands.empty() ? 0.0f : _script.commands.back().time; }
    bool finished() const { return _next >= _script.commands.size() && _pendingReleases.empty(); }

    // Dumps and screenshots the script asked for in this frame, for the runner to write after the step.
    std::deque<std::string> dumps;
    std::deque<std::string> screenshots;

private:
    Script _script;
    size_t _next = 0;
    bool _quit = false;
    struct Release {
        float x, y;
    };
    std::deque<Release>
        _pendingReleases;  // clicks on scene objects: the press lands now, the release next frame
};

}  // namespace bowline
