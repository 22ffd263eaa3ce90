/*
 * Builds a lesson in which the learner's boat meets another sailboat or a motor boat, with trigger
 * volumes on the water marked right or wrong. Poses and volumes are read from a layout file, and
 * the poses have built-in fallbacks. The builder makes the stage, marks, vessels and volumes
 * first, then the manager that is handed pointers to them, and last the panels, whose buttons call
 * back into that manager. A scenario number from 0 to 4 ties together the volume groups, the order
 * of the menu buttons and the argument of StartScenario. Much of the result starts inactive and
 * has to be switched on when its scenario or panel comes up.
 */
#include "game/scenes/RightOfWay.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/PartNames.h"
#include "game/art/Powerboat.h"
#include "game/art/Sailboats.h"
#include "game/core/behaviours/Fader.h"
#include "game/lessons/rightofway/RightOfWayManager.h"
#include "game/lessons/rightofway/VesselHeel.h"
#include "game/localization/LKeys.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/AIBoat.h"
#include "game/sailing/BoolCollider.h"
#include "game/sailing/EvilYacht.h"
#include "game/sailing/SailAnimator.h"
#include "game/scenes/SailingLessonStage.h"
#include "game/ui/CallOnClick.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/UICompass.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"
#include "game/ui/menus/MenuArt.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Palette = UiKit::Palette;
using Pose = FreeSailLayout::Pose;
using Scenario = RightOfWayManager::Scenario;

// Starting poses used when the layout leaves one out: a position, then a heading in degrees
// clockwise from +z (north), so 90 points along +x and 270 along -x.
struct RowMarks {
    Pose windward{{-40, 0, 30}, 135};
    Pose leeward{{0, 0, 0}, 300};
    Pose port{{-30, 0, 25}, 225};
    Pose starboard{{0, 0, 0}, 270};
    Pose overrun{{-70, 0, 0}, 90};
};

// Depth-first search that tests the root itself before its children. With duplicate names the
// first match in child order wins, and the result is null when nothing matches, so callers must
// check it.
Transform* RowFind(Transform& root, std::string_view name) {
    if (root.gameObject().name == name) return &root;
    for (Transform* child : root.children()) {
        if (Transform* found = RowFind(*child, name)) return found;
    }
    return nullptr;
}

// A mark is an empty object that carries only a pose. The AI boat and the manager both keep
// pointers to the returned transforms, so the marks have to live as long as they do.
Transform& RowMark(Transform& parent, const char* name, const Pose& pose) {
    GameObject& mark = GameObject::Create(name, &parent);
    mark.transform().SetPositionAndRotation(pose.position, Quat::Euler(0, pose.heading, 0));
    return mark.transform();
}

// Shared physics for both vessels the learner meets. The size is beam, height, length along x, y
// and z, so the hull's bow must lie along z. Callers may change a setting afterwards, as the motor
// boat does with its drag.
engine::Rigidbody& RowVesselBody(GameObject& vessel, float mass, Vector3 size) {
    auto& body = vessel.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetDrag(0.4f);
    body.SetAngularDrag(2);
    body.SetUseGravity(false);
    // A half-second touch of the helm swings the boat through about 50 degrees, at most 57 a second, and
    // the turn dies away over a second: a sharp luff the learner sees in time, not a spin.
    body.SetMaxAngularVelocity(1.0f);
    // Leaves only sliding on the water plane and turning about the vertical. The hull cannot roll
    // or pitch, so any lean has to be shown on the model child, which is why VesselHeel gets the
    // body and the model separately.
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                        engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationZ);
    // Starts kinematic so that forces do not move the vessel while it waits for its scenario. It
    // will not respond to a push until this is cleared.
    body.SetIsKinematic(true);
    vessel.AddComponent<engine::BoxCollider>().SetSize(size);
    return body;
}

// The other sailboat: a day sailor in the same build as the learner's, sailing a straight track.
GameObject& RowOtherSailboat(const art::ArtMaterials& materials) {
    // The spec supplies both the visible model and the collider's beam and length, so the two stay
    // in step if the design changes.
    const art::SailboatModel spec = art::BuildDaySailor();
    GameObject& boat = GameObject::Create("AIBoat");
    GameObject& model =
        art::Instantiate(art::SharedModel::From(spec.model), "Model", materials, &boat.transform());
    engine::Rigidbody& body = RowVesselBody(boat, 250, {spec.beam, 0.8f, spec.length});
    AIBoat& ai = boat.AddComponent<AIBoat>();
    ai.m_body = &body;
    // The sail and boom are looked up by part name inside the instantiated model. If a part is
    // absent the boat is still built, and the matching AIBoat field keeps its default.
    if (Transform* sail = RowFind(model.transform(), art::parts::Mainsail)) {
        auto& animator = sail->gameObject().AddComponent<SailAnimator>();
        animator.parameter = "sailtrim";
        ai.sail = &animator;
    }
    // The field is called mast, but the part it receives is the boom.
    if (Transform* boom = RowFind(model.transform(), art::parts::Boom)) ai.mast = boom;
    VesselHeel& heel = boat.AddComponent<VesselHeel>();
    heel.body = &body;
    heel.model = &model.transform();
    // The heel is scaled against the same cruise speed the AI boat uses, so a change to that
    // constant reaches both.
    heel.cruiseSpeed = AIBoat::CruiseSpeed;
    return boat;
}

// The motor boat that does not give way.
GameObject& RowMotorBoat(const art::ArtMaterials& materials) {
    const art::PowerboatModel spec = art::BuildPowerboat();
    GameObject& boat = GameObject::Create("MotorBoat");
    GameObject& model =
        art::Instantiate(art::SharedModel::From(spec.model), "Model", materials, &boat.transform());
    // Its push against the water's drag settles at about 5 m/s: quicker than the sailboats, not a rocket.
    engine::Rigidbody& body = RowVesselBody(boat, 20000, {spec.beam, 1.0f, spec.length});
    // Replaces the 0.4 set by RowVesselBody, so it has to come after that call. The settling speed
    // depends on this drag, so change it together with the yacht's push.
    body.SetDrag(1.0f);
    EvilYacht& yacht = boat.AddComponent<EvilYacht>();
    yacht.canDie = false;
    VesselHeel& heel = boat.AddComponent<VesselHeel>();
    heel.body = &body;
    heel.model = &model.transform();
    // No lean from sailing for this vessel, which leaves the turn as its source of heel.
    heel.sailingHeel = 0;
    heel.turnHeel = -8;  // a motor boat leans into its turn
    return boat;
}

// One judging area as read from the layout. Size is the extent along x and z before the heading
// turns it, and the height of the center is dropped when the volume is placed.
struct RowVolumeSpec {
    int group = 0;  // 0..3 the sailing scenarios, 4 the powerboat
    bool isTrue = false;
    Vector3 center{0};
    Vector2 size{10, 10};
    float heading = 0;
};

// Turns the layout's list into checked specs. A missing list gives an empty result and a bad entry
// is skipped, each with a warning, so the scene still builds from a partly wrong layout.
std::vector<RowVolumeSpec> RowReadVolumes(const nlohmann::json& lesson) {
    std::vector<RowVolumeSpec> volumes;
    auto it = lesson.find("volumes");
    if (it == lesson.end() || !it->is_array()) {
        engine::Log::Warning("Right of way layout: no \"volumes\" list; no scenario can be decided");
        return volumes;
    }
    // Counts every entry, including those left out, so the number in a warning is the entry's
    // zero-based place in the layout list.
    int index = 0;
    for (const nlohmann::json& entry : *it) {
        RowVolumeSpec v;
        // The order of the tests matters: each presence or type check comes before the access that
        // relies on it, because reading a JSON value as the wrong type throws. Heading is not
        // tested because it is optional and defaults to 0.
        const bool good = entry.is_object() && entry.contains("scenario") &&
                          entry["scenario"].is_number_integer() && entry.contains("isTrue") &&
                          entry["isTrue"].is_boolean() && entry.contains("center") &&
                          entry.contains("size") && entry["size"].is_array() && entry["size"].size() == 2 &&
                          entry["size"][0].is_number() && entry["size"][1].is_number();
        if (good) {
            v.group = entry["scenario"].get<int>();
            v.isTrue = entry["isTrue"].get<bool>();
            v.center = LessonPoint(entry, "center", v.center);
            v.size = {entry["size"][0].get<float>(), entry["size"][1].get<float>()};
            v.heading = entry.value("heading", 0.0f);
        }
        // The test on good cannot be dropped: an entry that failed the checks still holds the
        // defaults, group 0 and size 10 by 10, and would pass as a real volume. The group range
        // protects the caller, which uses it to index five groups; a scenario of 5 is left out
        // here.
        if (!good || v.group < 0 || v.group > 4 || v.size.x <= 0 || v.size.y <= 0) {
            engine::Log::Warning("Right of way layout: volume " + std::to_string(index) +
                                 " needs a scenario 0 to 4, isTrue, a center and a positive size; left out");
        } else {
            volumes.push_back(v);
        }
        ++index;
    }
    return volumes;
}

// ---- panels ----

// The graphic of a scenario: the two vessels from above where they start, with their courses ahead of
// them and the wind, beside the rule that applies; the overhead camera shows the real water beyond it.
engine::CanvasGroup& RowGraphic(Transform& parent, RightOfWayManager& manager, const char* name,
                                std::string_view titleKey, std::string_view textKey, const Pose& learner,
                                const Pose& other, bool otherIsMotorBoat) {
    GameObject& root = UiKit::Node(name, &parent);
    UiKit::Rect(root).Stretch();
    engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<engine::FocusScope>();
    // On the left, so that the overhead view of the real boats shows beside it.
    GameObject& panel = UiKit::Panel("Panel", root.transform(), {560, 620});
    UiKit::Pinned(panel, {0, 0.5f}, {560, 620}, {40, 0});
    Transform& p = panel.transform();
    engine::Text& title = UiKit::Phrase("Title", p, {520, 50}, {0, 270}, titleKey, 32);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    UiLook::FitText(title, 18, 32);

    // The picture: north (where the wind comes from) up, scaled to the two starts.
    GameObject& picture = UiKit::Panel("Picture", p, {500, 250}, {0, 105}, Palette::panelInset, 16);
    Transform& pic = picture.transform();
    // The picture is centred on the midpoint between the two starts, so only their relative
    // position shows, not where they lie in the harbour.
    const Vector3 mid = (learner.position + other.position) * 0.5f;
    // Takes the larger of the two separations, with a floor of 10 so that starts at the same spot
    // do not divide by zero below. Starts at (0, 0) and (-30, 25) give a spread of 30 and a scale
    // of 5.
    const float spread = std::max(10.0f, std::max(std::abs(learner.position.x - other.position.x),
                                                  std::abs(learner.position.z - other.position.z)));
    const float scale = 150.0f / spread;
    auto at = [&](const Pose& pose) {
        // World z becomes picture height, flattened by 0.8 to suit the wide panel, and the shift
        // of 30 to the left leaves room for the wind arrow. With the same starts the midpoint is
        // (-15, 12.5), so the boat at (0, 0) lands at (45, -50) and the other at (-105, 50).
        return Vector2((pose.position.x - mid.x) * scale - 30, (pose.position.z - mid.z) * scale * 0.8f);
    };
    auto course = [&](const char* n, const Pose& pose, std::string_view icon, engine::Color color) {
        const Vector2 from = at(pose);
        const float a = pose.heading * engine::Mathf::Deg2Rad;
        // Sine goes to x and cosine to y because headings run clockwise from north: 0 gives (0,
        // 1), up the picture, and 90 gives (1, 0), to the right.
        const Vector2 dir{std::sin(a), std::cos(a)};
        for (int i = 1; i <= 5; ++i) {
            // The dots sit 32, 50, 68, 86 and 104 units from the boat's centre. The first clears
            // the icon, which reaches 23 units ahead.
            const Vector2 dot = from + dir * (18.0f * static_cast<float>(i) + 14.0f);
            MenuArt::Picture(std::string(n) + "Track" + std::to_string(i), pic, {7, 7}, dot,
                             engine::Sprite::Circle(), {color.r, color.g, color.b, 0.8f});
        }
        // The heading is negated because it grows clockwise while the picture's rotation runs the
        // other way; this keeps the bow in line with the dots. The icon is added after its dots so
        // that it draws over them.
        MenuArt::Picture(n, pic, {30, 46}, from, BoatIcon(icon), color, -pose.heading);
    };
    course("Other", other, otherIsMotorBoat ? "Powerboat" : "DaySailor",
           otherIsMotorBoat ? MenuArt::Colors::redHull : Palette::text);
    // Added after the other vessel, so the learner's boat and track stay on top where the two
    // courses cross.
    course("You", learner, "DaySailor", Palette::accent);
    engine::Text& you =
        UiKit::Phrase("YouLabel", pic, {120, 26}, at(learner) + Vector2(0, -40), TextKeys::rowYou, 18,
                      engine::TextAnchor::MiddleCenter, Palette::accent);
    you.fontStyle = engine::FontStyle::Bold;
    MenuArt::Picture("Wind", pic, {26, 44}, {210, 70}, engine::Sprite::Arrow(engine::Sprite::Direction::Down),
                     Palette::mutedText);
    UiKit::Phrase("WindLabel", pic, {130, 24}, {200, 30}, TextKeys::rowWind, 16,
                  engine::TextAnchor::MiddleCenter, Palette::mutedText);

    engine::Text& text = UiKit::Phrase("Text", p, {510, 170}, {0, -110}, textKey, 22);
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 14;
    text.resizeTextMaxSize = 22;
    engine::Button& start =
        UiKit::Button("StartButton", p, {340, UiLook::touchHeight}, {0, -240}, TextKeys::rowTapToSail);
    UiLook::FitText(*UiKit::ButtonLabel(start), 16, 26);
    // The button only reports to the manager; nothing here hides the card.
    CallOnClick(start, manager, &RightOfWayManager::SkippedScenarioIntro);
    // The card starts off in four ways: transparent, not interactable, not blocking clicks, and
    // inactive. Whoever shows it has to undo all of them, since activating the object alone leaves
    // it invisible and its button dead.
    group.alpha = 0;
    group.interactable = false;
    group.blocksRaycasts = false;
    root.SetActive(false);
    return group;
}

// Builds the scenario list, hidden until something activates it. The manager must already exist,
// because the buttons are bound to it here.
GameObject& RowScenarioMenu(Transform& parent, RightOfWayManager& manager) {
    GameObject& menu = UiKit::Node("ScenarioMenu", &parent);
    UiKit::Rect(menu).Stretch();
    menu.AddComponent<engine::FocusScope>();
    GameObject& panel = UiKit::Panel("Panel", menu.transform(), {520, 640});
    Transform& p = panel.transform();
    engine::Text& title = UiKit::Phrase("Title", p, {480, 56}, {0, 272}, TextKeys::rowChooseScenario, 32);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    // The order is a contract: a button's index is the scenario number it starts, so moving a row
    // changes which scenario its label opens.
    const struct {
        const char* name;
        std::string_view key;
    } buttons[] = {
        {"LeewardStandOnButton", TextKeys::rowLeewardStandOn},
        {"LeewardGiveWayButton", TextKeys::rowLeewardGiveWay},
        {"StarboardGiveWayButton", TextKeys::rowStarboardGiveWay},
        {"StarboardStandOnButton", TextKeys::rowStarboardStandOn},
        {"PowerboatButton", TextKeys::rowPowerboat},
    };
    // Rows are 88 apart for buttons 76 high, leaving a gap of 12. Their centres run from 180 down
    // to -172, above the main menu button at -268. A sixth entry would need a new layout as well
    // as a higher loop bound.
    for (int i = 0; i < 5; ++i) {
        engine::Button& button =
            UiKit::Button(buttons[i].name, p, {420, 76}, {0, 180.0f - 88.0f * static_cast<float>(i)},
                          buttons[i].key, Palette::primary, 26);
        UiLook::FitText(*UiKit::ButtonLabel(button), 16, 26);
        // The listener keeps a Ref and tests it, so a click after the manager is gone does
        // nothing. The index is captured by value because the loop variable ends with the loop.
        engine::Ref<RightOfWayManager> ref(manager);
        button.onClick.AddListener([ref, i] {
            if (ref) ref->StartScenario(i);
        });
    }
    engine::Button& mainMenu = UiKit::Button("MainMenuButton", p, {420, 76}, {0, -268}, TextKeys::uiMainMenu,
                                             Palette::secondary, 26);
    CallOnClick(mainMenu, manager, &RightOfWayManager::LoadMainMenu);
    menu.SetActive(false);
    return menu;
}

// Returns the hidden play panel and hands back its hint text through the last parameter, which is
// a reference to the caller's pointer.
GameObject& RowPlayPanel(Transform& parent, RightOfWayManager& manager, engine::Text*& hint) {
    GameObject& play = UiKit::Node("GameplayUI", &parent);
    UiKit::Rect(play).Stretch();
    // Under the row of dials, where a 4:3 screen still has room beside them.
    GameObject& strip = UiKit::Panel("HintStrip", play.transform(), {620, 64}, {0, 0}, Palette::dim, 16);
    UiKit::Pinned(strip, {0.5f, 1}, {620, 64}, {0, -236});
    // Starts empty; the manager receives this text and can fill it during play. Long hints wrap
    // first and then shrink from 20 down to 13 to stay inside the strip.
    engine::Text& text = UiKit::Label("Hint", strip.transform(), {596, 58}, {0, 0}, "", 20);
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 13;
    text.resizeTextMaxSize = 20;
    hint = &text;
    engine::Button& menu = UiKit::Button("MenuButton", play.transform(), {200, UiLook::touchHeight}, {0, 0},
                                         TextKeys::rowScenarios, Palette::secondary, 22);
    UiKit::Pinned(menu.gameObject(), {1, 1}, {200, UiLook::touchHeight}, {-120, -340});
    CallOnClick(menu, manager, &RightOfWayManager::SwitchToMenu);
    play.SetActive(false);
    return play;
}

}  // namespace

// Assembles the whole lesson. The scene argument is unused, since objects are made through
// GameObject::Create. The order follows the dependencies: marks before the stage and the vessels,
// volumes before the AI boat's trigger list, and the manager before any panel that binds a button
// to it.
void BuildRightOfWayScene(engine::Scene& /*scene*/) {
    const LessonLayoutFile file = LoadLessonLayout("levels/rightofway");
    const nlohmann::json& lesson = file.lesson;
    RowMarks marks;
    // Each built-in pose is passed in as its own fallback, so a layout may override some marks and
    // leave the rest.
    marks.windward = LessonPose(lesson, "windward", marks.windward);
    marks.leeward = LessonPose(lesson, "leeward", marks.leeward);
    marks.port = LessonPose(lesson, "port", marks.port);
    marks.starboard = LessonPose(lesson, "starboard", marks.starboard);
    marks.overrun = LessonPose(lesson, "overrun", marks.overrun);
    OverheadView overhead;
    overhead.lookAt = LessonPoint(lesson, "overheadLookAt", {-20, 0, 15});
    // The fallback is relative to the look-at point, so that must be read first. With the default
    // point (-20, 0, 15) the camera stands at (-20, 90, -30), and a layout that moves only the
    // point takes the camera along.
    overhead.position = LessonPoint(lesson, "overheadCamera", overhead.lookAt + Vector3(0, 90, -45));

    SailingLessonStage stage = BuildSailingLessonStage(file.harbour, marks.starboard, overhead, true);

    GameObject& markRoot = GameObject::Create("Marks");
    Transform& windward = RowMark(markRoot.transform(), "Windward", marks.windward);
    Transform& leeward = RowMark(markRoot.transform(), "Leeward", marks.leeward);
    Transform& port = RowMark(markRoot.transform(), "Port", marks.port);
    Transform& starboard = RowMark(markRoot.transform(), "Starboard", marks.starboard);
    Transform& overrun = RowMark(markRoot.transform(), "Overrun", marks.overrun);

    const art::ArtMaterials materials = art::ArtMaterials::Make();
    GameObject& aiBoat = RowOtherSailboat(materials);
    // The port mark is only the first resting place; the AI boat is also given the marks
    // themselves further down.
    aiBoat.transform().SetPositionAndRotation(port.position(), port.rotation());
    GameObject& motorBoat = RowMotorBoat(materials);
    motorBoat.transform().SetPositionAndRotation(overrun.position(), overrun.rotation());
    // Kept out of the scene until the powerboat scenario needs it.
    motorBoat.SetActive(false);

    // The judging volumes: one group per sailing scenario, switched by the lesson, and the powerboat's.
    GameObject& volumes = GameObject::Create("JudgingVolumes");
    // The position in this list is the scenario number from the layout: 0 to 3 for the sailing
    // scenarios, 4 for the powerboat. The groups must be added in that order.
    std::vector<GameObject*> groups;
    for (int i = 0; i < 4; ++i) {
        groups.push_back(&GameObject::Create("Scenario" + std::to_string(i), &volumes.transform()));
    }
    groups.push_back(&GameObject::Create("Powerboat", &volumes.transform()));
    std::vector<int> counts(groups.size(), 0);
    for (const RowVolumeSpec& v : RowReadVolumes(lesson)) {
        // Numbering is per group and shared by right and wrong volumes, so a group holding right,
        // wrong, right gets Right0, Wrong1, Right2.
        const int n = counts[static_cast<size_t>(v.group)]++;
        GameObject& volume = GameObject::Create((v.isTrue ? "Right" : "Wrong") + std::to_string(n),
                                                &groups[static_cast<size_t>(v.group)]->transform());
        volume.transform().SetPositionAndRotation({v.center.x, 0, v.center.z}, Quat::Euler(0, v.heading, 0));
        auto& box = volume.AddComponent<engine::BoxCollider>();
        // The box is 6 high and sits at height 0, so it reaches 3 above and 3 below the water
        // plane whatever height the layout gives.
        box.SetSize({v.size.x, 6, v.size.y});
        // A trigger reports a boat entering without stopping it; a solid box would act as a wall
        // on the water.
        box.SetIsTrigger(true);
        volume.AddComponent<BoolCollider>().isTrue = v.isTrue;
    }
    // Dereferenced without a test because RowOtherSailboat adds this component to each boat it
    // returns.
    AIBoat& ai = *aiBoat.GetComponent<AIBoat>();
    for (int i = 0; i < 4; ++i) {
        // Only the four sailing groups go to the AI boat. The powerboat's group is handed to the
        // manager instead, so its list index must stay 4.
        ai.scenarioTriggers.emplace_back(groups[static_cast<size_t>(i)]);
        groups[static_cast<size_t>(i)]->SetActive(false);
    }
    groups[4]->SetActive(false);
    ai.windward = &windward;
    ai.leeward = &leeward;
    ai.port = &port;
    ai.starboard = &starboard;
    ai.overtaker = &overrun;

    GameObject& managerObject = GameObject::Create("RightOfWayManager");
    RightOfWayManager& manager = managerObject.AddComponent<RightOfWayManager>();
    manager.levelID = "row001";
    manager.levelName = "Right of Way";
    manager.AIboat = &aiBoat;
    manager.Player = stage.boat;
    manager.MotorBoat = &motorBoat;
    manager.powerboatTriggers = groups[4];
    manager.boatCamera = stage.mainCamera;
    manager.overheadCamera = stage.overheadCamera;
    manager.windward = &windward;
    manager.leeward = &leeward;
    manager.port = &port;
    manager.starboard = &starboard;
    manager.overrun = &overrun;

    Transform& safe = *stage.safeArea;
    // The briefing and instruction cards dim the whole screen; their panels sit in its middle, clear of a
    // notch anyway.
    Transform& screen = stage.canvas->transform();
    engine::Text* hint = nullptr;
    // This call also fills in the hint pointer, so the hint can be passed to the manager only
    // after it.
    manager.gameplayUI = &RowPlayPanel(safe, manager, hint);
    // The compass belongs to sailing: it shows and hides with the play panel.
    if (stage.hud.compass) stage.hud.compass->transform().SetParent(&manager.gameplayUI->transform());
    manager.hintText = hint;
    manager.success = &BuildLessonBanner(safe, "Success", TextKeys::rowSuccess, {0.35f, 0.95f, 0.45f, 1});
    manager.failure = &BuildLessonBanner(safe, "Failure", TextKeys::rowFailure, {1.0f, 0.42f, 0.35f, 1});

    GameObject& graphics = UiKit::Node("Graphics", &safe);
    UiKit::Rect(graphics).Stretch();
    Transform& g = graphics.transform();
    // The first pose passed is the learner's and the second the other vessel's. The fields are
    // named after the pair of marks drawn, while the cards carry the names used on the menu
    // buttons, so match them by the poses when changing one. Swapping the poses swaps which boat
    // is labelled as the learner's.
    manager.port_StarboardStandOnCG =
        &RowGraphic(g, manager, "LeewardStandOn", TextKeys::rowLeewardStandOn, TextKeys::rowGfxLeewardStandOn,
                    marks.starboard, marks.port, false);
    manager.port_StarboardGiveWayCG =
        &RowGraphic(g, manager, "LeewardGiveWay", TextKeys::rowLeewardGiveWay, TextKeys::rowGfxLeewardGiveWay,
                    marks.port, marks.starboard, false);
    manager.windward_LeewardGiveWayCG =
        &RowGraphic(g, manager, "StarboardGiveWay", TextKeys::rowStarboardGiveWay,
                    TextKeys::rowGfxStarboardGiveWay, marks.windward, marks.leeward, false);
    manager.windward_LeewardStandOnCG =
        &RowGraphic(g, manager, "StarboardStandOn", TextKeys::rowStarboardStandOn,
                    TextKeys::rowGfxStarboardStandOn, marks.leeward, marks.windward, false);
    // The learner's pose is again the starboard mark, and the final true selects the powerboat
    // icon and hull colour. With the built-in marks the starts are 70 apart, which gives a scale
    // of about 2.1.
    manager.powerboat_SailboatCG =
        &RowGraphic(g, manager, "Powerboat", TextKeys::rowPowerboat, TextKeys::rowGfxPowerboat,
                    marks.starboard, marks.overrun, true);

    manager.chooseScenarioUI = &RowScenarioMenu(safe, manager);
    LessonCard instructions = BuildLessonCard(screen, "Instructions", TextKeys::lessonRightOfWay,
                                              TextKeys::rowInstructions, "CloseButton", TextKeys::uiContinue);
    // Only this card is hidden here; the briefing is left as its builder made it.
    instructions.root->SetActive(false);
    manager.instructionsUI = instructions.root;
    LessonCard briefing = BuildLessonCard(screen, "Briefing", TextKeys::lessonRightOfWay,
                                          TextKeys::rowBriefing, "CloseButton", TextKeys::uiContinue);
    manager.briefingUI = briefing.root;
    // Both close buttons lead to the same handler, so the manager has to tell from its own state
    // which card was closed.
    CallOnClick(*instructions.button, manager, &RightOfWayManager::ClosedInstructionsPanel);
    CallOnClick(*briefing.button, manager, &RightOfWayManager::ClosedInstructionsPanel);

    // The sailing widgets wait for the first scenario.
    if (stage.hud.boomSlider) stage.hud.boomSlider->gameObject().SetActive(false);
    // Each widget is tested because the stage may come without it. The compass needs no line here:
    // it was moved under the play panel, which is already inactive.
    if (stage.hud.rudderSlider) stage.hud.rudderSlider->gameObject().SetActive(false);
    if (stage.hud.speedometer) stage.hud.speedometer->gameObject().SetActive(false);
    if (stage.hud.windIndicator) stage.hud.windIndicator->gameObject().SetActive(false);
    if (stage.hud.pointOfSailDisplay) stage.hud.pointOfSailDisplay->SetActive(false);
    if (stage.hud.directionHint) stage.hud.directionHint->SetActive(false);
}
