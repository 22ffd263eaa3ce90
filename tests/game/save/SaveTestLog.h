#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "support/LogLines.h"

namespace save_test {

// Whether a log line at `level` contains `part`.
inline bool Logged(engine::LogLevel level, std::string_view part) {
    return testing_support::CountLogLines(level, part) > 0;
}

inline int CountAt(engine::LogLevel level) {
    return testing_support::CountLogLines(level);
}

// Starts a test with an empty, quiet log.
inline void QuietLog() {
    engine::Log::Clear();
    engine::Log::SetEcho(false);
}

}  // namespace save_test
