#pragma once

// What the sailing lessons against other boats and the shore share: the harbour dressed from the lesson's
// layout file, the sun and the wind, the learner's day sailor held at its start, the follow camera ("Main
// Camera") and the overhead camera ("OverheadCamera") above the lesson's water, the sailing HUD and a
// lesson canvas ("Canvas", with its safe area "Canvas/SafeArea") for the briefings and results.
//
// A lesson's layout file holds the harbour under "harbour" (as free sailing reads it) and its own marks
// beside it; the lesson builder reads those with the helpers below.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/lessons/freesail/FreeSailHarbour.h"
#include "game/lessons/freesail/FreeSailLayout.h"
#include "game/ui/hud/SailingHud.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class Fader;
class NavBoatControl;

struct LessonLayoutFile {
    FreeSailLayout harbour;
    nlohmann::json lesson = nlohmann::json::object();  // the file without its "harbour"
};

// Reads "levels/<name>"; a missing or broken file is an error naming it, and the lesson gets open water and
// its builder's defaults.
LessonLayoutFile LoadLessonLayout(std::string_view resourceName);

// A pose of the lesson file: {"position": [x, z] or [x, y, z], "heading": degrees}. A missing or bad entry
// logs a warning naming `what` and gives `fallback`.
FreeSailLayout::Pose LessonPose(const nlohmann::json& lesson, std::string_view what,
                                FreeSailLayout::Pose fallback);
engine::Vector3 LessonPoint(const nlohmann::json& lesson, std::string_view what, engine::Vector3 fallback);
float LessonNumber(const nlohmann::json& lesson, std::string_view what, float fallback);

struct OverheadView {
    engine::Vector3 position{0, 60, -40};
    engine::Vector3 lookAt{0, 0, 0};
    float fieldOfView = 50;
};

struct SailingLessonStage {
    FreeSailHarbour harbour;
    engine::GameObject* boat = nullptr;
    NavBoatControl* control = nullptr;
    engine::Transform* respawn = nullptr;  // "RespawnPoint": where the boat comes back after a crash
    engine::Camera* mainCamera = nullptr;
    engine::Camera* overheadCamera = nullptr;
    SailingHud hud;
    engine::GameObject* canvas = nullptr;
    engine::Transform* safeArea = nullptr;
};

// Builds the stage into the scene being built. The follow camera is enabled when `followFirst`, else the
// overhead one; the boat is kinematic until the lesson frees it.
SailingLessonStage BuildSailingLessonStage(const FreeSailLayout& harbour, FreeSailLayout::Pose start,
                                           const OverheadView& overhead, bool followFirst);

// A briefing or instruction card in the middle of the lesson canvas: a title, a wrapped text and one button
// named `buttonName` at its foot.
struct LessonCard {
    engine::GameObject* root = nullptr;  // the cover over the screen that holds the card
    engine::Text* title = nullptr;
    engine::Text* text = nullptr;
    engine::Button* button = nullptr;
};
LessonCard BuildLessonCard(engine::Transform& parent, std::string name, std::string_view titleKey,
                           std::string_view textKey, std::string buttonName, std::string_view buttonKey,
                           bool dimmed = true);

// A banner across the top of the screen that shows and fades (the win and failure overlays).
Fader& BuildLessonBanner(engine::Transform& parent, std::string name, std::string_view key,
                         engine::Color color);
