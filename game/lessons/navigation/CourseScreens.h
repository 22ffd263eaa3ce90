#pragma once

// The course's screens on top of the sailing HUD: the instructions with the boat chooser and the start
// button (as free sailing has them, with the course's name and task), the run clock, the big start
// countdown and the "your time" panel shown at the finish.

#include <string_view>
#include <vector>

#include "game/lessons/freesail/FreeSailScreens.h"

class Countdown;
class FastestTimesDisplay;
class YourTimeWasPanel;

namespace engine {
class Text;
}

struct CourseScreens {
    FreeSailScreens instructions;         // "HUD/Instructions", the play panel and the hints
    engine::GameObject* clock = nullptr;  // "HUD/SafeArea/StopWatch": the run clock's panel
    engine::Text* clockText = nullptr;
    Countdown* countdown = nullptr;      // "HUD/SafeArea/Countdown"
    YourTimeWasPanel* result = nullptr;  // "HUD/SafeArea/YourTime"
    FastestTimesDisplay* resultFastest = nullptr;
};

// `titleKey` and `taskKey` are the phrases of the course's name and of its task.
CourseScreens BuildCourseScreens(SailingHud& hud, const std::vector<BoatChoice>& boats,
                                 std::string_view levelID, std::string_view titleKey,
                                 std::string_view taskKey);
