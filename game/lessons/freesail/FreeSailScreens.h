#pragma once

// The free-sailing screens on top of the sailing HUD: the play panel (shown with the HUD's sailing widgets
// once the learner sets off) and the instructions with the boat chooser and the start button.

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

struct SailingHud;
class ProductSelector;

struct BoatChoice {
    std::string templateName;  // the stored boat template
    std::string_view nameKey;  // the phrase of the boat's name
    float topSpeedKnots = 0;
};

struct FreeSailScreens {
    engine::GameObject* gameplayUI =
        nullptr;  // "HUD/SafeArea/GameplayUI": the play panel, holding the compass
    engine::GameObject* instructions = nullptr;   // "HUD/Instructions"
    engine::Button* startButton = nullptr;        // "HUD/Instructions/Panel/StartButton"
    std::vector<ProductSelector*> boatSelectors;  // "HUD/Instructions/Panel/BoatChooser/<template>"
    // "HUD/SafeArea/Hints": the one-time hints on the sliders, the keys (on a desktop) and the camera,
    // one after another the first time the learner sets off; hidden until then.
    engine::GameObject* hints = nullptr;
};

// Builds both into the HUD; the play panel and the HUD's sailing widgets start hidden.
FreeSailScreens BuildFreeSailScreens(SailingHud& hud, const std::vector<BoatChoice>& boats);
