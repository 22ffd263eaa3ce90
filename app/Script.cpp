/*
 * Turns scenario script text into time-ordered commands and writes single commands back as text.
 * LoadScript reads a bounded file and passes its text to ParseScript, which cuts comments, splits
 * each line into words and has ParseLine fill a ScriptCommand. Errors travel back as strings, an
 * empty one meaning success, and the first bad line ends the parse without a script. FormatCommand
 * goes the other way, so its words and number forms must stay readable by ParseLine.
 */
#include "app/Script.h"

#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bowline {

namespace {

// Accepts a word only if the whole of it is a finite number: "1.5x" stops after 3 of 4 characters
// and fails, and stof throws on text that is no number or overflows. `out` may already be
// overwritten when this returns false.
bool ToFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        // stof also reads "nan" and "inf". A NaN would slip past the caller's `< 0` test and break
        // the ordering the sort by time relies on.
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

std::optional<ScriptCommand::Phase> ToPhase(const std::string& text) {
    if (text == "down") return ScriptCommand::Phase::Down;
    if (text == "move") return ScriptCommand::Phase::Move;
    if (text == "up") return ScriptCommand::Phase::Up;
    return std::nullopt;
}

// Parses one non-empty line; returns an error text or empty.
std::string ParseLine(const std::vector<std::string>& words, ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    if (words.size() < 2) return "expected '<seconds> <command> <arguments>'";
    if (!ToFloat(words[0], c.time) || c.time < 0) return "'" + words[0] + "' is not a time in seconds";
    if (c.time > kMaxRunSeconds)
        return "the time " + words[0] + " lies past the longest run (" +
               std::to_string(static_cast<int>(kMaxRunSeconds)) + " seconds)";
    const std::string& command = words[1];
    // `count` leaves out the time and the command word, hence the + 2: 'key' wants 2 arguments, so
    // the line must have exactly 4 words.
    auto want = [&](size_t count, const char* form) -> std::string {
        return words.size() == count + 2 ? "" : std::string("'") + command + "' takes " + form;
    };
    if (command == "axis") {
        // Axis names may hold spaces ("Camera Rotation"): the value is the last word, the name all before it.
        c.kind = K::Axis;
        if (words.size() < 4) return "'axis' takes NAME VALUE";
        c.name = words[2];
        // For "1 axis Camera Rotation 0.5" the loop adds "Rotation" and stops before the last
        // word. Words are joined by one space, so a wider gap inside a name shrinks to one.
        for (size_t i = 3; i + 1 < words.size(); ++i) c.name += " " + words[i];
        if (!ToFloat(words.back(), c.value)) return "axis value '" + words.back() + "' is not a number";
    } else if (command == "key") {
        c.kind = K::Key;
        if (auto e = want(2, "NAME down|up"); !e.empty()) return e;
        c.name = words[2];
        if (words[3] != "down" && words[3] != "up") return "key state '" + words[3] + "' is not down or up";
        c.down = words[3] == "down";
    } else if (command == "click" || command == "dump" || command == "screenshot") {
        c.kind = command == "click" ? K::Click : command == "dump" ? K::Dump : K::Screenshot;
        // Paths and file names may hold spaces ("Canvas/Dropdown List/Item 1: Deutsch"): all the rest of the
        // line.
        if (words.size() < 3) return "'" + command + "' takes " + (command == "click" ? "PATH" : "FILE");
        c.name = words[2];
        // Unlike 'axis', no value follows, so the loop runs to the last word. Here too, a run of
        // blanks becomes a single space.
        for (size_t i = 3; i < words.size(); ++i) c.name += " " + words[i];
    } else if (command == "pointer") {
        c.kind = K::Pointer;
        if (auto e = want(3, "down|move|up X Y"); !e.empty()) return e;
        auto phase = ToPhase(words[2]);
        if (!phase) return "pointer phase '" + words[2] + "' is not down, move or up";
        c.phase = *phase;
        if (!ToFloat(words[3], c.x) || !ToFloat(words[4], c.y)) return "pointer position is not two numbers";
    } else if (command == "touch") {
        c.kind = K::Touch;
        if (auto e = want(4, "ID down|move|up X Y"); !e.empty()) return e;
        // The id is read as a float and then checked to be whole: "2" and "2.0" both give finger
        // 2, while "1.5" and "-1" are refused.
        float id = 0;
        // Past int's range a finger id has no int to become; converting it anyway is undefined.
        if (!ToFloat(words[2], id) || id < 0 || id != std::floor(id) || id >= 2147483648.0f)
            return "touch id '" + words[2] + "' is not a whole number";
        c.id = static_cast<int>(id);
        auto phase = ToPhase(words[3]);
        if (!phase) return "touch phase '" + words[3] + "' is not down, move or up";
        c.phase = *phase;
        if (!ToFloat(words[4], c.x) || !ToFloat(words[5], c.y)) return "touch position is not two numbers";
    } else if (command == "quit") {
        c.kind = K::Quit;
        if (auto e = want(0, "no arguments"); !e.empty()) return e;
    } else {
        return "unknown command '" + command + "'";
    }
    return "";
}

// A comment starts with a '#' at the start of a word, so that a path or file name may hold one.
size_t CommentStart(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // In "1 dump out#1.txt" the '#' follows a letter and stays; in "1 quit # end" it follows a
        // space and starts the comment. The cast is needed because isspace is undefined for
        // negative char values, which bytes outside ASCII can have.
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return i;
    }
    return line.size();
}

// These words must match the ones ToPhase accepts, or a written pointer or touch line would not
// parse again.
const char* PhaseName(ScriptCommand::Phase phase) {
    switch (phase) {
        case ScriptCommand::Phase::Down:
            return "down";
        case ScriptCommand::Phase::Move:
            return "move";
        case ScriptCommand::Phase::Up:
            return "up";
    }
    return "move";
}

// The shortest text that reads back as exactly this float (nine significant digits always do). Not
// std::to_chars: the browser build's library has no floating-point form of it.
std::string ShortestText(float value) {
    // The longest text either format below yields, such as "-1.17549435e-38", fits with room to
    // spare.
    std::array<char, 32> text{};
    // Whole numbers are written whole: "3600", not "3.6e+03".
    if (value == std::floor(value) && std::fabs(value) < 1e7f) {
        std::snprintf(text.data(), text.size(), "%.0f", static_cast<double>(value));
        return text.data();
    }
    // Tries one more digit until the text reads back equal: 0.1f stops at one digit with "0.1",
    // while 1/60 needs eight, "0.016666668".
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text.data(), text.size(), "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text.data(), nullptr) == value) break;
    }
    return text.data();
}

}  // namespace

// Writes the arguments in the order ParseLine reads them. The name goes out as it stands, so it
// reads back the same only if it has no word starting with '#' and no blanks other than single
// spaces between words.
std::string FormatCommand(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    std::string line = ShortestText(c.time) + " ";
    switch (c.kind) {
        case K::Axis:
            return line + "axis " + c.name + " " + ShortestText(c.value);
        case K::Key:
            return line + "key " + c.name + (c.down ? " down" : " up");
        case K::Click:
            return line + "click " + c.name;
        case K::Pointer:
            return line + "pointer " + PhaseName(c.phase) + " " + ShortestText(c.x) + " " + ShortestText(c.y);
        case K::Touch:
            return line + "touch " + std::to_string(c.id) + " " + PhaseName(c.phase) + " " +
                   ShortestText(c.x) + " " + ShortestText(c.y);
        case K::Dump:
            return line + "dump " + c.name;
        case K::Screenshot:
            return line + "screenshot " + c.name;
        case K::Quit:
            return line + "quit";
    }
    return line + "quit";
}

ScriptParse ParseScript(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++number;
        line.erase(CommentStart(line));
        std::istringstream in(line);
        std::vector<std::string> words;
        // Extraction skips all whitespace, including the '\r' that getline leaves on lines ending
        // in CRLF.
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = number;
        if (auto error = ParseLine(words, command); !error.empty()) {
            return {std::nullopt, "script line " + std::to_string(number) + ": " + error};
        }
        script.commands.push_back(command);
    }
    // The sort must be stable: a key's down and up written at the same time would otherwise be
    // free to swap. Each command keeps its source line number after moving.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return {script, {}};
}

ScriptParse LoadScript(const std::string& path) {
    std::error_code error;
    // With the error code this does not throw; a missing path gives false and is reported by the
    // failed open below.
    if (std::filesystem::is_directory(path, error))
        return {std::nullopt, "the script '" + path + "' is a folder, not a file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot read the script '" + path + "'"};
    // Read at most one byte past the limit, so that an endless source (/dev/zero) is refused, not swallowed.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eof and fail, which is the normal case here; only bad
    // means a real read error.
    if (in.bad()) return {std::nullopt, "cannot read the script '" + path + "'"};
    // Cuts the zero padding down to the bytes actually read.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes)
        return {std::nullopt, "the script '" + path + "' is longer than " + std::to_string(kMaxScriptBytes) +
                                  " bytes; no script is that long"};
    return ParseScript(text);
}

}  // namespace bowline
