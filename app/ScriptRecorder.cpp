#include "app/ScriptRecorder.h"

#include <sstream>

#include "engine/platform/AtomicFile.h"

namespace bowline {

ScriptCommand ScriptRecorder::Take(ScriptCommand command, float time) {
    command.time = time;
    std::string line = FormatCommand(command);
    ScriptParse parsed = ParseScript(line);
    // Every command a pilot can give has a written form; one that does not read back is kept as given
    // rather than lost, and the replay's parse names its line.
    if (!parsed.script || parsed.script->commands.size() != 1) {
        _lines.push_back(std::move(line));
        return command;
    }
    _lines.push_back(std::move(line));
    return parsed.script->commands.front();
}

std::string ScriptRecorder::Text(const std::string& header) const {
    std::ostringstream text;
    std::istringstream headerLines(header);
    for (std::string line; std::getline(headerLines, line);)
        text << (line.empty() ? "#" : "# " + line) << "\n";
    for (const std::string& line : _lines) text << line << "\n";
    return text.str();
}

bool ScriptRecorder::Write(const std::string& path, const std::string& header, std::string& error) const {
    const std::string text = Text(header);
    if (text.size() > kMaxScriptBytes) {
        error = "the recorded script is " + std::to_string(text.size()) +
                " bytes, more than a script may hold (" + std::to_string(kMaxScriptBytes) + ")";
        return false;
    }
    return engine::AtomicFile::TryWrite(path, text, error);
}

}  // namespace bowline
