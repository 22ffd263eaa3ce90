#pragma once

// A navigation course as a designer lays it out: which course it is, where the boat starts, the gates in
// order (each between two marks, with the lanterns' light pattern at night), the hidden stars, the line
// round the sailing area and the awards with their limits. Read from "levels/<levelID>"
// (assets/levels/nav001.json ...). A file that cannot be used at all is an error that names it and the
// course has no gates; a bad entry is left out and a bad value keeps its default, each with a warning that
// names it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct CourseLayout {
    struct Gate {
        std::string name;
        engine::Vector3 position{0};  // the middle of the gate
        float heading = 0;            // the way through it, degrees clockwise from +Z
        float width = 30;             // metres between its two marks
        // At night the marks' lanterns: on for intervals[0], off for intervals[1], ... after startDelay.
        float startDelay = 0;
        std::vector<float> intervals{0.5f, 1.5f};
    };
    struct Awards {
        int star = -1;
        int easyTime = -1;
        float easyTimeLimit = 150;  // seconds
        int hardTime = -1;
        float hardTimeLimit = 120;
        int easyTack = -1;
        int easyTackLimit = 0;  // 0: no award
        int hardTack = -1;
        int hardTackLimit = 0;
    };

    std::string levelID;
    std::string levelName;          // for analytics
    std::string course = "Marina";  // "Marina", "Figure8", "BVI" or "TackingMaster"
    bool night = false;
    engine::Vector3 start{0};
    float startHeading = 90;
    float countdown = 3;  // seconds; 0 starts at once
    float winDelay = 1;
    std::vector<Gate> gates;
    std::vector<engine::Vector3> stars;
    // Cubic Bezier points round the sailing area: anchor, handle, handle, anchor, ...
    std::vector<engine::Vector3> boundary;
    Awards awards;
};

struct CourseLayoutResult {
    CourseLayout layout;
    std::vector<std::string> problems;  // worded for the log
    bool unusable = false;              // nothing of the file could be used
};

// Reads a layout text; never throws. `source` names the file in the problem lines.
CourseLayoutResult ParseCourseLayout(std::string_view jsonText, std::string_view source);
// Reads "levels/<levelID>" and logs every problem.
CourseLayout LoadCourseLayout(std::string_view levelID);
