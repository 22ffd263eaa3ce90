#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
    double realtime;  // seconds since the log was first used
};

// The game's developer log. Every line is kept (the scenario runner dumps them and tests read them) and,
// unless silenced, echoed to stderr.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static const std::vector<LogLine>& Lines();
    static void Clear();
    // True when some line at the given level (or any level) equals the text exactly.
    static bool Contains(std::string_view text);
    static bool Contains(LogLevel level, std::string_view text);
    static int Count(std::string_view text);

    static void SetEcho(bool echo);
    static void SetMinimumEchoLevel(LogLevel level);
};

}  // namespace engine
