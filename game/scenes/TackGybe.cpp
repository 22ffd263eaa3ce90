/*
 * Builds the tacking and jibing lesson: two marked corridors in the free sailing harbour, one
 * boat, an overhead camera, and the menus and panels around them. The courses come from one
 * function fed with two constant layouts. TackManager is the hub: the builder fills its pointers
 * to courses, start poses, cameras, clock, banners and panels, and the buttons call its methods.
 * Courses, instruction panels, banners and the steering popup are created inactive, so they stay
 * hidden until something activates them.
 */
#include "game/scenes/TackGybe.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/Marks.h"
#include "game/art/MeshBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/behaviours/Fader.h"
#include "game/lessons/freesail/FreeSailHarbour.h"
#include "game/lessons/freesail/FreeSailLayout.h"
#include "game/lessons/tackgybe/TackGybeWinBox.h"
#include "game/lessons/tackgybe/TackManager.h"
#include "game/lessons/tackgybe/TackModuleSteeringPopup.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/BoatTemplates.h"
#include "game/sailing/NavBoatControl.h"
#include "game/save/PrefKeys.h"
#include "game/scenes/SailingLessonScene.h"
#include "game/ui/CallOnClick.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/menus/LessonModeMenu.h"
#include "game/wildlife/DolphinWater.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace Palette = UiKit::Palette;

// A course: a corridor of marks along the wind, the start at one end and the finish line across the other.
struct TackCourseLayout {
    // Name of the course's root object, which holds its marks, fences and finish line.
    const char* name;
    float fromX, toX;    // the corridor's sides
    // The order of the two values sets the direction: endZ may be smaller than startZ, as it is
    // for the jibing course.
    float startZ, endZ;  // the closed end behind the start and the finish line
    Vector3 start;
    // Degrees about the vertical axis. The two courses use 35 and 180 - 35 = 145, so the boat
    // starts at the same angle to the corridor on both, facing opposite ways along it.
    float startHeading;
};
// The tacking course beats 160 m up into the wind; the jibing course runs 180 m down it.
constexpr TackCourseLayout kTackCourse{"TackSetup", -20, 100, -395, -225, {40, 0, -380}, 35};
// This corridor is as wide as the first, 120, and begins 60 beyond its right side, at x 160
// against 100. Its fences and marks therefore stay clear of the other course.
constexpr TackCourseLayout kJibeCourse{"JibeSetup", 160, 280, -205, -395, {220, 0, -220}, 145};
// Distance between neighbouring marks, both along the sides and across the closed end.
constexpr float kTackMarkSpacing = 15;

// Adds one mark to the course. The index only makes the object's name, so callers raise it before
// the call and the names run from Mark1 upwards within a course. The sphere is centred 0.4 above
// the mark's origin, and unlike the fences it is given neither the trigger setting nor the
// collision tag here.
GameObject& TackMark(const art::SharedModel& model, const art::ArtMaterials& materials, Transform& parent,
                     int index, Vector3 at) {
    GameObject& mark = art::Instantiate(model, "Mark" + std::to_string(index), materials, &parent);
    mark.transform().SetPosition(at);
    auto& collider = mark.AddComponent<engine::SphereCollider>();
    collider.SetRadius(1.0f);
    collider.SetCenter({0, 0.4f, 0});
    return mark;
}

// Builds one course as a single object tree, so that switching the root on or off takes marks,
// fences and finish line with it. Positions are set in world coordinates, and the roots are left
// where they are created.
GameObject& TackCourse(const TackCourseLayout& c, const art::ArtMaterials& materials) {
    GameObject& setup = GameObject::Create(c.name);
    GameObject& marks = GameObject::Create("Marks", &setup.transform());
    // The two mark models are built on the first call and kept, so the second course and later
    // builds of the scene reuse them.
    static const art::SharedModel yellow = art::SharedModel::From(art::BuildRaceMark({1.0f, 0.78f, 0.1f, 1}));
    static const art::SharedModel orange =
        art::SharedModel::From(art::BuildRaceMark({1.0f, 0.45f, 0.08f, 1}));
    int index = 0;
    const float dz = c.endZ > c.startZ ? kTackMarkSpacing : -kTackMarkSpacing;
    // The cast rounds down, so the last yellow pair stands short of the finish. The tacking course
    // is 170 long: 170 / 15 gives 11, and rows 0 to 11 run from z -395 to -230, with the orange
    // pair at -225. The jibing course gives 12 and ends at -385, before -395. A length that is an
    // exact multiple of 15 would put a yellow pair on top of the orange one.
    const int rows = static_cast<int>(std::abs(c.endZ - c.startZ) / kTackMarkSpacing);
    for (int i = 0; i <= rows; ++i) {
        const float z = c.startZ + dz * static_cast<float>(i);
        for (float x : {c.fromX, c.toX}) TackMark(yellow, materials, marks.transform(), ++index, {x, 0, z});
    }
    // Along each side, between the marks, a fence the boat cannot slip through: touching it is a crash.
    const float length = std::abs(c.endZ - c.startZ);
    // With the fence centred here and as long as the corridor, it ends exactly at both ends. For
    // the tacking course the middle is -310, and 85 either way reaches -395 and -225.
    const float midZ = (c.startZ + c.endZ) * 0.5f;
    for (float x : {c.fromX, c.toX}) {
        // The exact float comparison is sound because x is a copy of one of these two fields, not
        // a computed value.
        GameObject& fence = GameObject::Create(x == c.fromX ? "FenceLeft" : "FenceRight", &setup.transform());
        fence.tag = NavBoatControl::CollisionTag;
        fence.transform().SetPosition({x, 0, midZ});
        auto& wall = fence.AddComponent<engine::BoxCollider>();
        wall.SetSize({1.5f, 6, length});
        // As a trigger the fence reports the contact without physically stopping the boat.
        wall.SetIsTrigger(true);
    }
    // The closed end behind the start.
    for (float x = c.fromX + kTackMarkSpacing; x < c.toX - 1; x += kTackMarkSpacing) {
        // The corners already have marks from the side rows, so this row starts one spacing in and
        // stops short of the far side. From -20 to 100 it places seven marks, at -5, 10, 25, 40,
        // 55, 70 and 85; the 1 taken off the limit keeps a mark from landing on the corner at 100.
        TackMark(yellow, materials, marks.transform(), ++index, {x, 0, c.startZ});
    }
    // The finish line between two orange marks, drawn on the water; its volume finishes the run as the
    // boat leaves it on the far side.
    const float midX = (c.fromX + c.toX) * 0.5f;
    const float width = c.toX - c.fromX;
    GameObject& finish = GameObject::Create("FinishLine", &setup.transform());
    finish.transform().SetPosition({midX, 0, c.endZ});
    auto& volume = finish.AddComponent<engine::BoxCollider>();
    // The volume is 4 narrower than the corridor, so it ends 2 inside each side line. A fence
    // reaches 0.75 inwards, which leaves a gap of 1.25, and so the finish and the crash volumes do
    // not overlap.
    volume.SetSize({width - 4, 8, 6});
    volume.SetCenter({0, 1, 0});
    volume.SetIsTrigger(true);
    finish.AddComponent<TackGybeWinBox>();
    art::MeshData line;
    const Color white{1, 1, 1, 1};
    const int dashes = 24;
    // Stepping by two draws every second slot. With a width of 120 a slot is 5 long, so twelve
    // dashes alternate with equal gaps: the first spans -60 to -55 and the last 50 to 55.
    for (int i = 0; i < dashes; i += 2) {
        const float x0 = -width * 0.5f + width * static_cast<float>(i) / dashes;
        const float x1 = -width * 0.5f + width * static_cast<float>(i + 1) / dashes;
        // The dashes lie 0.12 above the finish object's origin, which keeps them from coinciding
        // with the flat sea level at 0.
        art::AddQuad(line, {x0, 0.12f, -0.5f}, {x0, 0.12f, 0.5f}, {x1, 0.12f, 0.5f}, {x1, 0.12f, -0.5f},
                     white);
    }
    GameObject& stripe = GameObject::Create("Stripe", &finish.transform());
    stripe.AddComponent<engine::MeshFilter>().SetMesh(art::DoubleSided(std::move(line)));
    stripe.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::Material::MakeUnlit({1.0f, 0.55f, 0.12f, 1}, "FinishLine"));
    for (float x : {c.fromX, c.toX}) TackMark(orange, materials, marks.transform(), ++index, {x, 0, c.endZ});
    // Switched off last, once the tree is complete. Both courses therefore begin hidden, and the
    // caller keeps the returned reference to hand to the manager.
    setup.SetActive(false);
    return setup;
}

// Makes a result banner near the top of the parent. The fader goes from the given colour to the
// same colour at alpha 0, so the text fades without changing hue. The object is left inactive, so
// whoever shows the banner has to activate it as well as run the fader.
Fader& TackBanner(const char* name, Transform& parent, std::string_view key, Color color) {
    engine::Text& text =
        UiKit::Phrase(name, parent, {640, 70}, {0, 0}, key, 40, engine::TextAnchor::MiddleCenter, color);
    text.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(text, 22, 40);
    PlaceAt(text.gameObject(), {0.5f, 1}, {640, 70}, {0, -200});
    Fader& fader = text.gameObject().AddComponent<Fader>();
    fader.customColors = true;
    fader.customStartColor = color;
    fader.customEndColor = {color.r, color.g, color.b, 0};
    text.gameObject().SetActive(false);
    return fader;
}

// Builds what is on screen during a run and stores it in the manager. The clock and the modes
// button sit in one panel that can be hidden as a unit. The two banners hang directly on the safe
// area instead, so hiding the panel does not hide a result.
void TackPlayPanel(const SailingHud& hud, TackManager& manager) {
    GameObject& panel = UiKit::Node("GameplayUI", hud.safeArea);
    UiKit::Rect(panel).Stretch();
    Transform& p = panel.transform();
    // The run clock under the point of sail.
    GameObject& clockBack = UiKit::Node("ClockPanel", &p);
    PlaceAt(clockBack, {0.5f, 1}, {200, 60}, {0, -120});
    engine::Image& back = clockBack.AddComponent<engine::Image>();
    back.sprite = engine::Sprite::RoundedRect(16);
    back.color = {0.05f, 0.13f, 0.23f, 0.82f};
    // The backing is decoration, so it must not catch presses meant for what lies behind it.
    back.raycastTarget = false;
    engine::Text& clock = UiKit::Label("Clock", p, {200, 60}, {0, 0}, "00'00\"", 34);
    clock.fontStyle = engine::FontStyle::Bold;
    // The text is a sibling of its backing, not a child, and uses the same anchor, size and
    // offset. Move one and the other has to follow; the text is created second so that it draws on
    // top.
    PlaceAt(clock.gameObject(), {0.5f, 1}, {200, 60}, {0, -120});
    manager.timerText = &clock;
    engine::Button& modes = UiKit::Button("ModesButton", p, {220, UiLook::touchHeight}, {0, 0},
                                          TextKeys::modeChoose, Palette::secondary, 22);
    UiLook::FitText(*UiKit::ButtonLabel(modes), 14, 22);
    PlaceAt(modes.gameObject(), {1, 1}, {220, UiLook::touchHeight}, {-36, -200});
    CallOnClick(modes, manager, &TackManager::SwitchToModeMenu);
    panel.SetActive(false);
    manager.gameplayUI = &panel;
    manager.win = &TackBanner("WinBanner", *hud.safeArea, TextKeys::tackFinished, {0.30f, 0.86f, 0.45f, 1});
    manager.lose = &TackBanner("LoseBanner", *hud.safeArea, TextKeys::tackCrashed, {1.0f, 0.58f, 0.48f, 1});
}

GameObject& TackModeMenu(GameObject& canvas, TackManager& manager, GameObject& steering) {
    // The button's callback can outlive the popup, so it holds a Ref and tests it instead of
    // keeping a plain reference.
    engine::Ref<GameObject> steeringRef(steering);
    auto showSteering = [steeringRef] {
        if (steeringRef) steeringRef->SetActive(true);
    };
    // Three of the buttons go through the manager, while the steering button only activates the
    // popup and leaves the manager untouched. That is why the popup has to exist before this menu
    // is built.
    return BuildLessonModeMenu(canvas, TextKeys::lessonTackJibe,
                               {{"TackButton", TextKeys::modeTack,
                                 Calling(manager, &TackManager::SwitchToTackMode), Palette::primary},
                                {"JibeButton", TextKeys::modeJibe,
                                 Calling(manager, &TackManager::SwitchToJibeMode), Palette::primary},
                                {"SteeringButton", TextKeys::tackSteering, showSteering, Palette::secondary},
                                {"MainMenuButton", TextKeys::uiMainMenu,
                                 Calling(manager, &TackManager::PressedMainMenuButton), Palette::secondary}});
}

// Builds a hidden instruction page from a title and a list of texts. Both modes use it with the
// same start button callback, which carries no mode, so the manager has to know the chosen course
// already.
GameObject& TackInstructionsPanel(Transform& canvas, const char* name, TackManager& manager,
                                  std::string_view titleKey, std::initializer_list<std::string_view> texts) {
    GameObject& cover = UiKit::Cover(name, canvas, Palette::dim);
    GameObject& panel = UiKit::Panel("Panel", cover.transform(), {760, 540}, {0, 0});
    Transform& p = panel.transform();
    engine::Text& title = UiKit::Phrase("Title", p, {700, 56}, {0, 220}, titleKey, 38);
    title.fontStyle = engine::FontStyle::Bold;
    title.color = Palette::accent;
    float y = 130;
    int i = 0;
    for (std::string_view key : texts) {
        ++i;
        engine::Text& text =
            UiKit::Phrase("Text" + std::to_string(i), p, {680, 100}, {0, y}, key, 24,
                          engine::TextAnchor::MiddleCenter, i == 3 ? Palette::accent : Palette::text);
        UiLook::FitText(text, 16, 24);
        // A text is 100 high, so this step leaves a gap of 5. Three texts are centred at 130, 25
        // and -80, the last ending at -130, above the button at -210. A fourth would be centred at
        // -185 and run into the button. The third is the goal and is drawn in the accent colour.
        y -= 105;
    }
    engine::Button& start =
        UiKit::Button("StartButton", p, {300, UiLook::touchHeight}, {0, -210}, TextKeys::uiStart);
    UiLook::FitText(*UiKit::ButtonLabel(start), 18, 26);
    CallOnClick(start, manager, &TackManager::StartPlaying);
    cover.SetActive(false);
    return cover;
}

// Builds the steering choice with a hand-made toggle. The box is the part that is pressed and the
// tick is the part that shows the state, so both images are handed to the Toggle.
GameObject& TackSteeringPopupPanel(Transform& canvas) {
    GameObject& cover = UiKit::Cover("SteeringPopup", canvas, Palette::dim);
    GameObject& panel = UiKit::Panel("Panel", cover.transform(), {640, 440}, {0, 0});
    Transform& p = panel.transform();
    engine::Text& title = UiKit::Phrase("Title", p, {580, 56}, {0, 160}, TextKeys::tackSteeringTitle, 30);
    title.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(title, 18, 30);
    // The toggle: a box that is ticked for the tiller.
    GameObject& boxObject = UiKit::Node("TillerToggle", &p);
    PlaceAt(boxObject, {0.5f, 0.5f}, {UiLook::touchHeight, UiLook::touchHeight}, {-230, 50});
    engine::Image& box = boxObject.AddComponent<engine::Image>();
    box.sprite = engine::Sprite::RoundedRect(14);
    box.color = Palette::secondary;
    engine::Toggle& toggle = boxObject.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &box;
    GameObject& tickObject = UiKit::Node("Tick", &boxObject.transform());
    PlaceAt(tickObject, {0.5f, 0.5f}, {52, 52}, {0, 0});
    engine::Image& tick = tickObject.AddComponent<engine::Image>();
    tick.sprite = engine::Sprite::Circle("TillerTick");
    tick.color = Palette::accent;
    // The tick covers the middle of the box, so it lets presses through to the toggle underneath.
    tick.raycastTarget = false;
    toggle.graphic = &tick;
    engine::Text& tiller = UiKit::Phrase("TillerText", p, {440, 90}, {40, 50}, TextKeys::tackSteeringTiller,
                                         22, engine::TextAnchor::MiddleLeft, Palette::text);
    UiLook::FitText(tiller, 15, 22);
    engine::Text& wheel = UiKit::Phrase("WheelText", p, {540, 70}, {0, -50}, TextKeys::tackSteeringWheel, 20,
                                        engine::TextAnchor::MiddleCenter, Palette::mutedText);
    UiLook::FitText(wheel, 14, 20);
    engine::Button& ok = UiKit::Button("OkButton", p, {260, UiLook::touchHeight}, {0, -150}, TextKeys::uiOk);
    TackModuleSteeringPopup& popup = cover.AddComponent<TackModuleSteeringPopup>();
    popup.tillerToggle = &toggle;
    engine::Ref<TackModuleSteeringPopup> popupRef(popup);
    // The popup closes through its own component and not through the manager; the Ref guards
    // against a press after the popup has been destroyed.
    ok.onClick.AddListener([popupRef] {
        if (popupRef) popupRef->PressedOkButton();
    });
    cover.SetActive(false);
    return cover;
}

}  // namespace

namespace {

// The pod roams away from both corridors and their fences, so it never swims where a run is judged.
void TackGybeDolphins(const FreeSailLayout& harbour) {
    // The roaming area is the rectangle around both corridors, widened by 80 on each side. With
    // the present layouts that is x -100 to 360 and z -475 to -125. Minimum and maximum are taken
    // over both ends because the jibing course runs towards smaller z.
    std::vector<DolphinKeepClear> keepClear;
    DolphinWaterOptions water;
    water.areaMin =
        Vector3(std::min(kTackCourse.fromX, kJibeCourse.fromX) - 80, 0,
                std::min({kTackCourse.startZ, kTackCourse.endZ, kJibeCourse.startZ, kJibeCourse.endZ}) - 80);
    water.areaMax =
        Vector3(std::max(kTackCourse.toX, kJibeCourse.toX) + 80, 0,
                std::max({kTackCourse.startZ, kTackCourse.endZ, kJibeCourse.startZ, kJibeCourse.endZ}) + 80);
    // A corridor gets seven columns, 120 / 6 = 20 apart, and rows every 15. That makes 7 x 12 = 84
    // points for the tacking course and 7 x 13 = 91 for the jibing one. The 0.1 added to the
    // limits keeps rounding in the repeated additions from dropping the last column or row.
    for (const TackCourseLayout& c : {kTackCourse, kJibeCourse}) {
        // The corridor as a grid of points, close enough that no loop slips between them.
        for (float x = c.fromX; x <= c.toX + 0.1f; x += (c.toX - c.fromX) / 6.0f)
            for (float z = std::min(c.startZ, c.endZ); z <= std::max(c.startZ, c.endZ) + 0.1f; z += 15.0f)
                keepClear.push_back({Vector3(x, 0, z), 10.0f});
    }
    AddDolphinPodClearOf(harbour, std::move(keepClear), water);
}

}  // namespace

// Assembles the lesson in order of dependence: managers and templates first, then the
// surroundings, the courses and the boat, and at the end the manager with the interface that calls
// it.
void BuildTackGybeScene(engine::Scene& /*scene*/) {
    GameManager::instance();
    SoundtrackManager::instance();
    RegisterBoatTemplates();
    const FreeSailLayout layout = LoadFreeSailLayout();
    LessonDaylight();
    BuildFreeSailHarbour(layout);
    // One wind manager serves both courses. It is placed from the tacking start, at (40, 2, -330).
    LessonWind(kTackCourse.start);
    TackGybeDolphins(layout);
    const art::ArtMaterials materials = art::ArtMaterials::Make();
    GameObject& tack = TackCourse(kTackCourse, materials);
    GameObject& jibe = TackCourse(kJibeCourse, materials);
    // The start poses are kept as objects outside the courses, so they stay active while a course
    // is switched off.
    GameObject& tackStart = GameObject::Create("TackStart");
    tackStart.transform().SetPositionAndRotation(kTackCourse.start,
                                                 engine::Quat::Euler(0, kTackCourse.startHeading, 0));
    GameObject& jibeStart = GameObject::Create("JibeStart");
    jibeStart.transform().SetPositionAndRotation(kJibeCourse.start,
                                                 engine::Quat::Euler(0, kJibeCourse.startHeading, 0));

    // The learner's chosen boat.
    const int stored = engine::Preferences::GetInt(PrefKeys::currentBoat, 0);
    const int chosen =
        stored >= 0 && stored < static_cast<int>(BoatTemplateNames::Sailboats.size()) ? stored : 0;
    const std::string boatName(BoatTemplateNames::Sailboats[static_cast<size_t>(chosen)]);
    // The length serves to size the follow camera's rig, not the boat. A sailboat that is not
    // named here is treated as 4.5 long, so a larger new one needs its own case.
    const float length = boatName == BoatTemplateNames::CruisingMonohull ? 10.0f
                         : boatName == BoatTemplateNames::Catamaran      ? 5.5f
                                                                         : 4.5f;
    // The boat and its respawn point are placed at the tacking start whichever mode is chosen
    // later, and the boat is held kinematic from the beginning.
    const LessonBoat boat = SpawnLessonBoat(boatName, length, kTackCourse.start, kTackCourse.startHeading);

    // The overhead view over both courses for the menus.
    GameObject& overheadObject = GameObject::Create("OverheadCamera");
    // The camera looks straight down from the middle of both courses: x 130 lies halfway between
    // -20 and 280, and z -300 halfway between -395 and -205. Moving a course means moving this
    // point too.
    overheadObject.transform().SetPositionAndRotation({130, 300, -300}, engine::Quat::Euler(90, 0, 0));
    engine::Camera& overhead = overheadObject.AddComponent<engine::Camera>();
    overhead.nearClipPlane = 1;
    overhead.farClipPlane = 2500;
    overhead.fieldOfView = 58;

    SailingHud hud = BuildSailingHud();
    GameObject& managerObject = GameObject::Create("TackManager");
    TackManager& manager = managerObject.AddComponent<TackManager>();
    manager.levelID = "tack001";
    // This is the same text that LessonScenes gives as the awardCourse of this lesson, so a change
    // belongs in both places.
    manager.levelName = "Tacking / Jibing";
    // If the template was missing there is neither boat nor camera. The two guards then leave the
    // manager's pointers at their initial values instead of dereferencing null.
    if (boat.boat) manager.playerBoat = boat.boat->GetComponent<NavBoatControl>();
    manager.tackSetup = &tack;
    manager.jibeSetup = &jibe;
    manager.tackStartingPosition = &tackStart.transform();
    manager.jibeStartingPosition = &jibeStart.transform();
    manager.overhead = &overhead;
    if (boat.camera) manager.main = boat.camera->GetComponent<engine::Camera>();
    TackPlayPanel(hud, manager);

    GameObject& canvas = UiKit::Canvas("Canvas", 20);
    UiKit::Rect(canvas).Stretch();
    GameObject& steering = TackSteeringPopupPanel(canvas.transform());
    manager.modeMenu = &TackModeMenu(canvas, manager, steering);
    // The popup was created before the menu because the menu needs it, which puts it underneath.
    // Moving it to the end of the siblings draws it over the menu that opens it.
    steering.transform().SetAsLastSibling();
    // The goal goes third in the list, since the panel highlights its third text.
    manager.tackingInstructionsUI =
        &TackInstructionsPanel(canvas.transform(), "TackInstructions", manager, TextKeys::modeTack,
                               {TextKeys::tackIntro1, TextKeys::tackIntro2, TextKeys::tackGoal});
    manager.jibingInformationUI =
        &TackInstructionsPanel(canvas.transform(), "JibeInstructions", manager, TextKeys::modeJibe,
                               {TextKeys::jibeIntro1, TextKeys::jibeIntro2, TextKeys::jibeGoal});
}
