#pragma once

// A lesson's mode menu as the sailing lessons show it: a safe-area panel of its own named "ModeMenu" on the
// given canvas, with the lesson's name, "choose a mode" under it and one button per choice from top to
// bottom. The keyboard moves between the choices. Hidden until the lesson shows it.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

struct ModeChoice {
    const char* name;  // the button's object name ("LearnButton")
    std::string_view textKey;
    std::function<void()> action;
    engine::Color color;
};

engine::GameObject& BuildLessonModeMenu(engine::GameObject& canvas, std::string_view lessonKey,
                                        const std::vector<ModeChoice>& choices);
