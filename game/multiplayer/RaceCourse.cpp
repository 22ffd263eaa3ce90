/*
 * Reads a race course from JSON text and tests whether a boat's move passes a gate. Loading hands
 * the text to parsing, which gathers the problems it meets instead of stopping at the first. A
 * single problem swaps the whole course for the built-in one, so callers get at least one gate and
 * one start either way. Plane vectors hold world x and z, so their y is the world's z.
 */
#include "game/multiplayer/RaceCourse.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

// Heading 0 gives (0, 1), which is +Z, and 90 gives (1, 0), which is +X.
engine::Vector2 Direction(float heading) {
    return {std::sin(heading * kDegreesToRadians), std::cos(heading * kDegreesToRadians)};
}

float Cross(engine::Vector2 a, engine::Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// The type tests come first because reading a number out of another JSON type throws.
bool FiniteVec(const nlohmann::json& j) {
    return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number() &&
           std::isfinite(j[0].get<float>()) && std::isfinite(j[1].get<float>()) &&
           std::abs(j[0].get<float>()) < 5000 && std::abs(j[1].get<float>()) < 5000;
}

}  // namespace

RaceCourse BuiltInRaceCourse() {
    RaceCourse c;
    // A reach out, a run across and a reach home: the wind blows from +Z, so none of it is dead upwind.
    c.gates = {{"Gate1", {90, 20}, 24, 90}, {"Gate2", {90, -60}, 24, 180}, {"Finish", {0, -60}, 30, 270}};
    // Two rows of four, all facing +X: the integer division picks the row, so i = 5 stands at x =
    // -4, z = 0.
    for (int i = 0; i < 8; ++i)
        c.starts.push_back(
            {{-12.0f + 8.0f * static_cast<float>(i % 4), 10.0f - 10.0f * static_cast<float>(i / 4)}, 90});
    return c;
}

RaceCourseResult ParseRaceCourse(std::string_view json, std::string_view source) {
    RaceCourseResult result;
    auto problem = [&](const std::string& what) {
        result.problems.push_back(std::string(source) + ": " + what.substr(0, 200));
    };
    // No callback, no exceptions, comments allowed: broken text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        problem("not a JSON object");
    } else {
        RaceCourse c;
        const auto gates = doc.value("gates", nlohmann::json::array());
        for (const auto& g : gates) {
            // The object test must stay first, as value() throws on anything else.
            if (!g.is_object() || !FiniteVec(g.value("center", nlohmann::json())) ||
                !g.value("width", nlohmann::json()).is_number() ||
                !g.value("heading", nlohmann::json()).is_number()) {
                problem("a gate needs a center [x, z], a width and a heading");
                continue;
            }
            RaceGate gate;
            gate.name = g.value("name", "Gate" + std::to_string(c.gates.size() + 1));
            gate.center = {g["center"][0].get<float>(), g["center"][1].get<float>()};
            gate.width = g["width"].get<float>();
            gate.heading = g["heading"].get<float>();
            // The range is negated as a whole so that a NaN width fails too. Any finite heading
            // will do, since sine and cosine wrap.
            if (!(gate.width > 1 && gate.width < 500) || !std::isfinite(gate.heading)) {
                problem("gate " + gate.name + " has a width or heading out of range");
                continue;
            }
            c.gates.push_back(gate);
        }
        const auto starts = doc.value("starts", nlohmann::json::array());
        for (const auto& s : starts) {
            if (!s.is_object() || !FiniteVec(s.value("position", nlohmann::json())) ||
                !s.value("heading", nlohmann::json()).is_number()) {
                problem("a start needs a position [x, z] and a heading");
                continue;
            }
            c.starts.push_back(
                {{s["position"][0].get<float>(), s["position"][1].get<float>()}, s["heading"].get<float>()});
        }
        // The countdown is optional; without it the 5 seconds of RaceCourse stand.
        if (doc.contains("countdown")) {
            const auto& cd = doc["countdown"];
            if (cd.is_number() && cd.get<float>() >= 0 && cd.get<float>() <= 60)
                c.countdownSeconds = cd.get<float>();
            else
                problem("countdown must be 0 to 60 seconds");
        }
        if (c.gates.empty()) problem("no gates");
        if (c.starts.empty()) problem("no start positions");
        // Skipping only the bad gate would renumber those after it, so a course with any problem
        // is dropped whole.
        if (result.problems.empty()) {
            result.course = c;
            return result;
        }
    }
    result.course = BuiltInRaceCourse();
    return result;
}

RaceCourseResult LoadRaceCourse(const std::string& resource) {
    const auto text = engine::Resources::LoadText(resource);
    if (!text) {
        RaceCourseResult r{BuiltInRaceCourse(),
                           {resource + ": missing; the built-in course is sailed instead"}};
        return r;
    }
    return ParseRaceCourse(*text, resource);
}

// Solves from + move * t = a + line * u. For a gate at the origin, 20 wide, heading 0, a move from
// (5, -1) to (5, 3) gives t = 0.25 and u = 0.75, so it crosses.
bool CrossesGate(const RaceGate& gate, engine::Vector2 from, engine::Vector2 to) {
    const engine::Vector2 forward = Direction(gate.heading);
    const engine::Vector2 across{forward.y, -forward.x};
    const engine::Vector2 a = gate.center - across * (gate.width * 0.5f);
    const engine::Vector2 b = gate.center + across * (gate.width * 0.5f);
    const engine::Vector2 move = to - from;
    // A boat that lies still or passes the wrong way is turned down here.
    if (glm::dot(move, forward) <= 0) return false;
    const engine::Vector2 line = b - a;
    const float denominator = Cross(move, line);
    if (std::abs(denominator) < 1e-9f) return false;
    const float t = Cross(a - from, line) / denominator;  // along the move
    const float u = Cross(a - from, move) / denominator;  // along the gate
    // Both ends count, so a move ending on the line crosses it and so does the next one starting
    // there; the referee's nextGate keeps that from scoring twice.
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}
