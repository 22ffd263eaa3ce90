#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// The powerboat lesson's layout and running order, read from assets/levels/powerboat.json: which exercises
// the lesson runs and in what order, how many correct tests each skill test asks for, where the boat starts
// and where the course, the pontoon and the mooring buoy lie (positions as [x, z] in metres, headings in
// degrees). Anything missing or wrong keeps its default and is reported.
struct PowerboatLayout {
    struct Pose {
        engine::Vector3 position{0};
        float heading = 0;
    };
    // Known exercise names: throttles, standingTurn, astern, curve, slowSpeed, docking, mooring.
    std::vector<std::string> exercises{"throttles", "standingTurn", "astern", "curve",
                                       "slowSpeed", "docking",      "mooring"};
    int standingTurnTests = 3;
    int asternTests = 2;
    int curveTests = 3;
    Pose spawn;
    std::vector<engine::Vector3> slalom{{-6, 0, 30}, {6, 0, 30},  {-6, 0, 55},
                                        {6, 0, 55},  {-6, 0, 80}, {6, 0, 80}};
    Pose finish{{0, 0, 95}, 0};
    Pose pontoon{{-30, 0, 40}, 0};
    engine::Vector3 mooringBuoy{28, 0, 60};
};

struct PowerboatLayoutResult {
    PowerboatLayout layout;
    std::vector<std::string> problems;
};

inline constexpr const char* kPowerboatExerciseNames[] = {"throttles", "standingTurn", "astern", "curve",
                                                          "slowSpeed", "docking",      "mooring"};

PowerboatLayoutResult ParsePowerboatLayout(std::string_view jsonText, std::string_view source);
// Reads the resource and logs its problems; the defaults when it cannot be read.
PowerboatLayout LoadPowerboatLayout(std::string_view resourceName = "levels/powerboat");
