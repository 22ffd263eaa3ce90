/*
 * Builds the scene objects of a course from a CourseLayout: one root, and under it the start
 * point, the gates, the stars, the optional boundary line and the beacon. The gates come before
 * the beacon because the beacon is handed the WayPointGroup that the gate loop fills. The night
 * flag decides whether the race marks and the beacon get real lights. The caller receives a struct
 * of plain pointers into that tree, which own nothing.
 */
#include "game/lessons/navigation/CourseDressing.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/BezierCurve.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/Marks.h"
#include "game/art/MeshBuilder.h"
#include "game/art/PartNames.h"
#include "game/art/ShowcaseMotion.h"
#include "game/lessons/navigation/BoundaryDrawer.h"
#include "game/lessons/navigation/CollectableStar.h"
#include "game/lessons/navigation/NavLightBlinker.h"
#include "game/lessons/navigation/NextGateBeacon.h"
#include "game/lessons/navigation/REVUBuoy.h"
#include "game/lessons/navigation/WayPoint.h"
#include "game/lessons/navigation/WayPointGroup.h"

namespace course_dressing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace Quat = engine::Quat;

const Color kGateMark{1.0f, 0.5f, 0.08f, 1};  // the orange of inflatable race marks
const Color kStarGold{1.0f, 0.82f, 0.2f, 1};
const Color kBeacon{0.35f, 1.0f, 0.55f, 1};

// Searches depth first, the root itself included, and returns the first object whose name matches
// exactly, or nullptr. When several parts share a name, the earliest child branch wins.
GameObject* FindPart(engine::Transform& root, std::string_view name) {
    if (root.gameObject().name == name) return &root.gameObject();
    for (int i = 0; i < root.childCount(); ++i) {
        if (GameObject* found = FindPart(*root.GetChild(i), name)) return found;
    }
    return nullptr;
}

// A five-pointed star standing upright, thick enough to read edge-on.
engine::MeshData StarMesh(float radius) {
    engine::MeshData mesh;
    constexpr int points = 5;
    const float inner = radius * 0.45f, half = radius * 0.18f;
    std::array<Vector3, points * 2> rim{};
    // Ten rim points 36 degrees apart, starting straight up at i = 0: even ones are tips at the
    // full radius, odd ones are notches at the inner radius.
    for (int i = 0; i < points * 2; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / points;
        const float r = i % 2 == 0 ? radius : inner;
        rim[static_cast<size_t>(i)] = Vector3(std::sin(a) * r, std::cos(a) * r, 0);
    }
    const Vector3 front(0, 0, -half), back(0, 0, half);
    for (size_t i = 0; i < rim.size(); ++i) {
        // The modulo joins the last rim point, 9, back to point 0. The back triangle takes a and b
        // in the opposite order so that it faces away from the front one.
        const Vector3 a = rim[i], b = rim[(i + 1) % rim.size()];
        art::AddTriangle(mesh, front, a, b, kStarGold);
        art::AddTriangle(mesh, back, b, a, kStarGold);
    }
    return mesh;
}

// A downward chevron of light over the next gate.
engine::MeshData BeaconMesh() {
    engine::MeshData mesh;
    const float w = 4.4f, h = 5.2f, d = 0.8f;
    const Vector3 tip(0, -h * 0.5f, 0);
    for (float z : {-d, d}) {
        const Vector3 l(-w, h * 0.5f, z), r(w, h * 0.5f, z), t(tip.x, tip.y, z);
        // Both windings are added, so the face shows from either side even when back faces are
        // culled.
        art::AddTriangle(mesh, l, r, t, kBeacon);
        art::AddTriangle(mesh, r, l, t, kBeacon);
    }
    for (float x : {-w, w}) {
        const Vector3 a(x, h * 0.5f, -d), b(x, h * 0.5f, d), c(tip.x, tip.y, d), e(tip.x, tip.y, -d);
        art::AddQuad(mesh, a, b, c, e, kBeacon);
        art::AddQuad(mesh, e, c, b, a, kBeacon);
    }
    return mesh;
}

}  // namespace
}  // namespace course_dressing

// Empty gate or star lists still give their parent objects, so gates and stars are set on return.
// Only boundary can come back null, and lanterns stays empty by day.
CourseDressing BuildCourseDressing(const CourseLayout& layout) {
    using namespace course_dressing;
    CourseDressing course;
    const art::ArtMaterials materials = art::ArtMaterials::Make(layout.night);
    GameObject& root = GameObject::Create("Course");
    course.root = &root;

    GameObject& start = GameObject::Create("Start", &root.transform());
    start.transform().SetPositionAndRotation(layout.start, Quat::Euler(0, layout.startHeading, 0));
    course.start = &start.transform();

    // ---- gates ----
    GameObject& gatesObject = GameObject::Create("Gates", &root.transform());
    WayPointGroup& group = gatesObject.AddComponent<WayPointGroup>();
    course.gates = &group;
    const art::SharedModel markModel = art::SharedModel::From(art::BuildRaceMark(kGateMark, true));
    for (const CourseLayout::Gate& gate : layout.gates) {
        GameObject& object = GameObject::Create(gate.name, &gatesObject.transform());
        object.transform().SetPositionAndRotation(gate.position, Quat::Euler(0, gate.heading, 0));
        auto& volume = object.AddComponent<engine::BoxCollider>();
        volume.SetIsTrigger(true);
        // Across the way through, from mark to mark, and deep enough that a fast boat cannot skip it in a
        // step.
        volume.SetSize({gate.width, 12, 8});
        // With a height of 12 and the centre raised by 2, the volume reaches from 4 below the
        // gate's origin to 8 above it, so a boat moving up and down on the waves still meets it.
        volume.SetCenter({0, 2, 0});
        group.waypoints.emplace_back(&object.AddComponent<WayPoint>());
        for (int side : {-1, 1}) {
            // The offset is in the gate's own frame, so the marks turn with its heading: a width
            // of 30 puts them 15 to each side of the middle.
            const Vector3 at = object.transform().TransformPoint(Vector3(side * gate.width * 0.5f, 0, 0));
            GameObject& mark = art::Instantiate(markModel, side < 0 ? "PortMark" : "StarboardMark", materials,
                                                &object.transform());
            mark.transform().SetPosition(at);
            auto& ride = mark.AddComponent<art::FloatOnWaves>();
            ride.yaw = gate.heading;
            ride.tiltScale = 0.5f;
            // The rest of the loop body is lantern lighting, so a daytime mark ends here with only
            // its float motion.
            if (!layout.night) continue;
            GameObject* lantern = FindPart(mark.transform(), art::parts::Lantern);
            // A mark without a lantern part still stands at its gate, but gets no light and no
            // entry in course.lanterns.
            if (!lantern) continue;
            GameObject& glow = GameObject::Create("LanternLight", &lantern->transform());
            auto& light = glow.AddComponent<engine::Light>();
            light.type = engine::LightType::Point;
            light.range = 16;
            light.intensity = 1.6f;
            REVUBuoy& buoy = mark.AddComponent<REVUBuoy>();
            buoy.lanternLight = &light;
            buoy.lanternRenderer = lantern->GetComponent<engine::MeshRenderer>();
            // Both marks of a gate are given the same delay and intervals, so the pair shares one
            // pattern.
            buoy.startDelay = gate.startDelay;
            buoy.intervals = gate.intervals;
            buoy.emissionColor = {1.0f, 0.85f, 0.45f, 1};
            buoy.lanternColorON = {1.0f, 0.9f, 0.6f, 1};
            buoy.lanternColorOFF = {0.25f, 0.22f, 0.2f, 1};
            course.lanterns.push_back(&buoy);
        }
    }

    // ---- stars ----
    GameObject& stars = GameObject::Create("Stars", &root.transform());
    course.stars = &stars;
    auto starLook = engine::Material::MakeLit(kStarGold, "Star");
    starLook->emission = Color(0.55f, 0.42f, 0.08f, 1);
    // Mesh and material are shared by all the stars, so a change made to either through one star
    // would show on the others.
    const auto starMesh = std::make_shared<engine::Mesh>(StarMesh(1.1f), "Star");
    for (size_t i = 0; i < layout.stars.size(); ++i) {
        GameObject& star = GameObject::Create("Star" + std::to_string(i + 1), &stars.transform());
        // A star written as [x, z] arrives with y = 0 and is lifted to 1.2; one with a positive y
        // keeps it. A y of -0.5 ends at 0.7.
        star.transform().SetPosition(layout.stars[i].y > 0 ? layout.stars[i]
                                                           : layout.stars[i] + Vector3(0, 1.2f, 0));
        star.AddComponent<engine::MeshFilter>().SetMesh(starMesh);
        star.AddComponent<engine::MeshRenderer>().SetSharedMaterial(starLook);
        auto& pickUp = star.AddComponent<engine::SphereCollider>();
        pickUp.SetIsTrigger(true);
        // Far wider than the star's own radius of 1.1, so the boat need only pass close by to pick
        // it up.
        pickUp.SetRadius(5.0f);
        star.AddComponent<CollectableStar>();
    }

    // ---- the boundary ----
    if (!layout.boundary.empty()) {
        GameObject& line = GameObject::Create("Boundary", &root.transform());
        auto& curve = line.AddComponent<engine::BezierCurve>();
        // Heights in the layout are dropped and the whole line lies at y = 0.25. Anchors and
        // handles keep their order, on which the shape of the curve depends.
        for (Vector3 p : layout.boundary) curve.points.push_back(Vector3(p.x, 0.25f, p.z));
        BoundaryDrawer& drawer = line.AddComponent<BoundaryDrawer>();
        drawer.roadWidth = 0.5f;
        drawer.thickness = 0.3f;
        drawer._path = &curve;
        drawer._sampleDensity = 2;
        auto top = engine::Material::MakeLit(Color(1.0f, 0.92f, 0.3f, 1), "BoundaryTop");
        top->emission = layout.night ? Color(0.6f, 0.5f, 0.1f, 1) : Color(0.15f, 0.12f, 0.02f, 1);
        drawer.SetRoadMaterial(top);
        drawer.SetUndersideMaterial(engine::Material::MakeLit(Color(0.5f, 0.45f, 0.2f, 1), "BoundarySide"));
        course.boundary = &drawer;
    }

    // ---- the beacon over the next gate ----
    GameObject& beaconObject = GameObject::Create("NextGateBeacon", &root.transform());
    NextGateBeacon& beacon = beaconObject.AddComponent<NextGateBeacon>();
    // The beacon gets the whole group rather than one gate, because which gate is next changes
    // during a run.
    beacon.gates = &group;
    GameObject& shape = GameObject::Create("Marker", &beaconObject.transform());
    shape.AddComponent<engine::MeshFilter>().SetMesh(std::make_shared<engine::Mesh>(BeaconMesh(), "Beacon"));
    auto beaconLook = engine::Material::MakeLit(kBeacon, "Beacon");
    beaconLook->emission = Color(0.2f, 0.7f, 0.35f, 1);
    shape.AddComponent<engine::MeshRenderer>().SetSharedMaterial(beaconLook);
    if (layout.night) {
        GameObject& flash = GameObject::Create("Flash", &beaconObject.transform());
        auto& light = flash.AddComponent<engine::Light>();
        light.type = engine::LightType::Point;
        light.color = kBeacon;
        light.range = 18;
        // Bright enough to find across the bay, not so bright that the sea under the boat glows with it.
        NavLightBlinker& blinker = flash.AddComponent<NavLightBlinker>();
        blinker.thisLight = &light;
        blinker.intensityMax = 2.5f;
    }
    course.beacon = &beacon;
    return course;
}
