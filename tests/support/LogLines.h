#pragma once

// Counting the log lines a test caused: the engine keeps every line since the fixture cleared the log.

#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace testing_support {

// Lines whose text contains `part` (every line for an empty part), at `level` or at any level.
inline int CountLogLines(std::optional<engine::LogLevel> level, std::string_view part = {}) {
    int count = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (level && line.level != *level) continue;
        if (line.text.find(part) != std::string_view::npos) ++count;
    }
    return count;
}

// Lines whose text begins with `start`, at `level` or at any level.
inline int CountLogLinesStartingWith(std::optional<engine::LogLevel> level, std::string_view start) {
    int count = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (level && line.level != *level) continue;
        if (std::string_view(line.text).substr(0, start.size()) == start) ++count;
    }
    return count;
}

}  // namespace testing_support
