/*
 * Turns the JSON text of a harbour layout into a FreeSailLayout, starting from the defaults and
 * overwriting them section by section. LoadFreeSailLayout fetches the text, passes it to
 * ParseFreeSailLayout and logs the outcome. A Reader does the checking: it adds a line to the
 * shared problem list for what it refuses and returns false, so that the caller can choose the
 * fallback. Boxes, poses and the town are built in a copy and stored only once the whole passes.
 * Order matters: the boundary is read before whatever falls back to its centre, and the spawn is
 * judged after the town and islands it must keep clear of.
 */
#include "game/lessons/freesail/FreeSailLayout.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

using engine::Vector3;
using nlohmann::json;

namespace {

// Metres either side of the origin. Box sizes are read through Position as well, so this also caps
// a side at 5000 m.
constexpr double kMaxCoordinate = 5000;
constexpr std::size_t kMaxLayoutBytes = 1024 * 1024;
constexpr int kMaxLayoutDepth = 16;

// Matched exactly, so "Port" is refused. The message in ReadMark spells these names out by hand,
// so a new type has to be added there too.
const std::set<std::string> kMarkTypes{"port", "starboard", "north", "east",   "south",
                                       "west", "special",   "race",  "mooring"};
// Matched exactly, capitals included. ReadMooredBoat repeats the names in its message.
const std::set<std::string> kBoatTypes{"DaySailor", "Catamaran", "CruisingMonohull", "Powerboat"};

std::string Quoted(const json& value) {
    return engine::JsonExcerpt(value, 60);
}

// Reads one layout, writing a line for everything it cannot use.
class Reader {
public:
    Reader(std::string_view source, std::vector<std::string>& problems)
        : _source(source), _problems(problems) {}

    // Paths hold the file's own keys, which may be of any length: the line quotes them cut short.
    void Problem(const std::string& path, const std::string& what) {
        // Path and text are cut separately, so a very long key cannot crowd out what is wrong with
        // it.
        _problems.push_back(std::string(_source) + ": " + engine::TextExcerpt(path, 120) + ": " +
                            engine::TextExcerpt(what, 300));
    }

    // Both ends of the range are allowed. On failure out keeps its old value and the problem line
    // is already written, so a caller need only pass the failure on or pick a fallback.
    bool Number(const json& value, const std::string& path, double min, double max, double& out) {
        if (!value.is_number()) {
            Problem(path, Quoted(value) + " is not a number");
            return false;
        }
        const double v = value.get<double>();
        // NaN compares false with both limits, so only the finiteness test can catch it.
        if (!std::isfinite(v) || v < min || v > max) {
            Problem(path, Quoted(value) + " is outside " + Range(min, max));
            return false;
        }
        out = v;
        return true;
    }

    // An absent key counts as success, while a key that is present but wrong fails. A caller can
    // therefore chain optional settings with && and stop only at a real mistake.
    bool Float(const json& object, const char* key, const std::string& path, double min, double max,
               float& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;  // the value already there stays
        double v = 0;
        if (!Number(*it, path + "." + key, min, max, v)) return false;
        out = static_cast<float>(v);
        return true;
    }

    // [x, z] on the water or [x, y, z].
    bool Position(const json& value, const std::string& path, Vector3& out) {
        if (!value.is_array() || (value.size() != 2 && value.size() != 3)) {
            Problem(path, Quoted(value) + " is not a position: write [x, z] or [x, y, z] in metres");
            return false;
        }
        // The height starts at 0 and stays there for the two-number form.
        double c[3] = {0, 0, 0};
        const bool flat = value.size() == 2;
        for (size_t i = 0; i < value.size(); ++i) {
            // The second number of a pair is z, not y: [30, -40] fills c with 30, 0, -40. With
            // three numbers the index is the axis itself.
            const size_t axis = flat && i == 1 ? 2 : i;
            if (!Number(value[i], path + "[" + std::to_string(i) + "]", -kMaxCoordinate, kMaxCoordinate,
                        c[axis])) {
                return false;
            }
        }
        // Reached only when each coordinate has passed, so a bad last number cannot leave out half
        // written.
        out = Vector3(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
        return true;
    }

    // The position is required; the heading is optional and otherwise keeps the value out came in
    // with. The copy is needed because the position may pass and the heading then fail.
    bool Pose(const json& value, const std::string& path, FreeSailLayout::Pose& out) {
        if (!value.is_object()) {
            Problem(path, Quoted(value) + " is not an object with \"position\" and \"heading\"");
            return false;
        }
        Unknown(value, path, {"position", "heading"});
        FreeSailLayout::Pose pose = out;
        auto position = value.find("position");
        if (position == value.end()) {
            Problem(path, "has no \"position\"");
            return false;
        }
        if (!Position(*position, path + ".position", pose.position)) return false;
        if (!Float(value, "heading", path, -3600, 3600, pose.heading)) return false;
        // Wraps the heading into 0 up to but not including 360. fmod keeps the sign, hence the
        // added turn: -90 stays -90, becomes 270 and remains 270, while 450 becomes 90, then 450,
        // then 90 again.
        pose.heading = std::fmod(std::fmod(pose.heading, 360.0f) + 360.0f, 360.0f);
        out = pose;
        return true;
    }

    // Centre and size are each optional, so a layout may move a box and keep its default size, or
    // the reverse. If either is bad, neither is taken.
    bool Box(const json& value, const std::string& path, FreeSailLayout::Box& out) {
        if (!value.is_object()) {
            Problem(path, Quoted(value) + " is not an object with \"center\" and \"size\"");
            return false;
        }
        Unknown(value, path, {"center", "size"});
        FreeSailLayout::Box box = out;
        auto center = value.find("center");
        auto size = value.find("size");
        if (center != value.end() && !Position(*center, path + ".center", box.center)) return false;
        if (size != value.end()) {
            Vector3 s{0};
            if (!Position(*size, path + ".size", s)) return false;
            // Position has put 0 into y for the short form, which the height test below would
            // refuse.
            if (size->size() == 2) s.y = 60;  // a flat size means the usual height
            // Zero and negative sides fail here as well, so a stored size is positive on each
            // axis.
            if (s.x < 20 || s.y < 2 || s.z < 20) {
                Problem(path + ".size", Quoted(*size) + " is too small to sail in (at least 20 m across)");
                return false;
            }
            box.size = s;
        }
        out = box;
        return true;
    }

    // The test is on the JSON type, so 6.0 is refused although its value is whole.
    bool Integer(const json& object, const char* key, const std::string& path, int min, int max, int& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_number_integer()) {
            Problem(path + "." + key, Quoted(*it) + " is not a whole number");
            return false;
        }
        // Checked as a long long before narrowing, so 5000000000 is reported as out of range and
        // not cut down to some other int.
        const long long v = it->get<long long>();
        if (v < min || v > max) {
            Problem(path + "." + key, Quoted(*it) + " is outside " + Range(min, max));
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }

    // Integer works on an int, so the seed passes through one. The remainder keeps the starting
    // value within an int's range; the defaults 1 and 11 come back unchanged when the key is
    // absent.
    bool Seed(const json& object, const std::string& path, uint32_t& out) {
        int seed = static_cast<int>(out % 1000000u);
        if (!Integer(object, "seed", path, 0, 1000000, seed)) return false;
        out = static_cast<uint32_t>(seed);
        return true;
    }

    // An empty string is accepted too, and then replaces the default name.
    bool Text(const json& object, const char* key, const std::string& path, std::string& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_string()) {
            Problem(path + "." + key, Quoted(*it) + " is not a text");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // Only warns; an unknown key does not reject the object that holds it. A misspelt "raduis"
    // thus leaves the default radius in place, with a line pointing at the key. An empty path
    // stands for the root, whose keys are reported without a leading dot. A new setting must also
    // join the caller's list, or it is reported as ignored even though it is read.
    void Unknown(const json& object, const std::string& path, std::initializer_list<const char*> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const bool isKnown =
                std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (!isKnown)
                Problem(path.empty() ? it.key() : path + "." + it.key(), "is not a layout setting; ignored");
        }
    }

    // Runs `read` over every entry of a list section, keeping the entries it accepts.
    template <class T, class F>
    void List(const json& root, const char* key, std::vector<T>& out, F read) {
        // A missing or unusable section leaves out as it was, which for the layout's lists means
        // empty.
        auto it = root.find(key);
        if (it == root.end()) {
            Problem(key, "missing; none are placed");
            return;
        }
        if (!it->is_array()) {
            Problem(key, "is not a list; none are placed");
            return;
        }
        std::vector<T> accepted;
        for (size_t i = 0; i < it->size(); ++i) {
            // The index counts entries as written, not as accepted, so islands[3] names the same
            // entry even when islands[1] was left out.
            const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
            const json& entry = (*it)[i];
            // A fresh item gives each entry its own defaults, and nothing carries over from a
            // refused neighbour.
            T item{};
            if (!entry.is_object()) {
                Problem(path, Quoted(entry) + " is not an object; left out");
                continue;
            }
            if (read(entry, path, item)) {
                accepted.push_back(std::move(item));
            } else {
                // The reading function has already named the cause; this line adds the
                // consequence.
                Problem(path, "left out");
            }
        }
        out = std::move(accepted);
    }

private:
    template <class N>
    static std::string Range(N min, N max) {
        // std::to_string writes a double with six decimals, so 400 arrives as "400.000000".
        // Cutting the zeros leaves "400.", and then the bare point goes too.
        auto text = [](N v) {
            std::string s = std::to_string(v);
            // Whole numbers have no point and must skip the trimming, or 40 would read as "4".
            if (s.find('.') != std::string::npos) {
                s.erase(s.find_last_not_of('0') + 1);
                if (s.back() == '.') s.pop_back();
            }
            return s;
        };
        return text(min) + " .. " + text(max);
    }

    // A view, not a copy: the name must outlive the Reader, as it does within ParseFreeSailLayout.
    std::string_view _source;
    // Belongs to the caller and is only appended to, so the lines stand in the order the checks
    // ran.
    std::vector<std::string>& _problems;
};

bool ReadIsland(Reader& r, const json& entry, const std::string& path, FreeSailLayout::Island& out) {
    r.Unknown(entry, path, {"name", "position", "radius", "seed"});
    out.name = "Island";
    auto position = entry.find("position");
    if (position == entry.end()) {
        r.Problem(path, "has no \"position\"");
        return false;
    }
    // The chain stops at the first failure, so a refused island reports one bad value at a time.
    return r.Text(entry, "name", path, out.name) && r.Position(*position, path + ".position", out.position) &&
           r.Float(entry, "radius", path, 3, 400, out.radius) && r.Seed(entry, path, out.seed);
}

bool ReadPontoon(Reader& r, const json& entry, const std::string& path, FreeSailLayout::Pontoon& out) {
    r.Unknown(entry, path, {"name", "position", "heading", "segments", "fingers"});
    out.name = "Pontoon";
    // Position and heading lie beside the other settings here, not in an object of their own.
    // Copying just those two keeps Pose from reporting "name" or "segments" as unknown, and
    // passing the same path keeps its messages pointing at the entry.
    json pose = json::object();
    if (entry.contains("position")) pose["position"] = entry["position"];
    if (entry.contains("heading")) pose["heading"] = entry["heading"];
    if (!r.Text(entry, "name", path, out.name) || !r.Pose(pose, path, out.pose) ||
        !r.Integer(entry, "segments", path, 1, 40, out.segments)) {
        return false;
    }
    // Must follow the segments, since they set the valid range: the default 6 allows fingers 0 to
    // 5. A list of the wrong type drops the pontoon, but a single bad number drops only that
    // finger.
    auto fingers = entry.find("fingers");
    if (fingers == entry.end()) return true;
    if (!fingers->is_array()) {
        r.Problem(path + ".fingers", Quoted(*fingers) + " is not a list of section numbers");
        return false;
    }
    for (size_t i = 0; i < fingers->size(); ++i) {
        const json& f = (*fingers)[i];
        // The type test comes first because get throws on a value that is not a number.
        if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() >= out.segments) {
            r.Problem(path + ".fingers[" + std::to_string(i) + "]",
                      Quoted(f) + " is not a section of this pontoon (0 .. " +
                          std::to_string(out.segments - 1) + "); that finger is left out");
            continue;
        }
        // Kept in the order written; a section named twice is stored twice.
        out.fingers.push_back(static_cast<int>(f.get<long long>()));
    }
    return true;
}

bool ReadMooredBoat(Reader& r, const json& entry, const std::string& path, FreeSailLayout::MooredBoat& out) {
    r.Unknown(entry, path, {"type", "position", "heading"});
    // The order of the tests matters: indexing a const json object with an absent key is
    // undefined, and get throws on a value that is not a string.
    if (!entry.contains("type") || !entry["type"].is_string() ||
        !kBoatTypes.count(entry["type"].get<std::string>())) {
        r.Problem(path + ".type",
                  (entry.contains("type") ? Quoted(entry["type"]) : std::string("nothing")) +
                      " is not a boat type (DaySailor, Catamaran, CruisingMonohull, Powerboat)");
        return false;
    }
    out.type = entry["type"].get<std::string>();
    // Reduced to the pose's own keys, as for a pontoon, so that "type" is not reported as unknown.
    json pose = json::object();
    if (entry.contains("position")) pose["position"] = entry["position"];
    if (entry.contains("heading")) pose["heading"] = entry["heading"];
    return r.Pose(pose, path, out.pose);
}

bool ReadMark(Reader& r, const json& entry, const std::string& path, FreeSailLayout::Mark& out) {
    r.Unknown(entry, path, {"type", "position", "lantern", "color"});
    if (!entry.contains("type") || !entry["type"].is_string() ||
        !kMarkTypes.count(entry["type"].get<std::string>())) {
        r.Problem(
            path + ".type",
            (entry.contains("type") ? Quoted(entry["type"]) : std::string("nothing")) +
                " is not a mark type (port, starboard, north, east, south, west, special, race, mooring)");
        return false;
    }
    out.type = entry["type"].get<std::string>();
    auto position = entry.find("position");
    if (position == entry.end()) {
        r.Problem(path, "has no \"position\"");
        return false;
    }
    if (!r.Position(*position, path + ".position", out.position)) return false;
    // Absent means the default, a lit mark. A value such as 1 or "yes" drops the whole mark.
    if (auto lantern = entry.find("lantern"); lantern != entry.end()) {
        if (!lantern->is_boolean()) {
            r.Problem(path + ".lantern", Quoted(*lantern) + " is not true or false");
            return false;
        }
        out.lantern = lantern->get<bool>();
    }
    if (auto color = entry.find("color"); color != entry.end()) {
        // The colour is checked whatever the mark's type, so a bad one drops a port mark as well
        // as a race mark.
        if (!color->is_string() || !engine::Colors::FromHex(color->get<std::string>(), out.color)) {
            r.Problem(path + ".color", Quoted(*color) + " is not a colour like \"#FF8014\"");
            return false;
        }
    }
    return true;
}

// All or nothing: the settings depend on one another, so one bad value discards the whole section
// and town stays as it came in.
void ReadTown(Reader& r, const json& value, FreeSailLayout::Town& town) {
    const std::string path = "town";
    if (!value.is_object()) {
        r.Problem(path, Quoted(value) + " is not an object; the default town is used");
        return;
    }
    r.Unknown(value, path,
              {"quayZ", "quayFromX", "quayToX", "housesFromX", "housesToX", "seed", "harbourOffice",
               "lighthouse", "breakwaterX", "breakwaterToZ"});
    FreeSailLayout::Town t = town;
    // Once ok is false the later steps are skipped, so the comparisons further down see only
    // numbers that passed their ranges.
    bool ok = r.Float(value, "quayZ", path, -kMaxCoordinate, kMaxCoordinate, t.quayZ) &&
              r.Float(value, "quayFromX", path, -kMaxCoordinate, kMaxCoordinate, t.quayFromX) &&
              r.Float(value, "quayToX", path, -kMaxCoordinate, kMaxCoordinate, t.quayToX) &&
              r.Float(value, "housesFromX", path, -kMaxCoordinate, kMaxCoordinate, t.housesFromX) &&
              r.Float(value, "housesToX", path, -kMaxCoordinate, kMaxCoordinate, t.housesToX) &&
              r.Float(value, "breakwaterX", path, -kMaxCoordinate, kMaxCoordinate, t.breakwaterX) &&
              r.Float(value, "breakwaterToZ", path, -kMaxCoordinate, kMaxCoordinate, t.breakwaterToZ) &&
              r.Seed(value, path, t.seed);
    if (ok && value.contains("harbourOffice"))
        ok = r.Pose(value["harbourOffice"], path + ".harbourOffice", t.harbourOffice);
    if (ok && value.contains("lighthouse"))
        ok = r.Pose(value["lighthouse"], path + ".lighthouse", t.lighthouse);
    // The lower limit also catches swapped ends: from 100 to 50 gives -50, which is below 8. The
    // default quay is 520 m long.
    if (ok && (t.quayToX - t.quayFromX < 8 || t.quayToX - t.quayFromX > 2000)) {
        r.Problem(path, "the quay from x " + std::to_string(t.quayFromX) + " to " +
                            std::to_string(t.quayToX) + " is not 8 to 2000 m long");
        ok = false;
    }
    // Equal ends are allowed.
    if (ok && t.housesToX < t.housesFromX) {
        r.Problem(path, "housesToX lies west of housesFromX");
        ok = false;
    }
    // The water lies toward -Z, so a pier running out ends at a smaller z than the quay, as with
    // the defaults 40 and 120.
    if (ok && t.breakwaterToZ > t.quayZ) {
        r.Problem(path,
                  "the breakwater must run out from the quay toward the water (breakwaterToZ below quayZ)");
        ok = false;
    }
    if (!ok) {
        r.Problem(path, "the default town is used");
        return;
    }
    town = t;
}

}  // namespace

// Size is the full extent, so half of it is measured from the centre, with the faces counted as
// inside: a box 400 wide around 0 holds x = 200 but not 200.5. Height counts too, so a caller who
// cares only about the plan must pass the centre's y.
bool FreeSailLayout::Box::Contains(Vector3 p) const {
    const Vector3 d = glm::abs(p - center);
    return d.x <= size.x * 0.5f && d.y <= size.y * 0.5f && d.z <= size.z * 0.5f;
}

FreeSailLayoutResult ParseFreeSailLayout(std::string_view jsonText, std::string_view source) {
    FreeSailLayoutResult result;
    // A layout is a few kilobytes and a few levels deep; the limits keep a damaged or hostile file from
    // costing the scene its memory or its stack.
    std::string error;
    std::optional<json> parsed = engine::ParseJson(jsonText, {kMaxLayoutBytes, kMaxLayoutDepth, true}, error);
    if (!parsed) {
        result.problems.push_back(std::string(source) + ": not a JSON document (" +
                                  engine::TextExcerpt(error, 200) +
                                  "); open water without a harbour is sailed instead");
        // The layout is still purely the defaults here. The flag makes LoadFreeSailLayout log the
        // problem as an error, not a warning.
        result.usedOpenWater = true;
        return result;
    }
    const json& root = *parsed;
    if (!root.is_object()) {
        result.problems.push_back(std::string(source) + ": the layout must be one JSON object, not " +
                                  Quoted(root) + "; open water without a harbour is sailed instead");
        result.usedOpenWater = true;
        return result;
    }
    Reader r(source, result.problems);
    FreeSailLayout& l = result.layout;
    r.Unknown(root, "",
              {"spawn", "boundary", "worldEdge", "home", "town", "islands", "pontoons", "mooredBoats",
               "marks", "dolphinWaypoints"});

    // On failure Box has left the default untouched, so only the message is needed.
    if (root.contains("boundary") && !r.Box(root["boundary"], "boundary", l.boundary)) {
        r.Problem("boundary", "the default boundary is used");
    }
    if (root.contains("worldEdge") && !r.Box(root["worldEdge"], "worldEdge", l.worldEdge)) {
        r.Problem("worldEdge", "the default world edge is used");
    }
    // The world's edge lies beyond the boundary, so that the warning always comes before the reset.
    const Vector3 needed = l.boundary.size + Vector3(80, 10, 80);
    // An offset between the centres uses up room on one side, so it counts twice in the full size.
    // With a 400 m boundary and an edge centred 70 m to the east, the width needed is 140 + 400 +
    // 80 = 620; the edge then runs from -240 to 380, which is 40 m past the boundary at -200.
    // Height needs only 5 m above and below.
    const Vector3 reach = glm::abs(l.boundary.center - l.worldEdge.center) * 2.0f + needed;
    if (l.worldEdge.size.x < reach.x || l.worldEdge.size.y < reach.y || l.worldEdge.size.z < reach.z) {
        r.Problem("worldEdge",
                  "does not reach 40 m beyond the boundary on every side; it is widened to do so");
        // Grows only the axes that fall short; the centre stays put. This also applies to the
        // default edge: a boundary 700 m wide with no "worldEdge" given widens it from 600 to 780.
        l.worldEdge.size = glm::max(l.worldEdge.size, reach);
    }

    if (root.contains("town")) ReadTown(r, root["town"], l.town);
    if (root.contains("home") && !r.Position(root["home"], "home", l.home)) {
        r.Problem("home", "the middle of the sailing area is used");
        // Uses the boundary as settled above, which may no longer be centred on the origin.
        l.home = l.boundary.center;
    }

    r.List(root, "islands", l.islands,
           [&r](const json& e, const std::string& p, FreeSailLayout::Island& out) {
               return ReadIsland(r, e, p, out);
           });
    r.List(root, "pontoons", l.pontoons,
           [&r](const json& e, const std::string& p, FreeSailLayout::Pontoon& out) {
               return ReadPontoon(r, e, p, out);
           });
    r.List(root, "mooredBoats", l.mooredBoats,
           [&r](const json& e, const std::string& p, FreeSailLayout::MooredBoat& out) {
               return ReadMooredBoat(r, e, p, out);
           });
    r.List(root, "marks", l.marks, [&r](const json& e, const std::string& p, FreeSailLayout::Mark& out) {
        return ReadMark(r, e, p, out);
    });

    // Optional: open water may well have no dolphins. A point that is no position is left out.
    if (auto it = root.find("dolphinWaypoints"); it != root.end()) {
        if (!it->is_array()) {
            r.Problem("dolphinWaypoints", "is not a list of positions; no dolphins swim here");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const std::string path = "dolphinWaypoints[" + std::to_string(i) + "]";
                Vector3 point{0};
                if (r.Position((*it)[i], path, point)) {
                    // Dolphins keep to the surface: a height given in the three-number form is
                    // checked but then dropped. The order of the accepted points is the order of
                    // the loop.
                    l.dolphinWaypoints.emplace_back(point.x, 0, point.z);
                } else {
                    r.Problem(path, "left out");
                }
            }
        }
    }

    if (root.contains("spawn")) {
        if (!r.Pose(root["spawn"], "spawn", l.spawn)) {
            r.Problem("spawn", "the boat starts in the middle of the sailing area");
            // The default position is the origin, which a moved boundary may not contain, so the
            // centre is used with the default heading of 90.
            l.spawn = {l.boundary.center, FreeSailLayout{}.spawn.heading};
        }
    } else {
        r.Problem("spawn", "missing; the boat starts in the middle of the sailing area");
        l.spawn = {l.boundary.center, FreeSailLayout{}.spawn.heading};
    }
    // The boat must start on open water inside the sailing area.
    auto blocked = [&l](Vector3 p) {
        // The boundary's own height stands in for the point's, so only the plan position can fail.
        // The reasons are built as std::string because the lambda's returns must share one type;
        // an empty one means the start is clear.
        if (!l.boundary.Contains(Vector3(p.x, l.boundary.center.y, p.z)))
            return std::string("outside the boundary");
        for (const auto& island : l.islands) {
            // Measured in plan, with a margin beyond the radius: an island of radius 20 blocks 20
            // * 1.25 + 5 = 30 m around its middle.
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(island.position.x, island.position.z)) <
                island.radius * 1.25f + 5) {
                return "on the island \"" + island.name + "\"";
            }
        }
        // Applies along the whole x axis, not just between the quay's ends. With the default quay
        // at 120, a start beyond z = 117 counts as ashore.
        if (p.z > l.town.quayZ - 3) return std::string("ashore behind the quay");
        return std::string();
    };
    // Only the position is replaced; the heading the layout asked for stays.
    if (std::string why = blocked(l.spawn.position); !why.empty()) {
        r.Problem("spawn", "the start lies " + why + "; the boat starts in the middle of the sailing area");
        l.spawn.position = l.boundary.center;
    }
    // Comes last so that it also flattens a start taken from a boundary whose centre is above or
    // below the water.
    l.spawn.position.y = 0;
    return result;
}

FreeSailLayout LoadFreeSailLayout(std::string_view resourceName) {
    const std::string source = std::string(resourceName);
    std::optional<std::string> text = engine::Resources::LoadText(resourceName);
    if (!text) {
        engine::Log::Error("Free sailing layout \"" + source +
                           "\" could not be read; open water without a harbour is sailed instead");
        // With no text there is nothing to parse, so the defaults go straight back and this one
        // error is the whole report.
        return FreeSailLayout{};
    }
    FreeSailLayoutResult result = ParseFreeSailLayout(*text, source);
    // A file of junk must not flood the log: the first problems are listed, the rest counted.
    constexpr std::size_t listed = 30;
    for (std::size_t i = 0; i < result.problems.size() && i < listed; ++i) {
        if (result.usedOpenWater) {
            engine::Log::Error(result.problems[i]);
        } else {
            engine::Log::Warning(result.problems[i]);
        }
    }
    // With 45 problems, 30 are written out and this line reports 15 more; with exactly 30 it is
    // not written.
    if (result.problems.size() > listed) {
        engine::Log::Warning(source + ": " + std::to_string(result.problems.size() - listed) +
                             " more problems are not listed");
    }
    return result.layout;
}
