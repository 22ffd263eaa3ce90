#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace save_test {

// Whether a log line at `level` contains `part`.
inline bool Logged(engine::LogLevel level, std::string_view part) {
    for (const auto& line : engine::Log::Lines()) {
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    }
    return false;
}

inline int CountAt(engine::LogLevel level) {
    int count = 0;
    for (const auto& line : engine::Log::Lines()) count += line.level == level;
    return count;
}

// Starts a test with an empty, quiet log.
inline void QuietLog() {
    engine::Log::Clear();
    engine::Log::SetEcho(false);
}

}  // namespace save_test
