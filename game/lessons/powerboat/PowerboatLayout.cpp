/*
 * Reads the lesson's layout from JSON on top of a default-constructed PowerboatLayout. Each part
 * replaces its default only after passing its checks; otherwise the default stays and a problem is
 * noted, so one bad entry does not cost the rest of the file. ParsePowerboatLayout does this
 * without logging and returns layout and problems together. LoadPowerboatLayout fetches the text,
 * logs the problems and always gives its caller a layout to run.
 */
#include "game/lessons/powerboat/PowerboatLayout.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

using nlohmann::json;

namespace {

// In metres, for x and z alike. The message in Position spells out the same limit as text, so
// change both together.
constexpr double kMaxCoordinate = 2000;

// Holds the checks shared by the parts of the layout. It keeps a reference to the caller's problem
// list, which must outlive it. Its readers write to their output argument only on success, which
// is what preserves the defaults.
class PowerboatLayoutReader {
public:
    PowerboatLayoutReader(std::string_view source, std::vector<std::string>& problems)
        : _source(source), _problems(problems) {}

    void Problem(const std::string& path, const std::string& what) {
        _problems.push_back(_source + ": " + engine::TextExcerpt(path, 80) + ": " + what);
    }

    // Turns [x, z] into a point at height 0: [12.5, -40] becomes (12.5, 0, -40). Returns false
    // after noting a problem, with out untouched.
    bool Position(const json& value, const std::string& path, engine::Vector3& out) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            Problem(path, engine::JsonExcerpt(value, 60) + " is not a position: write [x, z] in metres");
            return false;
        }
        const double x = value[0].get<double>();
        const double z = value[1].get<double>();
        // Checked as doubles, before narrowing to float. The limit itself is allowed: 2000 passes,
        // 2000.5 does not.
        if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > kMaxCoordinate ||
            std::fabs(z) > kMaxCoordinate) {
            Problem(path, engine::JsonExcerpt(value, 60) + " lies outside ±2000 m");
            return false;
        }
        out = engine::Vector3(static_cast<float>(x), 0, static_cast<float>(z));
        return true;
    }

    // Both fields are optional: {"heading": 90} turns the default pose and keeps its position. A
    // missing key is no problem and leaves the pose as it was.
    void Pose(const json& root, const char* key, PowerboatLayout::Pose& out) {
        auto it = root.find(key);
        if (it == root.end()) return;
        if (!it->is_object()) {
            Problem(key, "is not an object with \"position\" and \"heading\"");
            return;
        }
        // Works on a copy, so that a good position followed by a bad heading does not leave a
        // half-changed pose.
        PowerboatLayout::Pose pose = out;
        if (auto p = it->find("position");
            p != it->end() && !Position(*p, std::string(key) + ".position", pose.position))
            return;
        if (auto h = it->find("heading"); h != it->end()) {
            // Several full turns are accepted and stored as written; 450 is not reduced to 90.
            if (!h->is_number() || !std::isfinite(h->get<double>()) || std::fabs(h->get<double>()) > 3600) {
                Problem(std::string(key) + ".heading",
                        engine::JsonExcerpt(*h, 60) + " is not a heading in degrees");
                return;
            }
            pose.heading = static_cast<float>(h->get<double>());
        }
        out = pose;
    }

    void Count(const json& counts, const char* key, int& out) {
        auto it = counts.find(key);
        if (it == counts.end()) return;
        // The type of the number counts, not just its value: 5 is accepted, while 5.0 is parsed as
        // a floating-point number and refused.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 50) {
            Problem(std::string("testCounts.") + key,
                    engine::JsonExcerpt(*it, 60) + " is not a whole number from 1 to 50");
            return;
        }
        out = static_cast<int>(it->get<long long>());
    }

private:
    std::string _source;
    std::vector<std::string>& _problems;
};

// Compares whole names by content and case, so "Docking" does not match "docking".
bool KnownExercise(const std::string& name) {
    return std::any_of(std::begin(kPowerboatExerciseNames), std::end(kPowerboatExerciseNames),
                       [&](const char* known) { return name == known; });
}

}  // namespace

// Text that is not a JSON object ends the parse with one problem and the default layout. Past that
// point nothing returns early, so a single run reports problems from all the parts.
PowerboatLayoutResult ParsePowerboatLayout(std::string_view jsonText, std::string_view source) {
    PowerboatLayoutResult result;
    std::string error;
    std::optional<json> parsed = engine::ParseJson(jsonText, {256 * 1024, 8, true}, error);
    if (!parsed || !parsed->is_object()) {
        result.problems.push_back(std::string(source) + ": not a JSON object (" +
                                  engine::TextExcerpt(error, 200) + "); the lesson runs its standard layout");
        return result;
    }
    const json& root = *parsed;
    PowerboatLayoutReader r(source, result.problems);
    PowerboatLayout& l = result.layout;
    // Must list each key read below; a key missing here would be reported as unknown although it
    // is used. Unknown keys are reported, which brings misspellings to light, but do not stop the
    // parse.
    static const char* const known[] = {"exercises", "testCounts", "spawn",      "slalom",
                                        "finish",    "pontoon",    "mooringBuoy"};
    for (auto item = root.begin(); item != root.end(); ++item) {
        const std::string key = item.key();
        if (std::none_of(std::begin(known), std::end(known), [&key](const char* k) { return key == k; }))
            r.Problem(key, "is not a part of the powerboat layout");
    }
    if (auto it = root.find("exercises"); it != root.end()) {
        if (!it->is_array()) {
            r.Problem("exercises", "is not a list of exercise names");
        } else {
            // Bad entries are dropped one by one and the order of the others is kept: ["curve",
            // "sail", "curve", "docking"] gives curve, docking and two problems. If none is left,
            // the default order stays.
            std::vector<std::string> order;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& name = (*it)[i];
                const std::string path = "exercises[" + std::to_string(i) + "]";
                if (!name.is_string() || !KnownExercise(name.get<std::string>())) {
                    r.Problem(path,
                              engine::JsonExcerpt(name, 60) +
                                  " is not an exercise (throttles, standingTurn, astern, curve, slowSpeed, "
                                  "docking, mooring)");
                } else if (std::find(order.begin(), order.end(), name.get<std::string>()) != order.end()) {
                    r.Problem(path,
                              engine::JsonExcerpt(name, 60) + " is listed twice; the first one is kept");
                } else {
                    order.push_back(name.get<std::string>());
                }
            }
            if (order.empty())
                r.Problem("exercises", "names no exercise; the standard order is run");
            else
                l.exercises = std::move(order);
        }
    }
    if (auto it = root.find("testCounts"); it != root.end()) {
        if (!it->is_object()) {
            r.Problem("testCounts", "is not an object of counts");
        } else {
            r.Count(*it, "standingTurn", l.standingTurnTests);
            r.Count(*it, "astern", l.asternTests);
            r.Count(*it, "curve", l.curveTests);
        }
    }
    r.Pose(root, "spawn", l.spawn);
    r.Pose(root, "finish", l.finish);
    r.Pose(root, "pontoon", l.pontoon);
    if (auto it = root.find("mooringBuoy"); it != root.end()) r.Position(*it, "mooringBuoy", l.mooringBuoy);
    if (auto it = root.find("slalom"); it != root.end()) {
        // Buoys are taken two to a gate, so an odd count is refused outright.
        if (!it->is_array() || it->size() < 2 || it->size() > 40 || it->size() % 2 != 0) {
            r.Problem("slalom", "is not a list of 2 to 40 buoy positions in pairs (one gate a pair)");
        } else {
            std::vector<engine::Vector3> buoys;
            for (std::size_t i = 0; i < it->size(); ++i) {
                engine::Vector3 p;
                if (r.Position((*it)[i], "slalom[" + std::to_string(i) + "]", p)) buoys.push_back(p);
            }
            // All or nothing, unlike the exercise list: if the second of four buoys were dropped,
            // the first would pair with the third and the gates would shift. The loop still visits
            // each entry, so every bad position is reported.
            if (buoys.size() == it->size()) l.slalom = std::move(buoys);
        }
    }
    return result;
}

PowerboatLayout LoadPowerboatLayout(std::string_view resourceName) {
    const std::string source(resourceName);
    std::optional<std::string> text = engine::Resources::LoadText(resourceName);
    if (!text) {
        engine::Log::Error("Powerboat layout \"" + source +
                           "\" could not be read; the standard layout is used");
        return PowerboatLayout{};
    }
    PowerboatLayoutResult result = ParsePowerboatLayout(*text, source);
    // Logs at most 20 problems, so a badly broken file cannot flood the log; the layout is the
    // same however many there are.
    for (std::size_t i = 0; i < result.problems.size() && i < 20; ++i)
        engine::Log::Warning(result.problems[i]);
    return result.layout;
}
