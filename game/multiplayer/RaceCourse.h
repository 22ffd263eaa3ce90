#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// The race's course: gates passed in order (the last is the finish) and the start positions, read from
// levels/race.json. A gate is a line `width` metres long across `heading`, the direction boats pass it in.
struct RaceGate {
    std::string name;
    engine::Vector2 center{0};  // x, z
    float width = 20;
    float heading = 0;  // degrees, 0 = +Z, clockwise from above
};
struct RaceStart {
    engine::Vector2 position{0};
    float heading = 0;
};
struct RaceCourse {
    std::vector<RaceGate> gates;
    std::vector<RaceStart> starts;
    float countdownSeconds = 5;
    // Boats are refused outside this square around the origin (half its side).
    float areaHalfSize = 600;
};

struct RaceCourseResult {
    RaceCourse course;
    std::vector<std::string> problems;  // empty when the file was read as it stands
};
// Reads a course; anything unusable (no gates, no start, a number out of range) is a problem named in
// `problems`, and the built-in course is used in its place.
RaceCourseResult ParseRaceCourse(std::string_view json, std::string_view source);
RaceCourseResult LoadRaceCourse(const std::string& resource = "levels/race.json");
RaceCourse BuiltInRaceCourse();

// True when the move from `from` to `to` crosses the gate's line in its direction.
bool CrossesGate(const RaceGate& gate, engine::Vector2 from, engine::Vector2 to);
