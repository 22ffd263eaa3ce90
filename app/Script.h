#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace bowline {

// One line of a scenario script: `<seconds> <command> <arguments>`, the time in unscaled seconds since start.
struct ScriptCommand {
    enum class Kind { Axis, Key, Click, Pointer, Touch, Dump, Screenshot, Quit };
    enum class Phase { Down, Move, Up };
    float time = 0;
    Kind kind = Kind::Quit;
    std::string name;   // axis, key, path or file
    float value = 0;    // axis value
    bool down = false;  // key
    Phase phase = Phase::Down;
    int id = 0;  // touch finger
    float x = 0, y = 0;
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;  // in time order (lines with equal times keep their order)
};

struct ScriptParse {
    std::optional<Script> script;
    std::string error;  // "script line 3: ..." naming the bad line
};

// Scripts are hand-written lists of commands; a megabyte is thousands of times more than any of them.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

ScriptParse ParseScript(const std::string& text);
ScriptParse LoadScript(const std::string& path);

// One command as a script line (without its line number), the inverse of parsing: numbers are written in
// the shortest form that reads back as the same float, so a written run replays with the same values.
std::string FormatCommand(const ScriptCommand& command);

}  // namespace bowline
