/*
 * Keeps log lines in memory and echoes some of them to stderr. Every function that touches the log
 * works on one LogState, built the first time State() is called, and that moment is the zero of
 * the line times. Write stores a line before it looks at the echo settings, so the searches find
 * silenced lines too.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - state.start).count();
    state.lines.push_back({level, std::string(text), t});
    if (state.echo && level >= state.minimumEcho) {
        // The text may lack a closing null, so its length is passed; level names are literals and
        // can use plain %s.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()),
                     text.data());
    }
}

const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}
void Log::Clear() {
    // The echo settings and the start time survive, so times carry on from the same zero.
    State().lines.clear();
}

bool Log::Contains(std::string_view text) {
    return Count(text) > 0;
}

bool Log::Contains(LogLevel level, std::string_view text) {
    const auto& lines = State().lines;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

int Log::Count(std::string_view text) {
    const auto& lines = State().lines;
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}
void Log::SetMinimumEchoLevel(LogLevel level) {
    State().minimumEcho = level;
}

}  // namespace engine
