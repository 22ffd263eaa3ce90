/*
 * Turns a course's JSON text into a CourseLayout, checking values as it reads them.
 * LoadCourseLayout fetches the text and hands it to ParseCourseLayout, which gives up on the whole
 * text only if it does not parse to a JSON object, and otherwise goes through the known keys with
 * one Reader. The layout starts out with its defaults, and values replace them only after passing
 * their checks. Reader and ParseCourseLayout just collect messages; LoadCourseLayout is what
 * writes them to the log.
 */
#include "game/lessons/navigation/CourseLayout.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace course_layout {
namespace {

using engine::Vector3;
using nlohmann::json;

constexpr double kMaxCoordinate = 5000;
constexpr std::size_t kMaxBytes = 256 * 1024;
constexpr std::size_t kMaxEntries = 200;

const std::set<std::string> kCourses{"Marina", "Figure8", "BVI", "TackingMaster"};

// Checks single values and reports a failure with the path of the value, such as
// gates[2].position[0]. It keeps a reference to the caller's problem list, which has to outlive
// it.
class Reader {
public:
    Reader(std::string_view source, std::vector<std::string>& problems)
        : _source(source), _problems(problems) {}

    void Problem(const std::string& path, const std::string& what) {
        _problems.push_back(_source + ": " + engine::TextExcerpt(path, 120) + ": " +
                            engine::TextExcerpt(what, 300));
    }

    bool Number(const json& value, const std::string& path, double min, double max, double& out) {
        // The type test has to come first, because get<double> throws on a value that is not a
        // number. Both limits are themselves allowed.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < min ||
            value.get<double>() > max) {
            Problem(path,
                    engine::JsonExcerpt(value) + " is not a number from " + Text(min) + " to " + Text(max));
            return false;
        }
        out = value.get<double>();
        return true;
    }

    // A missing key keeps the value there; a bad one keeps it too, with a warning.
    template <class T>
    void Field(const json& object, const char* key, const std::string& path, double min, double max, T& out) {
        auto it = object.find(key);
        if (it == object.end()) return;
        double v = 0;
        if (Number(*it, path + key, min, max, v)) out = static_cast<T>(v);
    }

    bool Position(const json& value, const std::string& path, Vector3& out) {
        if (!value.is_array() || (value.size() != 2 && value.size() != 3)) {
            Problem(path,
                    engine::JsonExcerpt(value) + " is not a position: write [x, z] or [x, y, z] in metres");
            return false;
        }
        double c[3] = {0, 0, 0};
        for (size_t i = 0; i < value.size(); ++i) {
            // In the two-number form the second number is z, so it goes to axis 2 and y stays 0:
            // [10, 40] becomes (10, 0, 40).
            const size_t axis = value.size() == 2 && i == 1 ? 2 : i;
            if (!Number(value[i], path + "[" + std::to_string(i) + "]", -kMaxCoordinate, kMaxCoordinate,
                        c[axis]))
                return false;
        }
        // Written only once all the numbers have passed, so a failed read leaves the caller's
        // value alone.
        out = Vector3(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
        return true;
    }

    // A missing list gives null silently, a refused one gives null with a message. The pointer
    // leads into root, so it lasts only as long as the parsed JSON does.
    const json* List(const json& root, const char* key) {
        auto it = root.find(key);
        if (it == root.end()) return nullptr;
        if (!it->is_array()) {
            Problem(key, "is not a list");
            return nullptr;
        }
        if (it->size() > kMaxEntries) {
            Problem(key, "has more than " + std::to_string(kMaxEntries) + " entries; the list is left out");
            return nullptr;
        }
        return &*it;
    }

private:
    static std::string Text(double v) {
        // to_string gives six decimals, so trailing zeros and then a bare point are cut: 0.050000
        // becomes 0.05, and 5000.000000 becomes 5000.
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    std::string _source;
    std::vector<std::string>& _problems;
};

std::optional<CourseLayout::Gate> ReadGate(Reader& r, const json& value, const std::string& path,
                                           size_t index) {
    if (!value.is_object()) {
        r.Problem(path, "is not a gate object; the gate is left out");
        return std::nullopt;
    }
    CourseLayout::Gate gate;
    // The number is the entry's place in the file, not among the kept gates: if the second of
    // three is left out, the others are Gate1 and Gate3.
    gate.name = "Gate" + std::to_string(index + 1);
    auto position = value.find("position");
    if (position == value.end() || !r.Position(*position, path + ".position", gate.position)) {
        r.Problem(path, "has no usable position; the gate is left out");
        return std::nullopt;
    }
    gate.position.y = 0;
    r.Field(value, "heading", path + ".", -3600, 3600, gate.heading);
    // Brings the heading into the range from 0 up to 360. The inner fmod keeps the sign, hence the
    // added turn: -450 gives -90, then 270.
    gate.heading = std::fmod(std::fmod(gate.heading, 360.0f) + 360.0f, 360.0f);
    r.Field(value, "width", path + ".", 6, 200, gate.width);
    r.Field(value, "startDelay", path + ".", 0, 60, gate.startDelay);
    if (auto it = value.find("intervals"); it != value.end()) {
        std::vector<float> intervals;
        bool good = it->is_array() && !it->empty() && it->size() <= 32;
        // Stops at the first bad interval. The list is built aside and copied only when whole, so
        // one bad entry keeps the default of 0.5 on and 1.5 off.
        for (size_t i = 0; good && i < it->size(); ++i) {
            double v = 0;
            good = r.Number((*it)[i], path + ".intervals[" + std::to_string(i) + "]", 0.05, 60, v);
            intervals.push_back(static_cast<float>(v));
        }
        if (good) {
            gate.intervals = intervals;
        } else {
            r.Problem(path + ".intervals", "is not a list of 1 to 32 seconds; the lantern keeps its pattern");
        }
    }
    return gate;
}

}  // namespace
}  // namespace course_layout

CourseLayoutResult ParseCourseLayout(std::string_view jsonText, std::string_view source) {
    using course_layout::Reader;
    CourseLayoutResult result;
    CourseLayout& l = result.layout;
    std::string error;
    std::optional<nlohmann::json> parsed =
        engine::ParseJson(jsonText, {course_layout::kMaxBytes, 8, true}, error);
    // Text that fails to parse is explained by error; text that parses to something else, such as
    // a list, gets its own wording.
    if (!parsed || !parsed->is_object()) {
        result.problems.push_back(
            std::string(source) + ": not a course layout (" +
            (parsed ? std::string("not a JSON object") : engine::TextExcerpt(error, 200)) +
            "); the course has no gates");
        result.unusable = true;
        return result;
    }
    const nlohmann::json& root = *parsed;
    Reader r(source, result.problems);
    // Stays empty when absent or not text; LoadCourseLayout then puts in the ID it was asked for.
    if (auto it = root.find("levelID"); it != root.end() && it->is_string())
        l.levelID = it->get<std::string>();
    if (auto it = root.find("levelName"); it != root.end() && it->is_string())
        l.levelName = it->get<std::string>();
    if (auto it = root.find("course"); it != root.end()) {
        if (it->is_string() && course_layout::kCourses.count(it->get<std::string>())) {
            l.course = it->get<std::string>();
        } else {
            r.Problem("course", engine::JsonExcerpt(*it) + " is not Marina, Figure8, BVI or TackingMaster");
        }
    }
    if (auto it = root.find("night"); it != root.end()) {
        if (it->is_boolean()) {
            l.night = it->get<bool>();
        } else {
            r.Problem("night", "is not true or false");
        }
    }
    if (auto it = root.find("start"); it != root.end() && it->is_object()) {
        if (auto p = it->find("position"); p != it->end()) r.Position(*p, "start.position", l.start);
        l.start.y = 0;
        r.Field(*it, "heading", "start.", -3600, 3600, l.startHeading);
    } else {
        r.Problem("start", "missing; the boat starts at the middle of the harbour");
    }
    r.Field(root, "countdown", "", 0, 10, l.countdown);
    r.Field(root, "winDelay", "", 0, 10, l.winDelay);
    if (const nlohmann::json* gates = r.List(root, "gates")) {
        for (size_t i = 0; i < gates->size(); ++i) {
            if (auto gate = course_layout::ReadGate(r, (*gates)[i], "gates[" + std::to_string(i) + "]", i))
                l.gates.push_back(*gate);
        }
    }
    // Catches a missing list, an empty one and one whose entries were all left out. The rest of
    // the layout is still read.
    if (l.gates.empty()) r.Problem("gates", "there is no usable gate: the course cannot be finished");
    if (const nlohmann::json* stars = r.List(root, "stars")) {
        for (size_t i = 0; i < stars->size(); ++i) {
            engine::Vector3 at{0};
            // A bad star is skipped, so later ones move up a place, and BuildCourseDressing
            // numbers the stars by that place.
            if (r.Position((*stars)[i], "stars[" + std::to_string(i) + "]", at)) l.stars.push_back(at);
        }
    }
    if (const nlohmann::json* boundary = r.List(root, "boundary")) {
        std::vector<engine::Vector3> points;
        bool good = true;
        for (size_t i = 0; good && i < boundary->size(); ++i) {
            engine::Vector3 at{0};
            good = r.Position((*boundary)[i], "boundary[" + std::to_string(i) + "]", at);
            points.push_back(at);
        }
        // After the first anchor, points come in threes: 7 points make two curve pieces (6 % 3 is
        // 0), while 6 points are refused (5 % 3 is 2). One bad point drops the whole line, since
        // skipping it would turn handles into anchors. For an empty list the unsigned subtraction
        // wraps to a multiple of 3, so it passes and simply leaves no boundary.
        if (good && (points.size() - 1) % 3 == 0) {
            l.boundary = points;
        } else {
            r.Problem("boundary", "is not anchor, handle, handle, anchor...; no boundary line is drawn");
        }
    }
    if (auto it = root.find("awards"); it != root.end() && it->is_object()) {
        CourseLayout::Awards& a = l.awards;
        const std::string p = "awards.";
        // The minimum of -1 lets a file write out the default. In the int fields a fraction is cut
        // off, so 12.9 becomes 12.
        r.Field(*it, "star", p, -1, 200, a.star);
        r.Field(*it, "easyTime", p, -1, 200, a.easyTime);
        r.Field(*it, "easyTimeLimit", p, 0, 3600, a.easyTimeLimit);
        r.Field(*it, "hardTime", p, -1, 200, a.hardTime);
        r.Field(*it, "hardTimeLimit", p, 0, 3600, a.hardTimeLimit);
        r.Field(*it, "easyTack", p, -1, 200, a.easyTack);
        r.Field(*it, "easyTackLimit", p, 0, 1000, a.easyTackLimit);
        r.Field(*it, "hardTack", p, -1, 200, a.hardTack);
        r.Field(*it, "hardTackLimit", p, 0, 1000, a.hardTackLimit);
    }
    return result;
}

CourseLayout LoadCourseLayout(std::string_view levelID) {
    const std::string source = "levels/" + std::string(levelID);
    std::optional<std::string> text = engine::Resources::LoadText(source);
    if (!text) {
        engine::Log::Error("Course layout \"" + source + "\" could not be read; the course has no gates");
        CourseLayout empty;
        empty.levelID = std::string(levelID);
        return empty;
    }
    CourseLayoutResult result = ParseCourseLayout(*text, source);
    // Stops after 30 messages, as long lists of bad entries can give hundreds.
    for (size_t i = 0; i < result.problems.size() && i < 30; ++i) {
        if (result.unusable) {
            engine::Log::Error(result.problems[i]);
        } else {
            engine::Log::Warning(result.problems[i]);
        }
    }
    if (result.layout.levelID.empty()) result.layout.levelID = std::string(levelID);
    return result.layout;
}
