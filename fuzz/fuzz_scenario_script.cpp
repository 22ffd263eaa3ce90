// Feeds arbitrary bytes to the scenario script reader (--script FILE). A script it accepts has its commands
// in time order, every time inside the longest run, every number finite, and each command written back out
// (as the recorder writes them) reads back as the same command; a script it refuses says which line is
// wrong.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bowline::ScriptParse parsed = bowline::ParseScript(text);
    if (!parsed.script) {
        if (parsed.error.rfind("script line ", 0) != 0) std::abort();
        return 0;
    }
    float last = 0;
    for (const bowline::ScriptCommand& command : parsed.script->commands) {
        if (!std::isfinite(command.time) || command.time < 0 || command.time > bowline::kMaxRunSeconds)
            std::abort();
        if (command.time < last) std::abort();
        last = command.time;
        if (!std::isfinite(command.value) || !std::isfinite(command.x) || !std::isfinite(command.y))
            std::abort();
        if (command.id < 0 || command.line < 1) std::abort();
        const bowline::ScriptParse again = bowline::ParseScript(bowline::FormatCommand(command));
        if (!again.script || again.script->commands.size() != 1) std::abort();
        const bowline::ScriptCommand& c = again.script->commands.front();
        if (c.kind != command.kind || c.time != command.time || c.name != command.name ||
            c.value != command.value || c.down != command.down || c.phase != command.phase ||
            c.id != command.id || c.x != command.x || c.y != command.y)
            std::abort();
    }
    return 0;
}
