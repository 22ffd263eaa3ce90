/*
 * Turns the text of the term file into points of sail, a line at a time. ParseChecked tests a line
 * for its comma, its angle and its title in that order; the first failure adds one message and
 * drops the line, and reading goes on with the next. Parse wraps it, logs the messages up to a
 * limit and returns the good points.
 */
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/lessons/pos/POSModuleManager.h"
#include "game/lessons/pos/PointOfSailZones.h"

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A line as the log shows it: a damaged file's megabyte-long line is cut, not echoed whole.
// (Built by appending: GCC 12's optimiser warns falsely about "'" + std::string&&.)
std::string Quoted(std::string_view s) {
    std::string quoted = "'";
    quoted += engine::TextExcerpt(s, 80);
    quoted += '\'';
    return quoted;
}

// Past this many bad lines the file is junk; the log names the first ones and counts the rest.
constexpr std::size_t kMaxListedErrors = 20;

}  // namespace

POSModuleManager::TextParser::Result POSModuleManager::TextParser::ParseChecked(std::string_view csvString) {
    Result result;
    int lineNumber = 0;
    size_t start = 0;
    // The test is <= so that text ending in a newline gives one last empty line, which lastLine
    // excuses. For "Run,180\n" (8 characters) the first line ends at 7, start becomes 8 for the
    // empty one, and 9 then ends the loop.
    while (start <= csvString.size()) {
        const size_t end = std::min(csvString.find('\n', start), csvString.size());
        const std::string_view raw = csvString.substr(start, end - start);
        const bool lastLine = end == csvString.size();
        start = end + 1;
        ++lineNumber;
        // Windows line ends read as plain ones.
        std::string_view line = raw;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            // The newline that ends the file is not a line of its own.
            if (!lastLine)
                result.errors.push_back("term file line " + std::to_string(lineNumber) + " is empty");
            continue;
        }
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            result.errors.push_back("term file line " + std::to_string(lineNumber) +
                                    " has no comma: " + Quoted(line));
            continue;
        }
        const std::string_view title = line.substr(0, comma);
        const std::string_view angleText = Trimmed(line.substr(comma + 1));
        float angle = 0;
        const auto [rest, problem] =
            std::from_chars(angleText.data(), angleText.data() + angleText.size(), angle);
        // from_chars stops at the first character it cannot use, so "45x" reads as 45 and only the
        // check on rest rejects it. It also accepts "inf" and "nan", hence isfinite.
        if (angleText.empty() || problem != std::errc() || rest != angleText.data() + angleText.size() ||
            !std::isfinite(angle)) {
            result.errors.push_back("term file line " + std::to_string(lineNumber) +
                                    " has no decimal angle after its comma: " + Quoted(line));
            continue;
        }
        // The title is not trimmed, so "Run ,180" fails here. Bars become spaces only for the
        // lookup; the stored title keeps the file's spelling.
        if (PointOfSailDisplayIndex(TitleAsDisplayName(title)) < 0) {
            result.errors.push_back("term file line " + std::to_string(lineNumber) +
                                    " names no point of sail: " + Quoted(title));
            continue;
        }
        result.points.push_back({std::string(title), angle});
    }
    return result;
}

std::vector<POSModuleManager::PointOfSail> POSModuleManager::TextParser::Parse(std::string_view csvString) {
    Result result = ParseChecked(csvString);
    // With 25 errors, 20 are logged one by one and a final message counts the other 5.
    for (std::size_t i = 0; i < result.errors.size() && i < kMaxListedErrors; ++i)
        engine::Log::Error(result.errors[i]);
    if (result.errors.size() > kMaxListedErrors) {
        engine::Log::Error("the term file has " + std::to_string(result.errors.size() - kMaxListedErrors) +
                           " more bad lines");
    }
    // The points are a member of result, so without the move they would be copied.
    return std::move(result.points);
}

std::string POSModuleManager::TitleAsDisplayName(std::string_view title) {
    std::string name(title);
    for (char& c : name) {
        if (c == '|') c = ' ';
    }
    return name;
}
