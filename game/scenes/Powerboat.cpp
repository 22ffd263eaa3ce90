/*
 * Builds the whole powerboat lesson in code: sea and light, the boat, the training course, the HUD
 * and controls, the cards and a state machine that links them. Exercises run in the order the
 * layout lists them, each entered through its own card state, and the last leads to the win state.
 * Course triggers are wired to the exercise states by listeners holding engine Refs, which are
 * tested before use. Order matters: templates are registered before they are instantiated, card
 * states exist before exercises point to them, and Go buttons are connected once the exercise
 * states are filled in.
 */
#include "game/scenes/Powerboat.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BezierCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/Harbour.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/Marks.h"
#include "game/art/MeshBuilder.h"
#include "game/camera/ChaseCamera.h"
#include "game/camera/FollowCamRig.h"
#include "game/camera/HoverFollowCam.h"
#include "game/core/GameManager.h"
#include "game/core/SimpleState.h"
#include "game/core/SoundtrackManager.h"
#include "game/core/StateMachine.h"
#include "game/core/behaviours/InitialStateSaver.h"
#include "game/lessons/powerboat/CurveMatchingState.h"
#include "game/lessons/powerboat/DockingState.h"
#include "game/lessons/powerboat/MooringBuoy.h"
#include "game/lessons/powerboat/MooringState.h"
#include "game/lessons/powerboat/MotoringAsternState.h"
#include "game/lessons/powerboat/PowerboatLayout.h"
#include "game/lessons/powerboat/PowerboatLessonKit.h"
#include "game/lessons/powerboat/PowerboatModuleManager.h"
#include "game/lessons/powerboat/SimpleTrigger.h"
#include "game/lessons/powerboat/SliderSettingState.h"
#include "game/lessons/powerboat/SlowSpeedManeuveringState.h"
#include "game/lessons/powerboat/StandingTurnTestState.h"
#include "game/lessons/powerboat/WinState.h"
#include "game/localization/TextKeys.h"
#include "game/powerboat/BoatEngine.h"
#include "game/powerboat/PowerboatController.h"
#include "game/powerboat/PowerboatControlsPanel.h"
#include "game/powerboat/PowerboatPathController.h"
#include "game/powerboat/PowerboatTemplate.h"
#include "game/sailing/DirectionHint.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/course/CourseMarkers.h"
#include "game/ui/course/CurvePathProjector.h"
#include "game/ui/course/PathCollider.h"
#include "game/ui/course/PathDrawer.h"
#include "game/ui/hud/CommonUI.h"
#include "game/ui/hud/LessonHudWidgets.h"
#include "game/ui/hud/MasteryMeter.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/Timer.h"
#include "game/ui/hud/UIWindIndicator.h"
#include "game/ui/menus/MenuArt.h"

namespace powerboat_scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Palette = UiKit::Palette;

// Both template names serve as the registry key and as the created object's name, and other
// components are handed the same constants, so a change here carries through to every use.
constexpr const char* kArrowTemplate = "PowerboatTurnArrow";
constexpr const char* kEdgeFloatTemplate = "PowerboatCourseFloat";
// The slow-speed course's edges: a line of floats, a float every few metres, and along it a fence of
// thin trigger boxes that tells when the boat touches the line.
constexpr float kEdgeFloatSpacing = 4.0f;
// Width of the fence of trigger boxes only; the floats drawn along the same curve do not depend on
// it.
constexpr float kEdgeLineWidth = 1.0f;
// The fence and the floats each sample the curve with their own sampleDensity, this one for the
// fence and kEdgeFloatSpacing for the floats, so changing one does not move the other.
constexpr float kEdgeSampleDensity = 5.0f;
// Sets the follow camera's rig and how far ahead of the boat's origin the predicted tracks begin,
// so it has to agree with the boat model the template makes.
constexpr float kBoatLength = 7.0f;

// Degrees about the vertical axis, matching the heading values in the layout; pitch and roll stay
// zero, so whatever is placed with it lies level.
engine::Quaternion Heading(float degrees) {
    return Quat::Euler(0, degrees, 0);
}

// The mesh and the material are taken by value and moved on, so a caller can pass a temporary, or
// a shared material that it goes on using for other objects.
void Show(GameObject& object, art::MeshData mesh, std::shared_ptr<engine::Material> material) {
    object.AddComponent<engine::MeshFilter>().SetMesh(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
}

// Render and water settings are reached through shared Get() objects and not held by anything
// created here, so they are written anew on each build. Sea level 0 is the base for the small
// heights used later: guides at 0.05, finish line at 0.06, reach ring at 0.1, turn arrow at 0.3.
void World() {
    engine::RenderSettings::Get().ApplyDay();
    auto& sea = engine::WaterSettings::Get();
    sea.waves = engine::WaterSettings::HarbourWaves();
    sea.seaLevel = 0.0f;
    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = {1.0f, 0.96f, 0.88f, 1};
    sun.transform().SetRotation(Quat::Euler(45, 30, 0));
    const art::ArtMaterials materials = art::ArtMaterials::Make();
    GameObject& water = GameObject::Create("Water");
    Show(water, art::BuildWaterGrid(600.0f, 120, {}), materials.water);
}

// The arrow of the standing turn: a flat white arrow on the water pointing along its own +Z.
void RegisterArrow() {
    // Makes a second build of the scene harmless: the name is already taken, so the earlier
    // registration stays in use.
    if (engine::Templates::Exists(kArrowTemplate)) return;
    engine::Templates::Register(kArrowTemplate, []() -> GameObject& {
        GameObject& arrow = GameObject::Create(kArrowTemplate);
        art::MeshData mesh;
        // Seven corners in one flat plane: a shaft 1 wide from z -1.6 to 0.2, then a head 2.6 wide
        // narrowing to its tip at z 1.8. The height of 0.3 lifts the whole arrow clear of sea
        // level.
        const std::vector<Vector3> outline{{-0.5f, 0.3f, -1.6f}, {0.5f, 0.3f, -1.6f}, {0.5f, 0.3f, 0.2f},
                                           {1.3f, 0.3f, 0.2f},   {0, 0.3f, 1.8f},     {-1.3f, 0.3f, 0.2f},
                                           {-0.5f, 0.3f, 0.2f}};
        art::AddPolygon(mesh, outline, Vector3(0, 1, 0), {1, 1, 1, 1});
        // The outline is a single polygon facing up; doubling its sides keeps it visible whichever
        // way the corners wind. The white vertex colour leaves the tint to the unlit material.
        Show(arrow, art::DoubleSided(std::move(mesh)), engine::Material::MakeUnlit({0.2f, 0.85f, 0.95f, 1}));
        return arrow;
    });
}

// A float of the course's edge: a small yellow ball riding on the water.
void RegisterEdgeFloat() {
    if (engine::Templates::Exists(kEdgeFloatTemplate)) return;
    // One look for every float of both edges.
    std::shared_ptr<engine::Material> look = engine::Material::MakeLit({0.98f, 0.78f, 0.12f, 1});
    // The material is captured by value, so the shared pointer inside the registered function
    // keeps it alive after this function has returned.
    engine::Templates::Register(kEdgeFloatTemplate, [look]() -> GameObject& {
        GameObject& marker = GameObject::Create(kEdgeFloatTemplate);
        Show(marker, art::Sphere(0.3f, 6, 10, {1, 1, 1, 1}), look);
        return marker;
    });
}

GameObject& Model(const art::ModelParts& parts, const std::string& name, Transform* parent) {
    // Made on the first call and kept for the rest of the run, so all the marks built through here
    // share one set of materials.
    static const art::ArtMaterials materials = art::ArtMaterials::Make();
    return art::Instantiate(art::SharedModel::From(parts), name, materials, parent);
}

// Adds a new box on each call, so one object can carry several. The standing turn uses this to
// build four walls on one object, told apart only by their centres.
engine::BoxCollider& Trigger(GameObject& object, Vector3 size, Vector3 center = Vector3(0)) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    box.SetIsTrigger(true);
    return box;
}

// The target is attached to the boat before the camera exists, and the camera is then settled at
// an offset 6 up and 14 back, so the view starts behind the boat and does not have to travel
// there.
GameObject& FollowCamera(GameObject& boat) {
    const FollowCamRig rig = FollowCamRigForLength(kBoatLength);
    AttachFollowCamTarget(boat, rig);
    GameObject& camera = CreateChaseCamera({1500.0f, 68});
    SettleBehind(camera, boat, rig, {0, 6, -14});
    return camera;
}

// ---- the course ----

// Whether the boat is out of the slow-speed course: outside the course area, or touching the line of
// floats along its edge. Tells the exercise each time that changes.
struct CourseBounds {
    // The three flags are independent causes, and out holds the last combined answer that was
    // told. Keeping them apart lets the boat touch the edge and leave the area at once without one
    // event cancelling the other.
    bool outsideArea = false;
    std::array<bool, 2> onEdge{};
    bool out = false;
    std::function<void(bool)> tell;

    // The flag passed in must be one of this object's own, since the combined answer is worked out
    // from those. Example: touching the port edge turns out true and tells true; leaving the area
    // then changes a flag but not the answer, so nothing is told; false is told only after both
    // have cleared.
    void Set(bool& flag, bool value) {
        flag = value;
        const bool now = outsideArea || onEdge[0] || onEdge[1];
        if (now == out) return;
        out = now;
        if (tell) tell(now);
    }
};

// Plain pointers to objects and components that live under the training area; nothing here owns
// them. Build reads them to connect the triggers to whichever exercises the layout asks for.
struct Course {
    GameObject* asternBuoy = nullptr;
    SimpleTrigger* asternTarget = nullptr;
    SimpleTrigger* courseArea = nullptr;
    std::vector<PathCollider*> edges;  // port and starboard, along the course area's sides and start end
    SimpleTrigger* finish = nullptr;
    std::vector<SimpleTrigger*> dockingAreas;
    GameObject* normalGuides = nullptr;
    GameObject* litGuides = nullptr;
    MooringBuoy* mooringBuoy = nullptr;
};

// Builds every station whether or not the layout lists its exercise, and only creates the parts.
// No listener is added here, because the exercise states do not exist yet.
Course BuildCourse(Transform& area, const PowerboatLayout& layout) {
    Course course;
    // The buoy to reverse onto: placed by the exercise, shown only while it runs.
    GameObject& astern = Model(art::BuildSpecialMark(), "AsternBuoy", &area);
    // A sphere trigger of radius 3 around the buoy, so reaching it means coming near and not
    // hitting it. The SimpleTrigger sits on the same object as the collider whose events it passes
    // on.
    auto& asternZone = astern.AddComponent<engine::SphereCollider>();
    asternZone.SetRadius(3.0f);
    asternZone.SetIsTrigger(true);
    course.asternTarget = &astern.AddComponent<SimpleTrigger>();
    course.asternBuoy = &astern;
    astern.SetActive(false);

    // The slalom: gates of red and green buoys the boat must not touch, inside an area it must not leave.
    GameObject& slalom = GameObject::Create("Slalom", &area);
    // The layout lists the buoys in pairs, port first: index 0 becomes Gate1Port, 1
    // Gate1Starboard, 2 Gate2Port. Swapping a pair in the layout swaps the colours of that gate.
    for (std::size_t i = 0; i < layout.slalom.size(); ++i) {
        const bool port = i % 2 == 0;
        GameObject& buoy =
            Model(art::BuildLateralMark(port ? art::LateralSide::Port : art::LateralSide::Starboard),
                  "Gate" + std::to_string(i / 2 + 1) + (port ? "Port" : "Starboard"), &slalom.transform());
        buoy.transform().SetPosition(layout.slalom[i]);
        // Left solid, unlike the trigger zones around it, so the boat can strike a buoy.
        auto& solid = buoy.AddComponent<engine::CapsuleCollider>();
        solid.SetRadius(0.6f);
        solid.SetHeight(3.0f);
    }
    // Seeded from the first buoy, so the layout must hold at least one; front() on an empty list
    // is undefined.
    float minZ = layout.slalom.front().z, maxZ = minZ, minX = layout.slalom.front().x, maxX = minX;
    for (const Vector3& p : layout.slalom) {
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The course area: leaving it is leaving the course.
    const float startZ = layout.spawn.position.z - 10;
    // Takes whichever lies farther, the last gate or the finish, and adds 10. With the last gate
    // at z 80 and the finish at 95, the area ends at 105. The course is therefore laid out towards
    // +Z from the spawn.
    const float endZ = std::max(maxZ, layout.finish.position.z) + 10;
    const float centreX = (minX + maxX) * 0.5f;
    // Half the spread of the gates plus a margin of 8. Gates from x -5 to 5 give centreX 0 and
    // halfWidth 13, so the area is 26 wide. The margin also keeps this above zero, which the
    // division in the edge builder relies on.
    const float halfWidth = (maxX - minX) * 0.5f + 8;
    GameObject& areaObject = GameObject::Create("CourseArea", &slalom.transform());
    areaObject.transform().SetPosition({centreX, 0, (startZ + endZ) * 0.5f});
    Trigger(areaObject, {halfWidth * 2, 4, endZ - startZ});
    course.courseArea = &areaObject.AddComponent<SimpleTrigger>();
    // The area's edges as the learner sees them: from the middle of the start end across to each side
    // and up that side past the finish. Touching the line counts as out of the course, as leaving it does.
    // A curve's parameter is shared equally between its segments, so each straight leg is cut into
    // segments about as long as the leg across the back: the samples, and the floats, then lie evenly.
    auto straight = [halfWidth](std::vector<Vector3>& points, Vector3 to) {
        // Each leg starts from the last point already in the list, so the list must hold a start
        // point, and the corner between two legs is stored once.
        const Vector3 from = points.back();
        // Rounded to the nearest whole number and never below one, so a short leg still gets a
        // segment. With halfWidth 13, the back leg gives 1 piece and a side of 120 gives
        // round(9.23) = 9 pieces of about 13.3.
        const int pieces =
            std::max(1, static_cast<int>(std::round(engine::Vec::Distance(from, to) / halfWidth)));
        for (int i = 1; i <= pieces; ++i) {
            const Vector3 a = from + (to - from) * (static_cast<float>(i - 1) / static_cast<float>(pieces));
            const Vector3 d = from + (to - from) * (static_cast<float>(i) / static_cast<float>(pieces));
            // The two control points sit at one third and two thirds of the piece, which makes the
            // cubic run straight and at an even pace. Each piece adds three points to the one
            // already there, so 1 + 9 pieces make a list of 31.
            points.push_back(a + (d - a) / 3.0f);
            points.push_back(a + (d - a) * (2.0f / 3.0f));
            points.push_back(d);
        }
    };
    for (int side = 0; side < 2; ++side) {
        const bool port = side == 0;
        const float x = centreX + (port ? -halfWidth : halfWidth);
        GameObject& edge = GameObject::Create(port ? "PortEdge" : "StarboardEdge", &slalom.transform());
        auto& curve = edge.AddComponent<engine::BezierCurve>();
        curve.points = {{centreX, 0, startZ}};
        straight(curve.points, {x, 0, startZ});
        straight(curve.points, {x, 0, endZ});
        // The fence and the floats below read the same curve, so the line the learner sees is the
        // line that counts as touched. Changing the curve moves both.
        auto& fence = edge.AddComponent<PathCollider>();
        fence._path = &curve;
        fence.sampleDensity = kEdgeSampleDensity;
        fence.colliderWidth = kEdgeLineWidth;
        // Port goes in first, then starboard. Build pairs these by index with the flags in
        // CourseBounds::onEdge, which has room for two.
        course.edges.push_back(&fence);
        auto& floats = edge.AddComponent<ObjectsAlongCurve>();
        floats.curve = &curve;
        floats.templateName = kEdgeFloatTemplate;
        floats.sampleDensity = kEdgeFloatSpacing;
    }
    GameObject& finish = GameObject::Create("Finish", &slalom.transform());
    finish.transform().SetPositionAndRotation(layout.finish.position, Heading(layout.finish.heading));
    // The trigger spans the spread of the gates plus 2 on each side and is centred on the finish.
    // It is sized separately from the white line drawn below, so altering one leaves the other as
    // it was.
    Trigger(finish, {maxX - minX + 4, 4, 2});
    Show(finish, art::DoubleSided([] {
             art::MeshData line;
             art::AddQuad(line, {-8, 0.06f, -0.4f}, {-8, 0.06f, 0.4f}, {8, 0.06f, 0.4f}, {8, 0.06f, -0.4f},
                          {1, 1, 1, 1});
             return line;
         }()),
         engine::Material::MakeTransparent({1, 1, 1, 0.7f}));
    course.finish = &finish.AddComponent<SimpleTrigger>();

    // The pontoon: solid, with two docking areas along its starboard side and the guides painted on it.
    GameObject& pontoon = GameObject::Create("Pontoon", &area);
    pontoon.transform().SetPositionAndRotation(layout.pontoon.position, Heading(layout.pontoon.heading));
    for (int i = 0; i < 3; ++i) {
        GameObject& segment = GameObject::Create("Segment" + std::to_string(i + 1), &pontoon.transform());
        // Centres at -6, 0 and 6 put three segments end to end over a length of 18, the same
        // length as the single deck collider below. Adding a segment means changing both.
        segment.transform().SetLocalPosition({0, 0, (static_cast<float>(i) - 1) * 6.0f});
        Show(segment, art::BuildPontoonSegment(6.0f, 2.4f), art::ArtMaterials::Make().solid);
    }
    auto& deck = pontoon.AddComponent<engine::BoxCollider>();
    deck.SetSize({2.4f, 1.2f, 18});
    for (int i = 0; i < 2; ++i) {
        GameObject& dockArea =
            GameObject::Create("DockingArea" + std::to_string(i + 1), &pontoon.transform());
        // With a width of 1.6 the zone covers x 1.8 to 3.4, just off the deck's side at 1.2. Along
        // the pontoon the two zones cover -4 to -1 and 1 to 4, both within the painted guides that
        // run from -5 to 5.
        dockArea.transform().SetLocalPosition({2.6f, 0, (i == 0 ? -2.5f : 2.5f)});
        Trigger(dockArea, {1.6f, 3, 3});
        course.dockingAreas.push_back(&dockArea.AddComponent<SimpleTrigger>());
    }
    // Called twice with the same quad, differing only in name and colour. Since the two strips lie
    // in exactly the same place, just one should be active at a time, and the lit one starts
    // hidden.
    auto guides = [&](const char* name, Color colour) {
        GameObject& g = GameObject::Create(name, &pontoon.transform());
        art::MeshData strip;
        art::AddQuad(strip, {1.25f, 0.05f, -5}, {1.25f, 0.05f, 5}, {4.2f, 0.05f, 5}, {4.2f, 0.05f, -5},
                     {1, 1, 1, 1});
        Show(g, art::DoubleSided(std::move(strip)), engine::Material::MakeTransparent(colour));
        return &g;
    };
    course.normalGuides = guides("Guides", {1, 1, 1, 0.25f});
    course.litGuides = guides("GuidesLit", {0.3f, 0.95f, 0.45f, 0.55f});
    course.litGuides->SetActive(false);

    // The mooring buoy: its reach is a trigger the buoy sizes itself.
    GameObject& mooring = Model(art::BuildMooringBuoy(), "MooringBuoy", &area);
    mooring.transform().SetPosition(layout.mooringBuoy);
    auto& reach = mooring.AddComponent<engine::CapsuleCollider>();
    reach.SetHeight(4);
    reach.SetIsTrigger(true);
    GameObject& ringObject = GameObject::Create("Reach", &mooring.transform());
    auto& ringLine = ringObject.AddComponent<engine::LineRenderer>();
    ringLine.loop = true;
    // Points are given relative to the buoy, so the ring stays around it wherever the layout
    // places it.
    ringLine.useWorldSpace = false;
    ringLine.SetWidth(0.15f);
    for (int i = 0; i < 40; ++i) {
        // Forty points 9 degrees apart on a circle of radius 4; loop closes the last to the first.
        // The radius repeats mooringRadius below, so the two have to change together for the drawn
        // ring to match the buoy's reach.
        const float a = static_cast<float>(i) * engine::Mathf::PI * 2 / 40;
        ringLine.SetPositionCount(i + 1);
        ringLine.SetPosition(i, {std::sin(a) * 4, 0.1f, std::cos(a) * 4});
    }
    MooringBuoy& buoy = mooring.AddComponent<MooringBuoy>();
    buoy.mooringRadius = 4;
    buoy.mooringMaxSpeed = 0.6f;
    buoy.collider = &reach;
    buoy.normalEffects = &ringObject;
    course.mooringBuoy = &buoy;
    return course;
}

// ---- the cards ----

struct LessonCard {
    GameObject* root = nullptr;
    engine::Button* go = nullptr;
};

// Creates the card hidden; the state built for it by cardState shows and hides it. The button is
// later looked up as the card's name followed by GoButton, so that child name must stay as it is.
LessonCard InstructionCard(Transform& cards, const std::string& name, std::string_view title,
                           std::string_view text, std::string_view goKey = TextKeys::pbGo) {
    GameObject& card = UiKit::Panel(name, cards, {680, 360}, {0, 40}, MenuArt::Colors::card, 28);
    engine::Text& heading = UiKit::Phrase("Title", card.transform(), {620, 60}, {0, 120}, title, 36);
    heading.fontStyle = engine::FontStyle::Bold;
    heading.color = Palette::accent;
    engine::Text& body = UiKit::Phrase("Text", card.transform(), {620, 160}, {0, 10}, text, 26,
                                       engine::TextAnchor::MiddleCenter, Palette::text);
    // Starts from 26 and lets the text shrink to the smallest size the UI allows, so longer
    // translations still fit the box.
    body.resizeTextForBestFit = true;
    body.resizeTextMinSize = UiLook::minTextSize;
    body.resizeTextMaxSize = 26;
    engine::Button& go =
        UiKit::Button("GoButton", card.transform(), {260, UiLook::touchHeight}, {0, -120}, goKey);
    card.SetActive(false);
    return {&card, &go};
}

// The object name is the stem for several others: Docking gives the state Docking, the card
// DockingCard, the state DockingInstructions and the menu button DockingButton.
struct ExerciseInfo {
    const char* key;     // name in the layout file
    const char* object;  // object name
    std::string_view title;
    std::string_view task;
};

// A new row also needs its own branch in Build: a key that no branch there tests for falls through
// to the last else, which sets up the mooring exercise. The order of rows does not matter, since
// the layout sets the order of play.
const ExerciseInfo kExercises[] = {
    {"throttles", "Throttles", TextKeys::pbThrottlesTitle, TextKeys::pbThrottleTask},
    {"standingTurn", "StandingTurn", TextKeys::pbTurnTitle, TextKeys::pbStandingTurnTask},
    {"astern", "Astern", TextKeys::pbAsternTitle, TextKeys::pbAsternTask},
    {"curve", "Curve", TextKeys::pbCurveTitle, TextKeys::pbCurveTask},
    {"slowSpeed", "SlowSpeed", TextKeys::pbSlowTitle, TextKeys::pbSlowSpeedTask},
    {"docking", "Docking", TextKeys::pbDockTitle, TextKeys::pbDockingTask},
    {"mooring", "Mooring", TextKeys::pbMooringTitle, TextKeys::pbMooringTask},
};

// Compares the text of the keys and gives null for an unknown one, which the caller leaves out.
// The pointer leads into the static table, so it can be kept.
const ExerciseInfo* FindExercise(const std::string& key) {
    for (const ExerciseInfo& e : kExercises) {
        if (key == e.key) return &e;
    }
    return nullptr;
}

// The track is a child of the boat and so moves and turns with it. It begins half a unit ahead of
// half the boat's length, 7 * 0.5 + 0.5 = 4 from the origin, and stays inactive when built.
PowerboatPathController& Track(GameObject& boat, const char* name, Color colour, float height) {
    GameObject& object = GameObject::Create(name, &boat.transform());
    object.transform().SetLocalPosition({0, height, kBoatLength * 0.5f + 0.5f});
    PathDrawer& drawer = object.AddComponent<PathDrawer>();
    drawer.roadWidth = 0.5f;
    drawer.thickness = 0.05f;
    drawer.SetRoadMaterial(engine::Material::MakeTransparent(colour));
    // The underside uses the same colour at half the opacity: 0.55 on top becomes 0.275 beneath.
    drawer.SetUndersideMaterial(
        engine::Material::MakeTransparent({colour.r, colour.g, colour.b, colour.a * 0.5f}));
    CurvePathProjector& projector = object.AddComponent<CurvePathProjector>();
    projector.SetPathDrawer(&drawer);
    PowerboatPathController& path = object.AddComponent<PowerboatPathController>();
    path._pathProjector = &projector;
    object.SetActive(false);
    return path;
}

}  // namespace

void Build() {
    GameManager::instance();
    SoundtrackManager::instance();
    // All three registrations come before anything that asks for a template by name: the boat
    // below, the floats in BuildCourse and the arrows of the standing turn.
    RegisterPowerboatTemplate();
    RegisterArrow();
    RegisterEdgeFloat();
    const PowerboatLayout layout = LoadPowerboatLayout();
    World();

    GameObject& area = GameObject::Create("TrainingArea");
    GameObject* boatObject =
        engine::Templates::Instantiate(PowerboatTemplateNames::Powerboat, layout.spawn.position,
                                       Heading(layout.spawn.heading), &area.transform());
    if (!boatObject) {
        engine::Log::Error("The powerboat lesson has no boat: the template \"Powerboat\" is missing");
        // Leaves only the sea, the light and an empty training area. Everything after this point
        // uses the boat without testing for it again.
        return;
    }
    GameObject& boat = *boatObject;
    auto& control = *boat.GetComponent<PowerboatController>();
    auto& body = *boat.GetComponent<engine::Rigidbody>();
    // The boat is held still from the start and is freed by a card's Go button, so it cannot drift
    // while the learner reads.
    body.SetIsKinematic(true);
    const Course course = BuildCourse(area.transform(), layout);
    // Added after the boat and the course have been placed under the training area. The card
    // states call its ResetState to put the course back.
    InitialStateSaver& saver = area.AddComponent<InitialStateSaver>();
    FollowCamera(boat);

    SailingHud hud = BuildSailingHud();
    // This lesson steers with throttles, so the sailing controls are hidden. The sliders and the
    // point-of-sail display are used untested and must be there, while the wind indicator may be
    // null.
    hud.rudderSlider->gameObject().SetActive(false);
    hud.boomSlider->gameObject().SetActive(false);
    hud.pointOfSailDisplay->SetActive(false);
    if (hud.windIndicator) hud.windIndicator->gameObject().SetActive(false);
    Timer& timer = LessonHudWidgets::BuildTimer(*hud.safeArea, {0, 170});
    timer.gameObject().SetActive(false);
    hud.commonUI->SetTimer(&timer);
    MasteryMeter& meter = LessonHudWidgets::BuildMasteryMeter(*hud.safeArea, {0, 255});
    meter.gameObject().SetActive(false);
    hud.commonUI->SetMasteryMeter(&meter);
    const PowerboatControlsPanel controls = BuildPowerboatControls(*hud.safeArea, control);
    controls.root->SetActive(false);
    // May be null when the HUD has no direction hint; the astern exercise is then given a null
    // pointer.
    DirectionHint* hint = hud.directionHint ? hud.directionHint->GetComponent<DirectionHint>() : nullptr;

    // The boat's two predicted tracks for the curve exercise: the goal and the learner's.
    PowerboatPathController& goalPath = Track(boat, "GoalPath", {1, 1, 1, 0.55f}, 0.12f);
    // Lies 0.04 above the goal's track, so where the two overlap they do not share a plane.
    PowerboatPathController& boatPath = Track(boat, "BoatPath", {0.98f, 0.6f, 0.2f, 0.8f}, 0.16f);

    GameObject& lesson = GameObject::Create("Lesson");
    StateMachine& machine = lesson.AddComponent<StateMachine>();
    PowerboatModuleManager& manager = lesson.AddComponent<PowerboatModuleManager>();
    manager.levelName = "Powerboat";
    manager.moduleStateMachine = &machine;
    manager.powerboatUI = controls.root;
    engine::Ref<PowerboatModuleManager> managerRef = &manager;
    engine::Ref<StateMachine> machineRef = &machine;
    // Makes a click handler that switches the machine to the given state. It captures Refs by
    // value because the handler outlives Build's local variables, and it does nothing if the
    // machine or the target tests false.
    auto go = [machineRef](State* state) {
        engine::Ref<State> target = state;
        return [machineRef, target] {
            if (machineRef && target) machineRef->SetCurrentState(target.get());
        };
    };

    GameObject& canvas = UiKit::Canvas("Canvas", 20);
    UiKit::Rect(canvas).Stretch();
    GameObject& cardsObject = UiKit::Node("Cards", &UiKit::SafeArea(canvas));
    UiKit::Rect(cardsObject).Stretch();
    Transform& cards = cardsObject.transform();

    auto stateObject = [&](const std::string& name) -> GameObject& {
        return GameObject::Create(name, &lesson.transform());
    };
    // A card state: its card shows while it runs; the boat waits, frozen, with the course reset.
    engine::Ref<InitialStateSaver> saverRef = &saver;
    engine::Ref<engine::Rigidbody> bodyRef = &body;
    // Entering hides the gameplay UI, resets the course, freezes the boat and then shows the card;
    // leaving reverses only the UI and the card, so the boat stays frozen unless something else
    // frees it. Going from card to card needs the old state's exit to run before the new one's
    // enter, or the gameplay UI would be left showing.
    auto cardState = [&](const std::string& name, GameObject* card) -> SimpleState& {
        SimpleState& state = stateObject(name).AddComponent<SimpleState>();
        state._stateName = name;
        engine::Ref<GameObject> cardRef = card;
        state.events.OnStateEnter.AddListener([cardRef, managerRef, saverRef, bodyRef] {
            if (managerRef) managerRef->ShowGameplayUI(false);
            if (saverRef) saverRef->ResetState();
            powerboat_lesson::SetKinematic(bodyRef.get(), true);
            if (cardRef) cardRef->SetActive(true);
        });
        state.events.OnStateExit.AddListener([cardRef, managerRef] {
            if (cardRef) cardRef->SetActive(false);
            if (managerRef) managerRef->ShowGameplayUI(true);
        });
        return state;
    };

    // Not made by cardState, as it has no card here and should not reset the course: the boat is
    // frozen where it finished.
    WinState& win = stateObject("Win").AddComponent<WinState>();
    win._stateName = "Win";
    win.winMessage = std::string(TextKeys::sumPowerboat);
    win.moduleManager = &manager;
    win.events.OnStateEnter.AddListener([managerRef, bodyRef] {
        if (managerRef) managerRef->ShowGameplayUI(false);
        powerboat_lesson::SetKinematic(bodyRef.get(), true);
    });

    // The exercises in the layout's order, each after its card; the last hands over to the win.
    std::vector<const ExerciseInfo*> order;
    // Keys that are not in the table are dropped without a message, so a mistyped one shows up as
    // an exercise that never appears.
    for (const std::string& key : layout.exercises) {
        if (const ExerciseInfo* info = FindExercise(key)) order.push_back(info);
    }
    // Both lists share their index with order. They are sized up front so that each loop below can
    // fill its own slot.
    std::vector<State*> exerciseStates(order.size(), nullptr);
    std::vector<SimpleState*> cardStates(order.size(), nullptr);
    // A separate pass, finished before any exercise is built, because each exercise takes the
    // following card's state as its winState.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ExerciseInfo& info = *order[i];
        LessonCard card = InstructionCard(cards, std::string(info.object) + "Card", info.title, info.task);
        cardStates[i] = &cardState(std::string(info.object) + "Instructions", card.root);
    }
    // With three exercises, 0 leads to card 1, 1 to card 2, and 2 to the win state. Going to the
    // next card and not straight to its exercise gives the learner the instructions and a reset
    // course.
    auto next = [&](std::size_t i) -> State* { return i + 1 < order.size() ? cardStates[i + 1] : &win; };
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string key = order[i]->key;
        GameObject& object = stateObject(order[i]->object);
        State* state = nullptr;
        if (key == "throttles") {
            auto& s = object.AddComponent<SliderSettingState>();
            // Both throttles are tested against the upper part of their range of -1 to 1: 0.7
            // falls within the goal band of 0.5 to 1, while 0.3 or any astern setting falls
            // outside it.
            s.testSliders = {controls.leftThrottle, controls.rightThrottle};
            s.minSliderValue = -1;
            s.maxSliderValue = 1;
            s.minGoalValue = 0.5f;
            s.maxGoalValue = 1;
            s.winDelay = 1;
            // The Go button has already freed the boat; this keeps it free when the state is
            // entered by any other route.
            s.OnEnter.AddListener([bodyRef] { powerboat_lesson::SetKinematic(bodyRef.get(), false); });
            s.stateMachine = &machine;
            s.winState = next(i);
            state = &s;
        } else if (key == "standingTurn") {
            // The ring and the four walls are built around this object's own origin, so placing it
            // at the spawn point centres them on the boat's start.
            object.transform().SetPosition(layout.spawn.position);
            auto& line = object.AddComponent<engine::LineRenderer>();
            line.loop = true;
            line.SetWidth(0.25f);
            // The boundary: four walls of trigger round the ring, just outside it.
            const float r = 16;
            Trigger(object, {2 * r, 4, 1}, {0, 0, r});
            Trigger(object, {2 * r, 4, 1}, {0, 0, -r});
            Trigger(object, {1, 4, 2 * r}, {r, 0, 0});
            Trigger(object, {1, 4, 2 * r}, {-r, 0, 0});
            auto& s = object.AddComponent<StandingTurnTestState>();
            s.testCount = layout.standingTurnTests;
            s.testTime = 30;
            s.boundarySegments = 60;
            s.boundaryRadius = 12;
            s.directionTemplate = kArrowTemplate;
            s.boatRigidbody = &body;
            s.powerboatControls = controls.root;
            s.leftEngine = control._leftEngine;
            s.rightEngine = control._rightEngine;
            s.leftEngineSlider = controls.leftThrottle;
            s.rightEngineSlider = controls.rightThrottle;
            s.stateMachine = &machine;
            s.winState = next(i);
            state = &s;
        } else if (key == "astern") {
            auto& s = object.AddComponent<MotoringAsternState>();
            s.testCount = layout.asternTests;
            s.testDuration = 40;
            s.directionHint = hint;
            s.targetBuoy = course.asternBuoy;
            s.boatRigidbody = &body;
            s.powerboatControls = controls.root;
            s.leftEngine = control._leftEngine;
            s.rightEngine = control._rightEngine;
            s.leftEngineSlider = controls.leftThrottle;
            s.rightEngineSlider = controls.rightThrottle;
            s.stateMachine = &machine;
            s.winState = next(i);
            engine::Ref<MotoringAsternState> ref = &s;
            // Reaching the buoy's zone starts the win and leaving it stops it again, so a boat
            // that merely passes through does not hold the signal on.
            course.asternTarget->OnEnter.AddListener([ref] {
                if (ref) ref->StartWinning();
            });
            course.asternTarget->OnExit.AddListener([ref] {
                if (ref) ref->StopWinning();
            });
            state = &s;
        } else if (key == "curve") {
            auto& s = object.AddComponent<CurveMatchingState>();
            s.testCount = layout.curveTests;
            s.testDuration = 30;
            s.goalPath = &goalPath;
            s.boatPath = &boatPath;
            s.winThreshold = 6;
            s.pathMatchTime = 1;
            // The same colour that Track gave the learner's path, so handing this material over
            // does not change its look; green is kept for a match.
            s.normalPathMaterial = engine::Material::MakeTransparent({0.98f, 0.6f, 0.2f, 0.8f});
            s.winPathMaterial = engine::Material::MakeTransparent({0.3f, 0.95f, 0.45f, 0.85f});
            s.boatRigidbody = &body;
            s.powerboatControls = controls.root;
            s.leftEngine = control._leftEngine;
            s.rightEngine = control._rightEngine;
            s.leftEngineSlider = controls.leftThrottle;
            s.rightEngineSlider = controls.rightThrottle;
            s.stateMachine = &machine;
            s.winState = next(i);
            state = &s;
        } else {
            // The remaining exercises share the base ScoredExerciseState. Each branch sets what is
            // its own and leaves the pointer here, and the common fields are then filled in once
            // below.
            ScoredExerciseState* scored = nullptr;
            if (key == "slowSpeed") {
                auto& s = object.AddComponent<SlowSpeedManeuveringState>();
                s.boatRigidbody = &body;
                s.scoreFailMsg = std::string(TextKeys::pbScoreFail);
                s.boundaryFailMsg = std::string(TextKeys::pbBoundaryFail);
                engine::Ref<SlowSpeedManeuveringState> ref = &s;
                course.finish->OnEnter.AddListener([ref] {
                    if (ref) ref->Win();
                });
                // Shared by all the area and edge listeners, whose copies of the pointer keep it
                // alive after Build returns. Its tell function holds only a Ref to the state and
                // not the bounds, so there is no ownership cycle.
                auto bounds = std::make_shared<CourseBounds>();
                bounds->tell = [ref](bool out) {
                    if (ref) ref->OutOfBounds(out);
                };
                course.courseArea->OnExit.AddListener([bounds] { bounds->Set(bounds->outsideArea, true); });
                course.courseArea->OnEnter.AddListener([bounds] { bounds->Set(bounds->outsideArea, false); });
                for (std::size_t e = 0; e < course.edges.size() && e < bounds->onEdge.size(); ++e) {
                    // A reference into the array inside bounds. It stays valid because each
                    // listener that captures it also holds the shared pointer.
                    bool& onEdge = bounds->onEdge[e];
                    course.edges[e]->OnEnterBoundary.AddListener(
                        [bounds, &onEdge] { bounds->Set(onEdge, true); });
                    course.edges[e]->OnExitBoundary.AddListener(
                        [bounds, &onEdge] { bounds->Set(onEdge, false); });
                }
                scored = &s;
            } else if (key == "docking") {
                auto& s = object.AddComponent<DockingState>();
                // Equal to the number of docking areas BuildCourse makes, each of which reports
                // its own enter and exit. The two numbers have to change together.
                s.colliderCount = 2;
                // The same heading that turned the pontoon, so the wanted angle follows the
                // pontoon when the layout moves it.
                s.dockingRotation = {0, layout.pontoon.heading, 0};
                s.normalGuides = course.normalGuides;
                s.highlightedGuides = course.litGuides;
                engine::Ref<DockingState> ref = &s;
                for (SimpleTrigger* dockArea : course.dockingAreas) {
                    dockArea->OnEnter.AddListener([ref] {
                        if (ref) ref->StartDocking();
                    });
                    dockArea->OnExit.AddListener([ref] {
                        if (ref) ref->StopDocking();
                    });
                }
                // Puts the guides back as BuildCourse left them, so the lit strip does not stay on
                // when the learner leaves while docked.
                s.OnExit.AddListener([ref] {
                    if (ref && ref->normalGuides) ref->normalGuides->SetActive(true);
                    if (ref && ref->highlightedGuides) ref->highlightedGuides->SetActive(false);
                });
                scored = &s;
            } else {
                auto& s = object.AddComponent<MooringState>();
                s.leftEngine = control._leftEngine;
                s.rightEngine = control._rightEngine;
                engine::Ref<MooringState> ref = &s;
                course.mooringBuoy->OnMooringStarted.AddListener([ref] {
                    if (ref) ref->StartWinning();
                });
                course.mooringBuoy->OnMooringStopped.AddListener([ref] {
                    if (ref) ref->StopWinning();
                });
                scored = &s;
            }
            scored->scoreFailMsg = std::string(TextKeys::pbScoreFail);
            scored->initialStateSaver = &saver;
            scored->powerboatControls = controls.root;
            scored->leftPowerboatSlider = controls.leftThrottle;
            scored->rightPowerboatSlider = controls.rightThrottle;
            scored->stateMachine = &machine;
            scored->winState = next(i);
            state = scored;
        }
        exerciseStates[i] = state;
    }
    // Each card's Go starts its exercise, with the boat free.
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The path repeats the names used by InstructionCard, and the intro's button is not
        // reached this way because its name is changed below. A card without a button is passed
        // over.
        Transform* goButton = cards.Find(std::string(order[i]->object) + "Card/GoButton");
        if (!goButton) continue;
        auto start = go(exerciseStates[i]);
        goButton->gameObject().GetComponent<engine::Button>()->onClick.AddListener([start, bodyRef] {
            // Freed before the state changes. The card's exit listener does not touch the body, so
            // the boat is already free when the exercise begins.
            powerboat_lesson::SetKinematic(bodyRef.get(), false);
            start();
        });
    }

    // The lesson opens on its intro card; the menu lets the learner pick any exercise.
    LessonCard intro =
        InstructionCard(cards, "IntroCard", TextKeys::lessonPowerboat, TextKeys::pbIntro, TextKeys::uiStart);
    intro.go->gameObject().name = "StartButton";
    // Moved left to make room for a second button. At 260 wide and centred on -150 and 150, the
    // two span -280 to -20 and 20 to 280, inside a card 680 wide.
    UiKit::Rect(intro.go->gameObject()).SetAnchoredPosition({-150, -120});
    SimpleState& introState = cardState("Intro", intro.root);
    GameObject& menuCard = UiKit::Panel("MenuCard", cards, {680, 560}, {0, 10}, MenuArt::Colors::card, 28);
    engine::Text& menuTitle =
        UiKit::Phrase("Title", menuCard.transform(), {620, 56}, {0, 236}, TextKeys::pbExercises, 34);
    menuTitle.fontStyle = engine::FontStyle::Bold;
    menuTitle.color = Palette::accent;
    menuCard.SetActive(false);
    // Uses the same card behaviour as the instructions, so opening the menu also resets the course
    // and freezes the boat.
    SimpleState& menuState = cardState("Menu", &menuCard);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Two columns filled row by row, the whole-number division giving the row: exercise 0 is
        // at (-160, 150), 1 at (160, 150), 2 at (-160, 54), and a seventh at (-160, -138).
        const float x = i % 2 == 0 ? -160.0f : 160.0f;
        const float y = 150.0f - static_cast<float>(i / 2) * 96.0f;
        engine::Button& pick =
            UiKit::Button(std::string(order[i]->object) + "Button", menuCard.transform(),
                          {300, UiLook::touchHeight}, {x, y}, order[i]->title, Palette::primary, 22);
        // Leads to the exercise's card and not to the exercise, so a picked exercise starts with
        // its instructions and a reset course like any other.
        pick.onClick.AddListener(go(cardStates[i]));
    }
    // With no known exercise in the layout there is no first card to point to, so the start button
    // goes straight to the win state.
    if (!order.empty())
        intro.go->onClick.AddListener(go(cardStates[0]));
    else
        intro.go->onClick.AddListener(go(&win));
    engine::Button& exercises =
        UiKit::Button("ExercisesButton", intro.root->transform(), {260, UiLook::touchHeight}, {150, -120},
                      TextKeys::pbExercises, Palette::secondary);
    exercises.onClick.AddListener(go(&menuState));
    manager.initialState = &introState;
}

}  // namespace powerboat_scene

// The scene argument is not used, since Build creates its objects through GameObject::Create
// without being handed a scene.
void BuildPowerboatScene(engine::Scene& /*scene*/) {
    powerboat_scene::Build();
}
