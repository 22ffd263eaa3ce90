/*
 * Builds the lesson from a layout file, with built-in positions to fall back on. The two set-ups
 * are read first, since the first one's start also places the boat when the stage is made. The
 * manager then receives the boat, the cameras, both set-ups and the panels, and the close buttons
 * of the cards report back to it. What is left active at the end is the opening state: the first
 * set-up and the briefing, with the sailing widgets and the play panel hidden.
 */
#include "game/scenes/ManOverboard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/Creatures.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/MeshBuilder.h"
#include "game/art/ShowcaseMotion.h"
#include "game/lessons/mob/MOBManager.h"
#include "game/lessons/mob/ManOverboard.h"
#include "game/localization/TextKeys.h"
#include "game/scenes/SailingLessonStage.h"
#include "game/ui/CallOnClick.h"
#include "game/ui/UiKit.h"
#include "game/ui/awards/CongratulationsLayout.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/UICompass.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Palette = UiKit::Palette;
using Pose = FreeSailLayout::Pose;

// The boat's starting pose, with its heading in degrees, and the place of the person. Only x and z
// of the person are used; BuildMobSetup puts them at height 0.
struct MobSetupSpec {
    Pose start;
    Vector3 person{0};
};

// Takes the built-in set-up by value and overwrites it field by field, handing each present value
// to the reader as the fallback. A missing entry, or one that is not an object, logs a warning and
// returns the built-in set-up whole.
MobSetupSpec ReadMobSetup(const nlohmann::json& lesson, const char* name, MobSetupSpec spec) {
    auto it = lesson.find(name);
    if (it == lesson.end() || !it->is_object()) {
        engine::Log::Warning(std::string("Man overboard layout: no \"") + name +
                             "\" set-up; using the built-in one");
        return spec;
    }
    spec.start = LessonPose(*it, "start", spec.start);
    spec.person = LessonPoint(*it, "person", spec.person);
    return spec;
}

// Searches depth first, the root itself included, and returns the first match or null. With
// duplicate names the earlier branch wins.
Transform* MobFind(Transform& root, std::string_view name) {
    if (root.gameObject().name == name) return &root;
    for (Transform* child : root.children()) {
        if (Transform* found = MobFind(*child, name)) return found;
    }
    return nullptr;
}

// A set-up: the person in the water, waving, with the trigger the boat must keep out of and the pick-up
// reach around them, and the lifebuoy thrown to them.
GameObject& BuildMobSetup(const char* name, const MobSetupSpec& spec, const art::ArtMaterials& materials) {
    // Everything hangs under one parent, so switching that object on or off shows or hides the
    // person and the lifebuoy together.
    GameObject& setup = GameObject::Create(name);
    // Static, so the mesh is built on the first call and the second set-up shares it.
    static const art::SharedModel personModel = art::SharedModel::From(art::BuildPersonInWater());
    GameObject& person = art::Instantiate(personModel, "Person", materials, &setup.transform());
    person.transform().SetPosition({spec.person.x, 0, spec.person.z});
    auto& ride = person.AddComponent<art::FloatOnWaves>();
    ride.tiltScale = 0.8f;
    auto& sphere = person.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(1.0f);
    // As a trigger the sphere reports the boat without pushing it away.
    sphere.SetIsTrigger(true);
    person.AddComponent<ManOverboard>();
    person.AddComponent<PickUpZone>();
    // A model without the arm part gets no PersonWave, rather than one with a null arm.
    if (Transform* arm = MobFind(person.transform(), art::parts::WavingArm)) {
        person.AddComponent<PersonWave>().arm = arm;
    }

    static const art::SharedModel buoyModel = art::SharedModel::From(
        "Lifebuoy",
        art::Merge({art::Torus(0.36f, 0.1f, 20, 8, {0.92f, 0.22f, 0.16f, 1}),
                    art::Translated(art::Box({0.22f, 0.05f, 0.22f}, {1, 1, 1, 1}), {0.36f, 0.06f, 0})}));
    GameObject& buoy = art::Instantiate(buoyModel, "Lifebuoy", materials, &setup.transform());
    // About 1.7 from the person, sqrt(1.6² + 0.6²), so the buoy's centre lies outside the
    // trigger's radius of 1. For a person at (0, 0, -120) it floats at (1.6, 0, -119.4).
    buoy.transform().SetPosition({spec.person.x + 1.6f, 0, spec.person.z + 0.6f});
    buoy.AddComponent<art::FloatOnWaves>().tiltScale = 0.9f;
    // Handed back inactive; the caller decides which set-up shows.
    setup.SetActive(false);
    return setup;
}

// Turns the layout's heading into a rotation about the vertical axis, the form in which the
// manager keeps its two starts.
MOBManager::Pose MobPose(const Pose& p) {
    return {p.position, Quat::Euler(0, p.heading, 0)};
}

}  // namespace

void BuildManOverboardScene(engine::Scene& /*scene*/) {
    const LessonLayoutFile file = LoadLessonLayout("levels/mob");
    const nlohmann::json& lesson = file.lesson;
    // In both defaults the boat starts about 35 from the person and heads roughly at them. In the
    // first the person lies 28.5 along x and 20.5 along z from the start, a bearing of about 54
    // degrees against a heading of 60; in the second the bearing is about 299.5 against 300.
    MobSetupSpec first{{{-28.5f, 0, -140.5f}, 60}, {0, 0, -120}};
    MobSetupSpec second{{{70, 0, -177}, 300}, {40, 0, -160}};
    first = ReadMobSetup(lesson, "setup1", first);
    second = ReadMobSetup(lesson, "setup2", second);
    OverheadView overhead;
    overhead.lookAt = LessonPoint(lesson, "overheadLookAt", {20, 0, -140});
    // The fallback hangs on the point just read, so a layout that moves only overheadLookAt takes
    // the camera along. With both defaults it stands at (20, 85, -185).
    overhead.position = LessonPoint(lesson, "overheadCamera", overhead.lookAt + Vector3(0, 85, -45));

    SailingLessonStage stage = BuildSailingLessonStage(file.harbour, first.start, overhead, false);
    const art::ArtMaterials materials = art::ArtMaterials::Make();

    GameObject& managerObject = GameObject::Create("MOBManager");
    MOBManager& manager = managerObject.AddComponent<MOBManager>();
    manager.playerBoat = stage.boat;
    manager.main = stage.mainCamera;
    manager.overhead = stage.overheadCamera;
    // The same pose that placed the boat on the stage, so the first attempt and the opening view
    // agree.
    manager.setup1transform = MobPose(first.start);
    manager.setup2transform = MobPose(second.start);
    manager.setup1 = &BuildMobSetup("Setup1", first, materials);
    manager.setup2 = &BuildMobSetup("Setup2", second, materials);
    manager.setup1->SetActive(true);

    Transform& safe = *stage.safeArea;
    // The briefing and instruction cards dim the whole screen; their panels sit in its middle, clear of a
    // notch anyway.
    Transform& screen = stage.canvas->transform();
    GameObject& play = UiKit::Node("GameplayUI", &safe);
    UiKit::Rect(play).Stretch();
    GameObject& strip = UiKit::Panel("HintStrip", play.transform(), {620, 56}, {0, 0}, Palette::dim, 16);
    UiKit::Pinned(strip, {0.5f, 1}, {620, 56}, {0, -236});
    engine::Text& hint = UiKit::Phrase("Hint", strip.transform(), {596, 50}, {0, 0}, TextKeys::mobHint, 20);
    hint.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    // Longer translations wrap and then shrink from 20 towards 13 to stay inside the strip.
    hint.resizeTextForBestFit = true;
    hint.resizeTextMinSize = 13;
    hint.resizeTextMaxSize = 20;
    play.SetActive(false);
    manager.gameplayUI = &play;
    // Under the play panel the compass is shown and hidden with it, which is why it is absent from
    // the widgets switched off at the end.
    if (stage.hud.compass) stage.hud.compass->transform().SetParent(&play.transform());
    manager.win = &BuildLessonBanner(safe, "PickedUp", TextKeys::mobPickedUp, {0.35f, 0.95f, 0.45f, 1});
    manager.lose = &BuildLessonBanner(safe, "RunDown", TextKeys::mobFail, {1.0f, 0.42f, 0.35f, 1});

    LessonCard second2 = BuildLessonCard(screen, "Setup2Instructions", TextKeys::lessonManOverboard,
                                         TextKeys::mobSetup2, "CloseButton", TextKeys::uiStart);
    // Both instruction cards are switched off as soon as they are built; the briefing alone is
    // not.
    second2.root->SetActive(false);
    LessonCard first1 = BuildLessonCard(screen, "Setup1Instructions", TextKeys::lessonManOverboard,
                                        TextKeys::mobSetup1, "CloseButton", TextKeys::uiStart);
    first1.root->SetActive(false);
    LessonCard briefing = BuildLessonCard(screen, "Briefing", TextKeys::lessonManOverboard,
                                          TextKeys::mobBriefing, "CloseButton", TextKeys::uiContinue);
    manager.briefingUI = briefing.root;
    manager.setup1InstructionsUI = first1.root;
    manager.setup2InstructionsUI = second2.root;
    // One handler serves all three buttons and is not told which card was closed, so the manager
    // has to know that from its own progress.
    for (const LessonCard* card : {&briefing, &first1, &second2}) {
        CallOnClick(*card->button, manager, &MOBManager::ClosedInstructionsPanel);
    }
    CongratulationsLayout::Build(stage.canvas->transform());

    // The sailing widgets wait for the first attempt.
    if (stage.hud.boomSlider) stage.hud.boomSlider->gameObject().SetActive(false);
    // The HUD may come without some of its widgets, so each pointer is tested first.
    if (stage.hud.rudderSlider) stage.hud.rudderSlider->gameObject().SetActive(false);
    if (stage.hud.speedometer) stage.hud.speedometer->gameObject().SetActive(false);
    if (stage.hud.windIndicator) stage.hud.windIndicator->gameObject().SetActive(false);
    if (stage.hud.pointOfSailDisplay) stage.hud.pointOfSailDisplay->SetActive(false);
    if (stage.hud.directionHint) stage.hud.directionHint->SetActive(false);
}
