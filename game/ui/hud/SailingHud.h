#pragma once

// The sailing heads-up display as one canvas named "HUD": the wind dial and compass top left, the point of
// sail top centre, the speedometer top right (left of the game's menu button), the rudder and mainsheet
// sliders along the bottom, the message panel under the point of sail and the direction hint at the side
// edges. Laid out for 1280 x 720 and scaled to the screen, corners anchored to corners, so a wide phone and
// a 4:3 tablet keep every widget apart. The score and stopwatch are made hidden; lessons show them.

#include <string_view>

#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Transform;
class Slider;
class Text;
}  // namespace engine

class CommonUI;
class Messages;
class ScoreDisplay;
class StopWatch;
class UICompass;
class UISpeedometer;
class UIWindIndicator;

struct SailingHudOptions {
    float rudderRange = 35;  // the rudder slider runs from -range to +range degrees
    float boomMax = 80;      // the mainsheet slider's maximum: the boom angle when fully eased
    float boomStart = 30;
    int sortingOrder = 10;
};

struct SailingHud {
    engine::GameObject* root = nullptr;
    engine::Transform* safeArea = nullptr;  // under root: where the widgets stand, clear of a phone's notch
    CommonUI* commonUI = nullptr;
    UIWindIndicator* windIndicator = nullptr;
    UICompass* compass = nullptr;
    UISpeedometer* speedometer = nullptr;
    engine::GameObject* pointOfSailDisplay = nullptr;
    engine::Text* pointOfSailText = nullptr;
    engine::Slider* rudderSlider = nullptr;
    engine::Slider* boomSlider = nullptr;
    engine::GameObject* directionHint = nullptr;  // carries the DirectionHint; its target is the scene's
    Messages* messages = nullptr;
    ScoreDisplay* scoreDisplay = nullptr;
    StopWatch* stopWatch = nullptr;
};

// Builds the HUD into the scene being built and registers its widgets in a new CommonUI.
SailingHud BuildSailingHud(const SailingHudOptions& options = {});

// The top-view icon of a sailboat type by its template name ("DaySailor", "Catamaran",
// "CruisingMonohull"); a plain hull for any other name.
engine::SpritePtr BoatIcon(std::string_view templateName);

// Canvas placement helpers shared by the lesson screens built on this HUD: a rectangle of `size` whose
// pivot sits at `anchor` (0..1 of the parent on both axes), moved by `offset`.
void PlaceAt(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 size,
             engine::Vector2 offset);
