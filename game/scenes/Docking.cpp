/*
 * Assembles the docking lesson from a layout file and hands it to a DockingManager. The layout is
 * read into one DockSetupSpec per scenario, laid over built-in values, and each spec then becomes
 * a landing zone with guide arrows. The manager is the shared hub: it is created before the
 * set-ups and panels because their builders append to its lists or bind buttons and triggers to
 * its methods. Both set-ups, the mode menu, the instruction cards and the play panel are returned
 * inactive, so building the scene starts neither scenario.
 */
#include "game/scenes/Docking.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/Marks.h"
#include "game/art/MeshBuilder.h"
#include "game/core/behaviours/Fader.h"
#include "game/lessons/docking/DockingManager.h"
#include "game/lessons/docking/LandingZone.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/DieOnHitBoat.h"
#include "game/scenes/SailingLessonStage.h"
#include "game/ui/CallOnClick.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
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

// Plain data for one scenario, in world coordinates with headings as turns about the vertical
// axis. The two scenarios differ in these values and not in how they are built.
struct DockSetupSpec {
    Pose start;
    Vector3 zoneCenter{0};
    Vector3 zoneSize{8, 3, 4};  // across the approach, height, along it
    float zoneHeading = 0;
    // May be empty, which gives a set-up with a landing zone and no guide arrows.
    std::vector<Pose> arrows;
};

// The spec argument comes in as the built-in set-up and goes out as the result. Each value read
// from the layout passes the current one as its fallback, so a partial entry can override just
// some fields.
DockSetupSpec ReadDockSetup(const nlohmann::json& lesson, const char* name, DockSetupSpec spec) {
    auto it = lesson.find(name);
    if (it == lesson.end() || !it->is_object()) {
        engine::Log::Warning(std::string("Docking layout: no \"") + name +
                             "\" set-up; using the built-in one");
        return spec;
    }
    const nlohmann::json& s = *it;
    spec.start = LessonPose(s, "start", spec.start);
    spec.zoneCenter = LessonPoint(s, "zoneCenter", spec.zoneCenter);
    // The size travels as a flat pair, width in x and length in y, so the fallback is packed the
    // same way: a built-in {8, 3, 4} goes in as {8, 4, 0} and comes back as {8, 3, 4}.
    const Vector3 size = LessonPoint(s, "zoneSize", {spec.zoneSize.x, spec.zoneSize.z, 0});
    // Both sides must be positive or the earlier size is kept whole, which keeps a flat or
    // inverted box out of the trigger. The height is fixed at 3, whatever the layout says.
    if (size.x > 0 && size.y > 0) spec.zoneSize = {size.x, 3, size.y};
    spec.zoneHeading = LessonNumber(s, "zoneHeading", spec.zoneHeading);
    // An array replaces the built-in arrows altogether, even when it is empty. Without an array
    // the built-in ones stay.
    if (auto a = s.find("arrows"); a != s.end() && a->is_array()) {
        spec.arrows.clear();
        int i = 0;
        for (const nlohmann::json& entry : *a) {
            // LessonPose looks its value up by key, so the bare array entry is wrapped in a
            // one-key object first.
            spec.arrows.push_back(LessonPose(nlohmann::json{{"arrow", entry}}, "arrow", {{0, 0, 0}, 0}));
            ++i;
        }
    }
    return spec;
}

// A set-up: its landing zone, a pale green patch of water with a trigger, and its guide arrows.
GameObject& BuildDockSetup(const char* name, const DockSetupSpec& spec, DockingManager& manager) {
    // The root stays at the origin, so the world positions in the spec hold for its children.
    // Besides returning the root, the call appends one zone and every arrow to the manager's
    // lists, so calling it twice for one scenario would register them twice.
    GameObject& setup = GameObject::Create(name);
    GameObject& zone = GameObject::Create("LandingZone", &setup.transform());
    // Heading turns the box with the zone. The built-in crosswind zone is 10 across and 4 along at
    // heading 90, so its long side lies along world z.
    zone.transform().SetPositionAndRotation({spec.zoneCenter.x, 0, spec.zoneCenter.z},
                                            Quat::Euler(0, spec.zoneHeading, 0));
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize(spec.zoneSize);
    box.SetIsTrigger(true);
    LandingZone& landing = zone.AddComponent<LandingZone>();
    // The listener keeps a Ref and tests it on each call, so an entry that arrives after the
    // manager is gone does nothing.
    engine::Ref<DockingManager> ref(manager);
    landing.onEnter.AddListener([ref] {
        if (ref) ref->EnterLandingZone();
    });
    manager.landingZones.emplace_back(landing);
    GameObject& patch = GameObject::Create("Patch", &zone.transform());
    // The patch takes its width and length from the same zoneSize as the trigger and is a child of
    // the zone, so what the learner sees matches what is detected. Change the two together.
    patch.transform().SetLocalPosition({0, 0.12f, 0});
    patch.AddComponent<engine::MeshFilter>().SetMesh(
        art::Box({spec.zoneSize.x, 0.02f, spec.zoneSize.z}, {0.45f, 1.0f, 0.55f, 1}));
    patch.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::Material::MakeTransparent({0.45f, 1.0f, 0.55f, 0.35f}));

    // Static, so the arrows of both set-ups share one material, made on the first call and kept
    // for the later ones.
    static const std::shared_ptr<engine::Material> arrowMaterial = art::ArtMaterials::Make().solid;
    int index = 0;
    for (const Pose& pose : spec.arrows) {
        GameObject& arrow = GameObject::Create("Arrow" + std::to_string(index++), &setup.transform());
        // The layout gives place and heading; the height is fixed, and any y in the pose is
        // ignored.
        arrow.transform().SetPositionAndRotation({pose.position.x, 0.35f, pose.position.z},
                                                 Quat::Euler(0, pose.heading, 0));
        // The stretch is applied in plan alone, 2.4 in x and z and 1 in y, so the arrow grows
        // without getting thicker.
        arrow.AddComponent<engine::MeshFilter>().SetMesh(art::DoubleSided(
            art::Recolored(art::Scaled(art::BuildWindArrow(), {2.4f, 1, 2.4f}), {1.0f, 0.55f, 0.12f, 1})));
        arrow.AddComponent<engine::MeshRenderer>().SetSharedMaterial(arrowMaterial);
        auto& trigger = arrow.AddComponent<engine::BoxCollider>();
        // This box has its own numbers and does not follow the mesh scale above; resizing the
        // arrow means adjusting both.
        trigger.SetSize({1.6f, 2, 2.4f});
        trigger.SetIsTrigger(true);
        arrow.tag = "arrow";
        manager.arrows.emplace_back(arrow.AddComponent<DieOnHitBoat>());
    }
    // Switched off last, with its children in place, so neither scenario's zone or arrows are in
    // play when the scene opens.
    setup.SetActive(false);
    return setup;
}

// Fenders along the pontoons' faces, where a boat would lie.
void DockFenders(const nlohmann::json& lesson) {
    auto it = lesson.find("fenders");
    // Fenders are decoration, so a layout without them is accepted silently and not even the group
    // object is made.
    if (it == lesson.end() || !it->is_array()) return;
    GameObject& group = GameObject::Create("Fenders");
    const auto materials = art::ArtMaterials::Make();
    // One model is built before the loop and every fender is an instance of it, rather than a mesh
    // of its own.
    const art::SharedModel fender =
        art::SharedModel::From("Fender", art::Cylinder(0.16f, 0.16f, 0.7f, 10, {0.93f, 0.93f, 0.95f, 1}));
    int i = 0;
    for (const nlohmann::json& entry : *it) {
        const Vector3 at = LessonPoint(nlohmann::json{{"fender", entry}}, "fender", {0, 0, 0});
        GameObject& f =
            art::Instantiate(fender, "Fender" + std::to_string(i++), materials, &group.transform());
        // Height is fixed here too; the entry supplies x and z.
        f.transform().SetPosition({at.x, 0.05f, at.z});
    }
}

// The menu root stretches over its parent and carries the focus scope, while the visible panel is
// a smaller child. Buttons are 76 high at 70, -20 and -130, leaving gaps of 14 and 34, so the way
// out of the lesson stands apart from the two scenarios.
GameObject& BuildDockModeMenu(Transform& parent, DockingManager& manager) {
    GameObject& menu = UiKit::Node("ModeMenu", &parent);
    UiKit::Rect(menu).Stretch();
    menu.AddComponent<engine::FocusScope>();
    GameObject& panel = UiKit::Panel("Panel", menu.transform(), {520, 420});
    Transform& p = panel.transform();
    engine::Text& title = UiKit::Phrase("Title", p, {480, 56}, {0, 160}, TextKeys::rowChooseScenario, 32);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    engine::Button& windward = UiKit::Button("WindwardButton", p, {420, 76}, {0, 70}, TextKeys::dockWindward);
    CallOnClick(windward, manager, &DockingManager::SwitchToWindward);
    engine::Button& crosswind =
        UiKit::Button("CrosswindButton", p, {420, 76}, {0, -20}, TextKeys::dockCrosswind);
    CallOnClick(crosswind, manager, &DockingManager::SwitchToCrosswind);
    engine::Button& mainMenu =
        UiKit::Button("MainMenuButton", p, {420, 76}, {0, -130}, TextKeys::uiMainMenu, Palette::secondary);
    CallOnClick(mainMenu, manager, &DockingManager::LoadMainMenu);
    // Captions come from text keys and vary in length, so each may shrink from 26 down to 16 to
    // stay within its button.
    for (engine::Button* b : {&windward, &crosswind, &mainMenu})
        UiLook::FitText(*UiKit::ButtonLabel(*b), 16, 26);
    menu.SetActive(false);
    return menu;
}

// A scenario's instructions with the docking method under them.
GameObject& BuildDockInstructions(Transform& parent, DockingManager& manager, const char* name,
                                  std::string_view title, std::string_view text, std::string_view method,
                                  engine::GameObject*& methodPanel) {
    LessonCard card = BuildLessonCard(parent, name, title, text, "StartButton", TextKeys::uiStart);
    // The card does not hand out its panel, so it is reached as the parent of the card's text; the
    // method line must sit in that same panel.
    Transform& p = card.text->transform().parent()->gameObject().transform();
    // Makes room for the method line. Measured from their centres, the text spans 105 down to -5
    // and the method -5 down to -95, so they meet without overlapping; changing one height means
    // moving the other.
    UiKit::Rect(card.text->gameObject()).SetAnchoredPosition({0, 50});
    UiKit::Rect(card.text->gameObject()).SetSizeDelta({680, 110});
    engine::Text& how = UiKit::Phrase("Method", p, {680, 90}, {0, -50}, method, 22,
                                      engine::TextAnchor::MiddleCenter, Palette::mutedText);
    how.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    how.resizeTextForBestFit = true;
    how.resizeTextMinSize = 14;
    how.resizeTextMaxSize = 22;
    // Handed back through the reference parameter so that the manager can hold the method line
    // separately from the card around it.
    methodPanel = &how.gameObject();
    // Both scenarios' Start buttons call the same method with no argument, so the manager must
    // already know which scenario was picked.
    CallOnClick(*card.button, manager, &DockingManager::StartGameplay);
    card.root->SetActive(false);
    return *card.root;
}

// What the learner sees while sailing: the hint pinned to the top centre and the way back to the
// mode menu at the top right. It is returned inactive, and the compass is later moved under it.
GameObject& BuildDockPlayPanel(Transform& parent, DockingManager& manager) {
    GameObject& play = UiKit::Node("GameplayUI", &parent);
    UiKit::Rect(play).Stretch();
    GameObject& strip = UiKit::Panel("HintStrip", play.transform(), {620, 56}, {0, 0}, Palette::dim, 16);
    UiKit::Pinned(strip, {0.5f, 1}, {620, 56}, {0, -236});
    engine::Text& hint =
        UiKit::Phrase("Hint", strip.transform(), {596, 50}, {0, 0}, TextKeys::dockStayInZone, 20);
    hint.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    hint.resizeTextForBestFit = true;
    hint.resizeTextMinSize = 13;
    hint.resizeTextMaxSize = 20;
    engine::Button& modes = UiKit::Button("ModesButton", play.transform(), {200, UiLook::touchHeight}, {0, 0},
                                          TextKeys::rowScenarios, Palette::secondary, 22);
    UiKit::Pinned(modes.gameObject(), {1, 1}, {200, UiLook::touchHeight}, {-120, -340});
    CallOnClick(modes, manager, &DockingManager::SwitchToModeMenu);
    play.SetActive(false);
    return play;
}

// The layout's pose holds a heading while the manager's holds a full rotation; the turn is about
// the vertical axis, so the boat starts level.
DockingManager::Pose DockAsPose(const Pose& p) {
    return {p.position, Quat::Euler(0, p.heading, 0)};
}

}  // namespace

void BuildDockingScene(engine::Scene& /*scene*/) {
    const LessonLayoutFile file = LoadLessonLayout("levels/docking");
    const nlohmann::json& lesson = file.lesson;
    // Fallbacks for a layout that lacks a set-up or some of its fields. They carry no arrows, so
    // guide arrows come from the layout alone.
    DockSetupSpec windwardSpec{{{-70, 0, 22}, 40}, {-48, 0, 56}, {8, 3, 4}, 0, {}};
    DockSetupSpec crosswindSpec{{{5, 0, 52}, 80}, {36, 0, 66}, {10, 3, 4}, 90, {}};
    windwardSpec = ReadDockSetup(lesson, "windward", windwardSpec);
    crosswindSpec = ReadDockSetup(lesson, "crosswind", crosswindSpec);
    OverheadView overhead;
    // Read before the camera position, whose fallback is measured from it: with neither given, the
    // camera stands at (-10, 0, 50) + (0, 75, -40) = (-10, 75, 10).
    overhead.lookAt = LessonPoint(lesson, "overheadLookAt", {-10, 0, 50});
    overhead.position = LessonPoint(lesson, "overheadCamera", overhead.lookAt + Vector3(0, 75, -40));

    SailingLessonStage stage = BuildSailingLessonStage(file.harbour, windwardSpec.start, overhead, false);
    DockFenders(lesson);

    GameObject& managerObject = GameObject::Create("DockingManager");
    DockingManager& manager = managerObject.AddComponent<DockingManager>();
    manager.levelID = "dock001";
    manager.levelName = "Docking";
    manager.playerBoat = stage.boat;
    manager.main = stage.mainCamera;
    manager.overhead = stage.overheadCamera;
    manager.windwardStartPosition = DockAsPose(windwardSpec.start);
    manager.crosswindStartPosition = DockAsPose(crosswindSpec.start);
    // The order of these two calls fixes the order of the manager's lists: the windward zone and
    // arrows come first, then the crosswind ones.
    manager.windwardSetup = &BuildDockSetup("WindwardSetup", windwardSpec, manager);
    manager.crosswindSetup = &BuildDockSetup("CrosswindSetup", crosswindSpec, manager);

    Transform& safe = *stage.safeArea;
    // The briefing and instruction cards dim the whole screen; their panels sit in its middle, clear of a
    // notch anyway.
    Transform& screen = stage.canvas->transform();
    manager.gameplayUI = &BuildDockPlayPanel(safe, manager);
    // Moved under the play panel, the compass shows and hides with it, which is why it is not
    // among the widgets switched off below.
    if (stage.hud.compass) stage.hud.compass->transform().SetParent(&manager.gameplayUI->transform());
    manager.win = &BuildLessonBanner(safe, "Win", TextKeys::rowSuccess, {0.35f, 0.95f, 0.45f, 1});
    manager.lose = &BuildLessonBanner(safe, "Lose", TextKeys::uiCrashed, {1.0f, 0.42f, 0.35f, 1});
    manager.modeMenu = &BuildDockModeMenu(safe, manager);
    GameObject* perpendicular = nullptr;
    GameObject* parallel = nullptr;
    manager.windwardInstructions = &BuildDockInstructions(
        screen, manager, "WindwardInstructions", TextKeys::dockWindward, TextKeys::dockWindwardInstructions,
        TextKeys::dockPerpendicular, perpendicular);
    manager.crosswindInstructions =
        &BuildDockInstructions(screen, manager, "CrosswindInstructions", TextKeys::dockCrosswind,
                               TextKeys::dockCrosswindInstructions, TextKeys::dockParallel, parallel);
    // Copied after both cards are built, since these pointers are null until the builders fill
    // them.
    manager.perpendicularMethodUI = perpendicular;
    manager.parallelMethodUI = parallel;
    LessonCard briefing = BuildLessonCard(screen, "Briefing", TextKeys::lessonDocking, TextKeys::dockBriefing,
                                          "CloseButton", TextKeys::uiContinue);
    manager.briefingUI = briefing.root;
    // Closing the briefing leads to the mode menu, where a scenario is chosen.
    CallOnClick(*briefing.button, manager, &DockingManager::SwitchToModeMenu);

    // The sailing widgets wait for the first attempt.
    if (stage.hud.boomSlider) stage.hud.boomSlider->gameObject().SetActive(false);
    if (stage.hud.rudderSlider) stage.hud.rudderSlider->gameObject().SetActive(false);
    if (stage.hud.speedometer) stage.hud.speedometer->gameObject().SetActive(false);
    if (stage.hud.windIndicator) stage.hud.windIndicator->gameObject().SetActive(false);
    if (stage.hud.pointOfSailDisplay) stage.hud.pointOfSailDisplay->SetActive(false);
    if (stage.hud.directionHint) stage.hud.directionHint->SetActive(false);
}
