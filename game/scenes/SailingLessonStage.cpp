/*
 * Reads a lesson's layout file and builds the surroundings that a lesson adds its own rules to.
 * The loader splits the file into a harbour layout and the remaining lesson data; the read helpers
 * then take single poses, points and numbers from that data and replace a bad entry with the
 * caller's fallback. The stage builder goes from managers and boat templates through water,
 * harbour and wind to boat, cameras and interface, and returns pointers to the results. Cards and
 * banners are built separately under a parent the lesson chooses.
 */
#include "game/scenes/SailingLessonStage.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/ChaseCamera.h"
#include "game/camera/FollowCamRig.h"
#include "game/camera/HoverFollowCam.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/behaviours/Fader.h"
#include "game/sailing/BoatTemplates.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/WindManager.h"
#include "game/scenes/SailingLessonScene.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"

using engine::GameObject;
using engine::Vector3;
using nlohmann::json;
namespace Quat = engine::Quat;

namespace {

engine::Camera& LessonFollowCamera(GameObject& boat, const FollowCamRig& rig) {
    GameObject& camera = CreateChaseCamera();
    SettleBehind(camera, boat, rig);
    // Where the lesson puts the chase camera back at every start: behind the boat, where it settles.
    GameObject& camPos = GameObject::Create("CamPos", &boat.transform());
    camPos.tag = "CamPos";
    // The world position is copied after SettleBehind has placed the camera. As a child of the
    // boat, the marker then keeps that offset wherever the boat goes.
    camPos.transform().SetPosition(camera.transform().position());
    return *camera.GetComponent<engine::Camera>();
}

engine::Camera& LessonOverheadCamera(const OverheadView& view) {
    GameObject& object = GameObject::Create("OverheadCamera");
    auto& cam = object.AddComponent<engine::Camera>();
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 2500.0f;
    cam.fieldOfView = view.fieldOfView;
    object.transform().SetPosition(view.position);
    object.transform().LookAt(view.lookAt);
    return cam;
}

// Returns a pointer into `lesson` itself, so it holds only while that object lives unchanged. Null
// means the key is absent or `lesson` is not an object; the type of a value that is found is left
// for the caller to check.
const json* Member(const json& lesson, std::string_view what) {
    if (!lesson.is_object()) return nullptr;
    auto it = lesson.find(std::string(what));
    return it == lesson.end() ? nullptr : &*it;
}

// Accepts two or three numbers and refuses other lengths or a non-number element. Two numbers are
// x and z at height 0, so [12, -30] becomes (12, 0, -30).
std::optional<Vector3> ReadPoint(const json& value) {
    if (!value.is_array() || (value.size() != 2 && value.size() != 3)) return std::nullopt;
    for (const json& n : value) {
        if (!n.is_number()) return std::nullopt;
    }
    if (value.size() == 2) return Vector3(value[0].get<float>(), 0, value[1].get<float>());
    return Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

}  // namespace

LessonLayoutFile LoadLessonLayout(std::string_view resourceName) {
    LessonLayoutFile file;
    const std::string source(resourceName);
    std::optional<std::string> text = engine::Resources::LoadText(resourceName);
    if (!text) {
        engine::Log::Error("Lesson layout \"" + source +
                           "\" could not be read; the lesson is sailed on open water");
        return file;
    }
    // The last two arguments turn exceptions off and let the file contain comments. A syntax error
    // therefore arrives as a discarded value, which the next test catches together with valid JSON
    // that is not an object.
    json parsed = json::parse(*text, nullptr, false, true);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error("Lesson layout \"" + source +
                           "\" is not one JSON object; the lesson is sailed on open water");
        return file;
    }
    // The harbour part is turned back into text because its parser takes text. It is erased only
    // after that, since erasing invalidates the iterator. Without this key the harbour stays a
    // default FreeSailLayout and the lesson data is kept as it is.
    if (auto it = parsed.find("harbour"); it != parsed.end()) {
        FreeSailLayoutResult harbour = ParseFreeSailLayout(it->dump(), source);
        for (const std::string& problem : harbour.problems) engine::Log::Warning(problem);
        file.harbour = std::move(harbour.layout);
        parsed.erase(it);
    }
    file.lesson = std::move(parsed);
    return file;
}

// A missing entry and a malformed one end the same way: one warning that names the key, then the
// fallback.
engine::Vector3 LessonPoint(const json& lesson, std::string_view what, engine::Vector3 fallback) {
    const json* value = Member(lesson, what);
    std::optional<Vector3> point = value ? ReadPoint(*value) : std::nullopt;
    if (!point) {
        engine::Log::Warning("Lesson layout: \"" + std::string(what) +
                             "\" is missing or not a point; using " + "the built-in one");
        return fallback;
    }
    return *point;
}

// The pose is taken whole or not at all. A file that gives a good position but no numeric heading
// gets the fallback for both, so a start never mixes the file's place with the built-in direction.
FreeSailLayout::Pose LessonPose(const json& lesson, std::string_view what, FreeSailLayout::Pose fallback) {
    const json* value = Member(lesson, what);
    if (!value || !value->is_object()) {
        engine::Log::Warning("Lesson layout: \"" + std::string(what) + "\" is missing or not a pose; using " +
                             "the built-in one");
        return fallback;
    }
    FreeSailLayout::Pose pose = fallback;
    // The presence test must come first: `value` points to const JSON, where operator[] on a
    // missing key is undefined behaviour instead of inserting a null.
    std::optional<Vector3> position =
        value->contains("position") ? ReadPoint((*value)["position"]) : std::nullopt;
    const json* heading = Member(*value, "heading");
    if (!position || !heading || !heading->is_number()) {
        engine::Log::Warning("Lesson layout: \"" + std::string(what) +
                             "\" needs a position and a heading; using the built-in one");
        return fallback;
    }
    pose.position = *position;
    pose.heading = heading->get<float>();
    return pose;
}

// Whole numbers pass the test as well as fractions, so 40 and 40.0 in the file give the same
// float.
float LessonNumber(const json& lesson, std::string_view what, float fallback) {
    const json* value = Member(lesson, what);
    if (!value || !value->is_number()) {
        engine::Log::Warning("Lesson layout: \"" + std::string(what) +
                             "\" is missing or not a number; using " + "the built-in one");
        return fallback;
    }
    return value->get<float>();
}

SailingLessonStage BuildSailingLessonStage(const FreeSailLayout& harbourLayout, FreeSailLayout::Pose start,
                                           const OverheadView& overhead, bool followFirst) {
    SailingLessonStage stage;
    // Started on its own (--scene ...) the lesson still has its pause button, menus and summary.
    GameManager::instance();
    SoundtrackManager::instance();
    // The templates must be registered before the day sailor is instantiated by name further down.
    RegisterBoatTemplates();
    LessonDaylight();
    stage.harbour = BuildFreeSailHarbour(harbourLayout);
    LessonWind(start.position);

    GameObject& respawn = GameObject::Create("RespawnPoint");
    respawn.transform().SetPositionAndRotation(start.position, Quat::Euler(0, start.heading, 0));
    stage.respawn = &respawn.transform();
    GameObject* boat = engine::Templates::Instantiate(BoatTemplateNames::DaySailor, start.position,
                                                      Quat::Euler(0, start.heading, 0));
    if (!boat) {
        engine::Log::Error("The lesson has no boat: the template \"" +
                           std::string(BoatTemplateNames::DaySailor) + "\" is missing");
    } else {
        boat->name = BoatTemplateNames::DaySailor;
        if (auto* body = boat->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
        stage.control = boat->GetComponent<NavBoatControl>();
        if (stage.control) stage.control->SetRespawnTransform(&respawn.transform());
        // The rig is sized for a boat 4.5 long, which fits because this stage instantiates no
        // other boat than the day sailor.
        const FollowCamRig rig = FollowCamRigForLength(4.5f);
        AttachFollowCamTarget(*boat, rig);
        stage.mainCamera = &LessonFollowCamera(*boat, rig);
    }
    stage.boat = boat;
    stage.overheadCamera = &LessonOverheadCamera(overhead);
    if (stage.mainCamera) stage.mainCamera->SetEnabled(followFirst);
    // One camera is enabled and the other is not. With followFirst set and a boat present the
    // follow camera wins; with followFirst false the overhead one does. Without a boat there is no
    // follow camera, so the overhead one is enabled whatever followFirst says, and the scene still
    // has a view.
    stage.overheadCamera->SetEnabled(!followFirst || !stage.mainCamera);

    stage.hud = BuildSailingHud();
    GameObject& canvas = UiKit::Canvas("Canvas", 20);
    UiKit::Rect(canvas).Stretch();
    stage.canvas = &canvas;
    stage.safeArea = &UiKit::SafeArea(canvas);
    return stage;
}

LessonCard BuildLessonCard(engine::Transform& parent, std::string name, std::string_view titleKey,
                           std::string_view textKey, std::string buttonName, std::string_view buttonKey,
                           bool dimmed) {
    namespace Palette = UiKit::Palette;
    LessonCard card;
    // Both branches move `name`, but just one of them runs. The undimmed root is a bare node, so
    // it is stretched below to fill its parent, which keeps the panel centred on the screen area.
    GameObject& cover =
        dimmed ? UiKit::Cover(std::move(name), parent, Palette::dim) : UiKit::Node(std::move(name), &parent);
    if (!dimmed) UiKit::Rect(cover).Stretch();
    card.root = &cover;
    GameObject& panel = UiKit::Panel("Panel", cover.transform(), {760, 400});
    engine::Transform& p = panel.transform();
    engine::Text& title = UiKit::Phrase("Title", p, {700, 60}, {0, 140}, titleKey, 36);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    UiLook::FitText(title, 20, 36);
    card.title = &title;
    engine::Text& text = UiKit::Phrase("Text", p, {680, 190}, {0, 10}, textKey, 26);
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 16;
    text.resizeTextMaxSize = 26;
    card.text = &text;
    card.button = &UiKit::Button(std::move(buttonName), p, {320, UiLook::touchHeight}, {0, -140}, buttonKey,
                                 Palette::primary, 28);
    UiLook::FitText(*UiKit::ButtonLabel(*card.button), 18, 28);
    return card;
}

Fader& BuildLessonBanner(engine::Transform& parent, std::string name, std::string_view key,
                         engine::Color color) {
    engine::Text& text = UiKit::Phrase(std::move(name), parent, {900, 120}, {0, 0}, key, 56);
    UiKit::Pinned(text.gameObject(), {0.5f, 0.5f}, {900, 120}, {0, 110});
    text.fontStyle = engine::FontStyle::Bold;
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 28;
    text.resizeTextMaxSize = 56;
    Fader& fader = text.gameObject().AddComponent<Fader>();
    fader.customColors = true;
    fader.customStartColor = color;
    fader.customEndColor = {color.r, color.g, color.b, 0};
    // The text begins at the end colour, whose alpha is 0, so the banner is invisible until its
    // fader runs. Both colours share red, green and blue, so a fade changes the opacity and not
    // the hue.
    text.color = fader.customEndColor;
    return fader;
}
