/*
 * Builds the apparent wind lesson in code: a boat with its camera, wind lines and touch zones set
 * in the harbour, then the readouts, buttons and instruction slides. The world half comes back as
 * a struct of pointers, which the scene builder hands to the lesson manager, the point-of-sail
 * picker and the GUI manager. The wind lines run between three shared points, so moving a point
 * reshapes the triangle without touching the lines. The arrow template has to be registered before
 * the lines that name it are built, and the gameplay UI stays hidden until something activates it.
 */
#include "game/scenes/ApparentWind.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/MeshBuilder.h"
#include "game/art/PartNames.h"
#include "game/art/Sailboats.h"
#include "game/core/GameManager.h"
#include "game/core/SoundtrackManager.h"
#include "game/lessons/apparentwind/ApparentWindBoatControl.h"
#include "game/lessons/apparentwind/ApparentWindLineArrow.h"
#include "game/lessons/apparentwind/ApparentWindModuleGuiManager.h"
#include "game/lessons/apparentwind/ApparentWindModuleManager.h"
#include "game/lessons/apparentwind/ConnectLineRenderer.h"
#include "game/lessons/freesail/FreeSailHarbour.h"
#include "game/lessons/freesail/FreeSailLayout.h"
#include "game/lessons/pos/ApparentWindAnimHandler.h"
#include "game/lessons/pos/PointOfSailBoat.h"
#include "game/lessons/pos/PointOfSailZones.h"
#include "game/localization/LKeys.h"
#include "game/localization/TextKeys.h"
#include "game/scenes/SailingLessonScene.h"
#include "game/scenes/SceneList.h"
#include "game/ui/TackLook.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/menus/InstructionPage.h"
#include "game/ui/menus/LessonSlides.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace Palette = UiKit::Palette;

// World position of the boat's root. The camera's aim is computed from it as well, so both follow
// a change here.
constexpr Vector3 kAwStart{40, 0, -250};
constexpr float kAwRing = 8;
constexpr float kAwOuterRing = 11.5f;  // the close reaches, clear of the close-hauled zones
// Radius of the drawn disc and of its touch sphere alike, so the area that reacts matches the area
// the player sees.
constexpr float kAwZone = 1.9f;
// The line colours are used again for the readout titles and swatches, which is how a number is
// matched to its line.
constexpr Color kBoatLine{0.35f, 0.75f, 1.0f, 1};
constexpr Color kTrueLine{1.0f, 0.80f, 0.22f, 1};
constexpr Color kApparentLine{1.0f, 0.42f, 0.86f, 1};
// Key under which the template is registered and by which the lines refer to it; the two must stay
// the same.
constexpr const char* kArrowTemplate = "WindLineArrow3D";
// The camera above and behind the boat; in strong wind it stands further back along the same line, so
// the longer triangle still fits.
constexpr Vector3 kLowCamera{0, 24, -16};
// About 41 units from the root, against about 29 for the low position.
constexpr Vector3 kHighCamera{0, 34, -23};

// Turns a heading in degrees into a point around the root, measured from +z towards +x. With
// radius 8, heading 0 gives (0, y, 8) and heading 90 gives (8, y, 0).
Vector3 AwOnRing(float heading, float radius, float y) {
    const float a = heading * engine::Mathf::Deg2Rad;
    return {std::sin(a) * radius, y, std::cos(a) * radius};
}

void AwShow(GameObject& object, art::MeshData mesh, std::shared_ptr<engine::Material> material) {
    object.AddComponent<engine::MeshFilter>().SetMesh(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
}

// A fan of 28 slices around the centre, each spanning about 12.9 degrees.
art::MeshData AwDisc(float radius, float y) {
    art::MeshData mesh;
    const int steps = 28;
    for (int i = 0; i < steps; ++i) {
        const float a = 6.2832f * static_cast<float>(i) / steps;
        const float b = 6.2832f * static_cast<float>(i + 1) / steps;
        // The first and last corners are both the centre, so the quad collapses into one triangle
        // of the fan.
        art::AddQuad(mesh, {0, y, 0}, {std::sin(a) * radius, y, std::cos(a) * radius},
                     {std::sin(b) * radius, y, std::cos(b) * radius}, {0, y, 0}, {1, 1, 1, 1});
    }
    return art::DoubleSided(std::move(mesh));
}

// A flat band between two radii, made of 64 quads. The inner radius must be the smaller one to
// keep the winding the same as in the disc's slices.
art::MeshData AwRing(float inner, float outer, float y) {
    art::MeshData mesh;
    const int steps = 64;
    for (int i = 0; i < steps; ++i) {
        // 6.2832 is a hair more than two pi, so the last segment overlaps the first by about
        // 0.000015 radians instead of leaving a gap.
        const float a = 6.2832f * static_cast<float>(i) / steps;
        const float b = 6.2832f * static_cast<float>(i + 1) / steps;
        art::AddQuad(mesh, {std::sin(a) * inner, y, std::cos(a) * inner},
                     {std::sin(a) * outer, y, std::cos(a) * outer},
                     {std::sin(b) * outer, y, std::cos(b) * outer},
                     {std::sin(b) * inner, y, std::cos(b) * inner}, {1, 1, 1, 1});
    }
    return art::DoubleSided(std::move(mesh));
}

void RegisterAwArrowTemplate() {
    // The scene can be built more than once while the template stays registered; the first
    // registration is then kept.
    if (engine::Templates::Exists(kArrowTemplate)) return;
    art::MeshData arrow;
    const Color white{1, 1, 1, 1};
    // A flat arrow pointing along +z: a shaft 0.5 wide from z -0.5 to 0, then a head 1.2 wide that
    // narrows to its tip at 0.7.
    const std::vector<Vector3> outline{{-0.25f, 0, -0.5f}, {0.25f, 0, -0.5f}, {0.25f, 0, 0}, {0.6f, 0, 0},
                                       {0, 0, 0.7f},       {-0.6f, 0, 0},     {-0.25f, 0, 0}};
    art::AddPolygon(arrow, outline, {0, 1, 0}, white);
    auto mesh = std::make_shared<engine::Mesh>(art::DoubleSided(std::move(arrow)), kArrowTemplate);
    // The factory holds a shared pointer to the mesh, so the geometry is built once, outlives this
    // function and serves every arrow made from the template.
    engine::Templates::Register(kArrowTemplate, [mesh]() -> GameObject& {
        GameObject& object = GameObject::Create(kArrowTemplate);
        GameObject& look = GameObject::Create("Arrow", &object.transform());
        look.AddComponent<engine::MeshFilter>().SetMesh(mesh);
        look.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::Material::MakeUnlit());
        object.AddComponent<ApparentWindLineArrow>();
        return object;
    });
}

// Creates a line that follows two transforms. Their order matters, since it fixes which is the
// start and which the end. The component keeps their addresses, so both must live as long as the
// line does.
ConnectLineRenderer& AwWindLine(const char* name, Transform& parent, Transform& from, Transform& to,
                                Color color) {
    GameObject& object = GameObject::Create(name, &parent);
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.SetWidth(0.15f);
    line.SetColor(color);
    // Two points make one straight segment. Their positions are not set here; the connecting
    // component below is given the transforms to take them from.
    line.SetPositionCount(2);
    auto& connect = object.AddComponent<ConnectLineRenderer>();
    connect.startPos = &from;
    connect.endPos = &to;
    connect.arrowTemplate = kArrowTemplate;
    connect.arrowColor = color;
    connect.arrowSpeed = 3;
    return connect;
}

// Borrowed pointers to what the world builder created. The scene objects own the targets, so the
// struct is for wiring up the scene and is not meant to be kept.
struct AwWorld {
    GameObject* root = nullptr;
    engine::Animator* boatAnim = nullptr;
    Transform* boatGeo = nullptr;
    Transform* mast = nullptr;
    Transform* velocityPoint = nullptr;
    Transform* windPoint = nullptr;
    Transform* circle = nullptr;
    engine::Camera* camera = nullptr;
    Transform* lowCamera = nullptr;
    Transform* highCamera = nullptr;
    std::vector<ConnectLineRenderer*> lines;
};

// Hangs everything on one root at the start position, so the ring, zones, lines and camera travel
// with the boat. The hull is a child of its own, so turning it leaves the ring and camera facing
// as they were.
AwWorld BuildAwWorld() {
    AwWorld w;
    GameObject& root = GameObject::Create("ApparentWindBoat");
    root.transform().SetPosition(kAwStart);
    root.AddComponent<ApparentWindBoatControl>();
    w.root = &root;
    const art::ArtMaterials materials = art::ArtMaterials::Make();
    const art::SailboatModel model = art::BuildDaySailor();
    GameObject& boat =
        art::Instantiate(art::SharedModel::From(model.model), "BoatGeo", materials, &root.transform());
    engine::Animator& animator = boat.AddComponent<engine::Animator>();
    animator.controller = PointOfSailBoat::Controller();
    PointOfSailBoat& turn = boat.AddComponent<PointOfSailBoat>();
    turn.boatAnim = &animator;
    // The boom is found by its part name within the model. If no part has that name, the field
    // keeps its default.
    for (Transform* t : boat.GetComponentsInChildren<Transform>()) {
        if (t->gameObject().name == art::parts::Boom) turn.boom = t;
    }
    w.boatAnim = &animator;
    w.boatGeo = &boat.transform();
    root.GetComponent<ApparentWindBoatControl>()->boatBody = &boat.transform();
    // A child of the hull, unlike the velocity and wind points, so this corner of the triangle
    // turns with the boat.
    GameObject& mast = GameObject::Create("MastPoint", &boat.transform());
    mast.transform().SetLocalPosition({0, 3.2f, 0.6f});
    w.mast = &mast.transform();
    GameObject& velocity = GameObject::Create("BoatVelocityPoint", &root.transform());
    w.velocityPoint = &velocity.transform();
    GameObject& wind = GameObject::Create("TrueWindPoint", &root.transform());
    w.windPoint = &wind.transform();
    // The three lines close a vector triangle: apparent wind is true wind minus boat velocity.
    // With the mast at z 0, the velocity point at 5 and the wind point at 15, the boat line runs
    // +5, the true wind -10 and the apparent wind -15, which is -10 - 5.
    w.lines.push_back(
        &AwWindLine("BoatVelocityLine", root.transform(), mast.transform(), velocity.transform(), kBoatLine));
    w.lines.push_back(
        &AwWindLine("TrueWindLine", root.transform(), wind.transform(), velocity.transform(), kTrueLine));
    w.lines.push_back(
        &AwWindLine("ApparentWindLine", root.transform(), wind.transform(), mast.transform(), kApparentLine));

    // The ring of zones: red on port tack, green on starboard, white head to wind and dead downwind.
    auto overlay = [](Color c) { return engine::Material::MakeTransparent(c, false); };
    GameObject& ring = GameObject::Create("Ring", &root.transform());
    // The band is 0.12 wide and lies at height 0.45, just under the zone discs at 0.5, so the two
    // do not share a plane and flicker.
    AwShow(ring, AwRing(kAwRing - 0.06f, kAwRing + 0.06f, 0.45f), overlay({1, 1, 1, 0.5f}));
    GameObject& zones = GameObject::Create("Zones", &root.transform());
    for (const PointOfSailZone& zone : kPointOfSailZones) {
        const bool outer = zone.zoneName == "PTCloseReach" || zone.zoneName == "STCloseReach";
        GameObject& object = GameObject::Create(std::string(zone.zoneName), &zones.transform());
        object.transform().SetLocalPosition(AwOnRing(zone.heading, outer ? kAwOuterRing : kAwRing, 0));
        // The tack is read from the first two letters of the zone's name: "PTCloseReach" gets the
        // port colour, and a name with neither prefix gets the near-white one. Renaming a zone can
        // therefore change its colour, and for the close reaches its distance too.
        const bool port = zone.zoneName.substr(0, 2) == "PT";
        const bool starboard = zone.zoneName.substr(0, 2) == "ST";
        const Color c = port        ? TackLook::port
                        : starboard ? TackLook::starboard
                                    : Color{0.95f, 0.95f, 0.95f, 1};
        AwShow(object, AwDisc(kAwZone, 0.5f), overlay({c.r, c.g, c.b, 0.7f}));
        auto& touch = object.AddComponent<engine::SphereCollider>();
        touch.SetRadius(kAwZone);
        touch.SetCenter({0, 0.5f, 0});
    }
    GameObject& circle = GameObject::Create("Circle1", &root.transform());
    // Built large and then scaled by 0.2: radii 58 to 60 become 11.6 to 12, and height 2.2 becomes
    // 0.44. Code that sets this scale must reckon with the mesh's own size.
    AwShow(circle, AwRing(58, 60, 2.2f), overlay({1, 1, 1, 0.35f}));
    circle.transform().SetLocalScale(Vector3(0.2f));
    w.circle = &circle.transform();

    // Empty nodes that mark the two camera places. As children of the root they keep their offset
    // from the boat wherever it goes.
    GameObject& low = GameObject::Create("LowWindCameraPos", &root.transform());
    low.transform().SetLocalPosition(kLowCamera);
    GameObject& high = GameObject::Create("HighWindCameraPos", &root.transform());
    high.transform().SetLocalPosition(kHighCamera);
    w.lowCamera = &low.transform();
    w.highCamera = &high.transform();
    GameObject& camera = GameObject::Create("Main Camera", &root.transform());
    camera.tag = "MainCamera";
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.nearClipPlane = 0.3f;
    cam.farClipPlane = 2500;
    cam.fieldOfView = 55;
    camera.transform().SetLocalPosition(kLowCamera);
    // The target is a world point, hence the start position in the sum, while the camera was
    // placed in local coordinates. The aim depends on where the camera stands, so it has to be set
    // after the position.
    camera.transform().LookAt(kAwStart + Vector3(0, 0, 3));
    w.camera = &cam;
    return w;
}

// Builds one row of the panel, a coloured bar with a title and a value, and returns the value
// label, which stays empty until the GUI manager's code fills it. Rows are 74 high and the callers
// place them 94 apart, which leaves 20 between them.
engine::Text& AwReadout(Transform& parent, const char* name, std::string_view key, Color color, float y) {
    GameObject& row = UiKit::Node(name, &parent);
    PlaceAt(row, {0.5f, 1}, {340, 74}, {0, y});
    GameObject& swatch = UiKit::Node("Swatch", &row.transform());
    PlaceAt(swatch, {0, 0.5f}, {10, 56}, {0, 0});
    engine::Image& bar = swatch.AddComponent<engine::Image>();
    bar.sprite = engine::Sprite::RoundedRect(4);
    bar.color = color;
    // The bar is decoration and must not catch touches.
    bar.raycastTarget = false;
    engine::Text& title = UiKit::Phrase("Title", row.transform(), {310, 28}, {0, 0}, key, 20,
                                        engine::TextAnchor::MiddleLeft, color);
    title.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(title, 14, 20);
    PlaceAt(title.gameObject(), {0, 1}, {310, 28}, {22, 0});
    engine::Text& value = UiKit::Label("Value", row.transform(), {310, 40}, {0, 0}, "", 28,
                                       engine::TextAnchor::MiddleLeft, Palette::text);
    value.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(value, 18, 28);
    PlaceAt(value.gameObject(), {0, 0}, {310, 40}, {22, 0});
    return value;
}

// Places a button and ties it to a method of the manager that takes no arguments. The template
// parameter is that method's pointer type.
template <class F>
engine::Button& AwButton(const char* name, Transform& parent, std::string_view key, Color color,
                         Vector2 anchor, Vector2 offset, ApparentWindModuleManager& manager, F action) {
    engine::Button& button = UiKit::Button(name, parent, {280, UiLook::touchHeight}, {0, 0}, key, color, 26);
    UiLook::FitText(*UiKit::ButtonLabel(button), 16, 26);
    PlaceAt(button.gameObject(), anchor, {280, UiLook::touchHeight}, offset);
    // The listener holds a checked reference instead of a plain pointer, so a click that comes
    // after the manager is gone does nothing.
    engine::Ref<ApparentWindModuleManager> ref(manager);
    button.onClick.AddListener([ref, action] {
        if (ref) (ref.get()->*action)();
    });
    return button;
}

}  // namespace

void BuildApparentWindScene(engine::Scene& /*scene*/) {
    // The results are ignored; the calls are made for their effect of having both managers at hand
    // before the lesson is built.
    GameManager::instance();
    SoundtrackManager::instance();
    RegisterAwArrowTemplate();
    LessonDaylight();
    BuildFreeSailHarbour(LoadFreeSailLayout());
    const AwWorld world = BuildAwWorld();

    GameObject& managerObject = GameObject::Create("ApparentWindModuleManager");
    ApparentWindModuleManager& manager = managerObject.AddComponent<ApparentWindModuleManager>();
    manager.levelID = "aw001";
    manager.levelName = "Apparent Wind";
    manager.mastRendererPosition = world.mast;
    manager.boatVelocityRendererOrigin = world.velocityPoint;
    manager.windLineRendererOrigin = world.windPoint;
    manager.mainCamera = world.camera;
    manager.lowWindCameraPos = world.lowCamera;
    manager.highWindCameraPos = world.highCamera;
    manager.circle1 = world.circle;
    // The order is the one the world builder pushed: boat velocity, true wind, apparent wind.
    for (ConnectLineRenderer* line : world.lines) manager.lines.emplace_back(line);
    // The picker and the manager share an object and point at each other, so neither can be fully
    // wired before both exist.
    ApparentWindAnimHandler& picker = managerObject.AddComponent<ApparentWindAnimHandler>();
    picker.boatAnim = world.boatAnim;
    picker.apparentWindModuleManager = &manager;
    manager.animHandler = &picker;

    GameObject& canvas = UiKit::Canvas("Canvas", 20);
    UiKit::Rect(canvas).Stretch();
    Transform& safe = UiKit::SafeArea(canvas);
    // Parent of the readouts, buttons and hint, so one switch shows or hides them together.
    GameObject& play = UiKit::Node("GameplayUI", &safe);
    UiKit::Rect(play).Stretch();
    Transform& p = play.transform();
    GameObject& panel = UiKit::Panel("Readouts", p, {370, 300}, {0, 0}, {0.05f, 0.13f, 0.23f, 0.85f}, 20);
    PlaceAt(panel, {0, 1}, {370, 300}, {24, -24});
    engine::Text& trueWind = AwReadout(panel.transform(), "TrueWind", LKeys::awgm002, kTrueLine, -14);
    engine::Text& boatSpeed = AwReadout(panel.transform(), "BoatSpeed", LKeys::awgm003, kBoatLine, -108);
    engine::Text& apparent =
        AwReadout(panel.transform(), "ApparentWind", LKeys::awgm004, kApparentLine, -202);
    engine::Text& pos = UiKit::Label("PointOfSail", p, {560, 56}, {0, 0}, "", 30);
    pos.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(pos, 18, 30);
    PlaceAt(pos.gameObject(), {0.5f, 1}, {560, 56}, {60, -110});
    // The label starts empty; the picker is the one given access to it.
    picker.POS = &pos;
    // The two wind buttons share one place and one action, and one of them is hidden at a time.
    // The offset clears the Done button, which starts at 24 and is one touch height tall, by a gap
    // of 16.
    engine::Button& light = AwButton("LightWindButton", p, TextKeys::awLightWind, Palette::primary, {1, 0},
                                     {-24, 24 + UiLook::touchHeight + 16}, manager,
                                     &ApparentWindModuleManager::WindSpeedToggleButton);
    engine::Button& strong = AwButton("StrongWindButton", p, TextKeys::awStrongWind, Palette::warning, {1, 0},
                                      {-24, 24 + UiLook::touchHeight + 16}, manager,
                                      &ApparentWindModuleManager::WindSpeedToggleButton);
    // The light wind button is the one showing at the start; the GUI manager receives both objects
    // so that it can swap them.
    strong.gameObject().SetActive(false);
    AwButton("DoneButton", p, TextKeys::uiDone, Palette::secondary, {1, 0}, {-24, 24}, manager,
             &ApparentWindModuleManager::DoneButton);
    engine::Text& hint = UiKit::Phrase("Hint", p, {420, 70}, {0, 0}, LKeys::awah019, 20,
                                       engine::TextAnchor::LowerLeft, Palette::text);
    UiLook::FitText(hint, 14, 20);
    PlaceAt(hint.gameObject(), {0, 0}, {420, 70}, {24, 24});
    // Hidden once its contents are built; the slides come first.
    play.SetActive(false);

    GameObject& guiObject = GameObject::Create("ApparentWindModuleGuiManager");
    ApparentWindModuleGuiManager& gui = guiObject.AddComponent<ApparentWindModuleGuiManager>();
    gui.boatGeo = world.boatGeo;
    gui.WindLinePosition = world.windPoint;
    gui.MastLinePosition = world.mast;
    gui.gameplayUI = &play;
    gui.trueWindText = &trueWind;
    gui.boatSpeedText = &boatSpeed;
    gui.apparentWindText = &apparent;
    gui.lowWindButton = &light.gameObject();
    gui.highWindButton = &strong.gameObject();

    engine::Ref<ApparentWindModuleManager> managerRef(manager);
    // The slides hang on the canvas itself, not on the gameplay node, so they can be seen while
    // that node is inactive. The callback that starts the game checks its reference in case the
    // manager is already gone.
    const LessonSlides slides = BuildLessonSlides(
        canvas.transform(), "Instructions", SceneNames::ApparentWind, TextKeys::lessonApparentWind,
        {TextKeys::awIntro1, TextKeys::awIntro2, TextKeys::awIntro3}, [managerRef] {
            if (managerRef) managerRef->StartGame();
        });
    gui.instructionsUI = slides.cover;
    // The cover goes to the GUI manager, while the pages go to the lesson manager in the order in
    // which the slides list them.
    for (InstructionPage* page : slides.pages) manager.learnPages.emplace_back(page);
}
