#include "game/art/HarbourShowcase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSettings.h"
#include "game/art/Creatures.h"
#include "game/art/Harbour.h"
#include "game/art/Island.h"
#include "game/art/Marks.h"
#include "game/art/Palette.h"
#include "game/art/Powerboat.h"
#include "game/art/Sailboats.h"
#include "game/art/SeaGrid.h"
#include "game/art/ShowcaseMotion.h"

namespace art {

using engine::GameObject;
namespace Quat = engine::Quat;
using engine::Transform;

namespace {

namespace pal = palette;

// The finest water lies this far ahead of the camera, where it looks down on the sea.
constexpr float kSeaAhead = 12.0f;

Color AverageColor(const MeshData& mesh) {
    Color sum(0);
    for (const Color& c : mesh.colors) sum += c;
    return mesh.colors.empty() ? Color(1) : sum / static_cast<float>(mesh.colors.size());
}

// Places an object and, when the showcase moves, lets it ride the waves. A floating model moves as one, so
// its rigid parts are drawn as one mesh (sails that fill and lanterns of their own colour stay apart).
void Float(GameObject& object, Vector3 at, float yaw, bool animate, float tilt = 0.6f) {
    engine::StaticBatch::Combine({&object}, object, object.name + "Parts");
    object.transform().SetPosition(at);
    object.transform().SetRotation(Quat::Euler(0, yaw, 0));
    if (!animate) return;
    auto& ride = object.AddComponent<FloatOnWaves>();
    ride.yaw = yaw;
    ride.draftOffset = at.y;
    ride.tiltScale = tilt;
}

GameObject& Place(GameObject& object, Vector3 at, float yaw) {
    object.transform().SetPosition(at);
    object.transform().SetRotation(Quat::Euler(0, yaw, 0));
    return object;
}

Transform* Child(GameObject& root, std::string_view path) {
    return root.transform().Find(path);
}

engine::MeshRenderer* RendererAt(GameObject& root, std::string_view path) {
    Transform* t = Child(root, path);
    return t ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

// Path of a part below the model's root, through its parents ("hull/mast/boom").
std::string PartPath(const ModelParts& model, std::string_view part) {
    std::string path(part);
    const ModelPart* p = model.Find(part);
    for (size_t guard = 0; p && !p->parent.empty() && guard < model.parts.size(); ++guard) {
        path = p->parent + "/" + path;
        p = model.Find(p->parent);
    }
    return path;
}

}  // namespace

ArtMaterials ArtMaterials::Make(bool night) {
    ArtMaterials m;
    m.solid = engine::Material::MakeLit(engine::Colors::White, "Art");
    m.cloth = engine::Material::MakeLit(engine::Colors::White, "ArtCloth");
    m.cloth->emission = night ? Color(0.04f, 0.04f, 0.05f, 1) : Color(0.12f, 0.12f, 0.11f, 1);
    m.glow = engine::Material::MakeLit(engine::Colors::White, "ArtGlow");
    m.glow->emission = night ? Color(0.9f, 0.9f, 0.9f, 1) : Color(0.25f, 0.25f, 0.25f, 1);
    m.water = engine::Material::MakeWater("Sea");
    return m;
}

SharedModel SharedModel::From(const ModelParts& model) {
    SharedModel shared;
    shared.name = model.name;
    for (const ModelPart& part : model.parts) {
        Part p;
        p.name = part.name;
        p.localPosition = part.localPosition;
        p.emissive = part.emissive;
        p.cloth = part.cloth;
        for (size_t i = 0; i < shared.parts.size(); ++i) {
            if (shared.parts[i].name == part.parent) p.parent = static_cast<int>(i);
        }
        if (!part.mesh.positions.empty()) {
            p.mesh = std::make_shared<engine::Mesh>(part.mesh, model.name + "/" + part.name);
        }
        shared.parts.push_back(std::move(p));
    }
    return shared;
}

SharedModel SharedModel::From(std::string name, MeshData mesh) {
    ModelParts model;
    model.name = std::move(name);
    model.Add(std::string(parts::Body), std::move(mesh));
    return From(model);
}

GameObject& Instantiate(const SharedModel& model, std::string name, const ArtMaterials& materials,
                        Transform* parent) {
    GameObject& root = GameObject::Create(std::move(name), parent);
    std::vector<GameObject*> made;
    for (const SharedModel::Part& part : model.parts) {
        Transform* under =
            part.parent >= 0 ? &made[static_cast<size_t>(part.parent)]->transform() : &root.transform();
        GameObject& object = GameObject::Create(part.name, under);
        object.transform().SetLocalPosition(part.localPosition);
        if (part.mesh) {
            object.AddComponent<engine::MeshFilter>().SetMesh(part.mesh);
            auto& renderer = object.AddComponent<engine::MeshRenderer>();
            if (part.emissive) {
                // Each light glows in its own colour.
                auto own = std::make_shared<engine::Material>(*materials.glow);
                const Color c = AverageColor(part.mesh->data());
                own->emission = Color(Vector3(c) * Vector3(materials.glow->emission), 1);
                renderer.SetSharedMaterial(std::move(own));
            } else {
                renderer.SetSharedMaterial(part.cloth ? materials.cloth : materials.solid);
            }
        }
        made.push_back(&object);
    }
    return root;
}

MeshData BuildWaterGrid(float size, int cells, const std::vector<Vector3>& shallows) {
    cells = std::clamp(cells, 1, 1000);
    MeshData m;
    const float step = size / static_cast<float>(cells);
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const Vector3 p(-size * 0.5f + step * static_cast<float>(i), 0,
                            -size * 0.5f + step * static_cast<float>(j));
            const float depth = PaintedDepth(Vector2(p.x, p.z), shallows);
            m.positions.push_back(p);
            m.normals.emplace_back(0, 1, 0);
            m.colors.emplace_back(1, 1, 1, depth);
            m.uvs.emplace_back(static_cast<float>(i) / static_cast<float>(cells),
                               static_cast<float>(j) / static_cast<float>(cells));
        }
    }
    const auto row = static_cast<uint32_t>(cells + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
            const uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            // Facing up: clockwise seen from above in the left-handed world.
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    }
    return m;
}

HarbourShowcase BuildHarbourShowcase(const HarbourShowcaseOptions& options) {
    HarbourShowcase scene;
    const bool animate = options.animate;
    auto& render = engine::RenderSettings::Get();
    if (options.night)
        render.ApplyNight();
    else
        render.ApplyDay();
    auto& sea = engine::WaterSettings::Get();
    sea.waves = engine::WaterSettings::HarbourWaves();
    sea.seaLevel = 0.0f;

    const ArtMaterials materials = ArtMaterials::Make(options.night);
    GameObject& root = GameObject::Create("Harbour");
    scene.root = &root;
    Transform* world = &root.transform();

    // Light and camera.
    GameObject& sun = GameObject::Create("Sun", world);
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.color = options.night ? Color(0.45f, 0.52f, 0.7f, 1) : Color(1.0f, 0.96f, 0.88f, 1);
    light.intensity = options.night ? 0.35f : 1.0f;
    sun.transform().SetRotation(Quat::Euler(38, 25, 0));
    scene.sun = &sun;

    GameObject& camera = GameObject::Create("Main Camera", world);
    camera.tag = "MainCamera";
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.fieldOfView = 50.0f;
    cam.nearClipPlane = 0.3f;
    cam.farClipPlane = 1500.0f;
    // From the sea off the breakwater: the lighthouse to the left, the town and its pontoons ahead, the
    // island to the right and the day sailor sailing between.
    camera.transform().SetPosition({-58.0f, 10.0f, -40.0f});
    camera.transform().LookAt(Vector3(-4.0f, 3.0f, 22.0f));
    scene.camera = &camera;

    // What never moves is drawn in a few merged meshes, one for each part of the harbour so each keeps a
    // box of its own (for culling, and for the sightlines across the bay). Within the town's mesh what
    // stands nearer the water comes first, the ground and hills behind it last: seen from the bay the
    // houses hide them, and pixels already drawn nearer are not shaded again.
    std::vector<GameObject*> still, breakwater, pontoons, behindTown;

    // Islands: a big one east of the harbour, an islet to the south-west, behindTown behind the town and one
    // on the horizon.
    struct IslandSpot {
        Vector3 at;
        float radius;
        uint32_t seed;
    };
    const IslandSpot islands[] = {
        {{78, 0, -5}, 28.0f, options.seed},       {{-75, 0, -55}, 12.0f, options.seed + 1},
        {{-10, 0, 135}, 55.0f, options.seed + 2}, {{95, 0, 120}, 45.0f, options.seed + 3},
        {{20, 0, -240}, 45.0f, options.seed + 4},
    };
    std::vector<Vector3> shallows;
    for (const IslandSpot& spot : islands) {
        IslandModel island = BuildIsland(spot.seed, spot.radius);
        GameObject& object =
            Instantiate(SharedModel::From("Island", std::move(island.mesh)), "Island", materials, world);
        Place(object, spot.at, 0);
        // The behindTown behind the town lie beyond everything else in view: they join the town's mesh.
        if (spot.at.z > 100.0f) behindTown.push_back(&object);
        shallows.emplace_back(spot.at.x, spot.at.z, spot.radius);
    }
    // The quay shore is shallow too.
    for (float x = -60; x <= 40; x += 20) shallows.emplace_back(x, 62.0f, 4.0f);

    // Sea: shallow over sand near land, deep out in the bay; finely cut in front of the camera, coarser
    // out to the horizon.
    {
        GameObject& water = GameObject::Create("Water", world);
        const Vector3 eye = camera.transform().position();
        Vector3 ahead = camera.transform().forward();
        ahead.y = 0;
        ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vector3(0, 0, 1);
        SeaGridShape shape;
        shape.centre =
            Vector2(std::round(eye.x + ahead.x * kSeaAhead), std::round(eye.z + ahead.z * kSeaAhead));
        water.AddComponent<engine::MeshFilter>().SetMesh(BuildSeaGrid(shape, shallows));
        water.AddComponent<engine::MeshRenderer>().SetSharedMaterial(materials.water);
        scene.water = &water;
    }

    // The town: ground behind the quay, the quay wall, a breakwater with the lighthouse at its head, houses.
    {
        MeshData ground = BoxBetween({-140, -3.0f, 62.0f}, {120, 1.55f, 100.0f}, pal::Grass);
        Append(ground, BoxBetween({-140, 1.55f, 62.0f}, {120, 1.6f, 68.0f}, Color(0.76f, 0.74f, 0.69f, 1)));
        behindTown.insert(
            behindTown.begin(),
            &Place(Instantiate(SharedModel::From("Ground", std::move(ground)), "Ground", materials, world),
                   {0, 0, 0}, 0));
        const SharedModel quay = SharedModel::From("Quay", BuildQuaySegment(8.0f, 4.0f, 1.6f));
        for (float x = -136; x <= 116; x += 8.0f) {
            still.push_back(&Place(Instantiate(quay, "Quay", materials, world), {x, 0, 62.0f}, 180.0f));
        }
        for (float z = 54.0f; z >= 18.0f; z -= 8.0f) {
            breakwater.push_back(
                &Place(Instantiate(quay, "Breakwater", materials, world), {-44.0f, 0, z}, 90.0f));
        }
        GameObject& lighthouse =
            Instantiate(SharedModel::From(BuildLighthouse()), "Lighthouse", materials, world);
        breakwater.push_back(&Place(lighthouse, {-44.0f, 1.6f, 12.0f}, 200.0f));
        const MeshData plinth = Cylinder(4.5f, 4.2f, 4.1f, 12, pal::Stone);
        breakwater.push_back(
            &Place(Instantiate(SharedModel::From("LighthouseRock", Translated(plinth, {0, -2.5f, 0})),
                               "LighthouseRock", materials, world),
                   {-44.0f, 0, 12.0f}, 0));

        still.push_back(
            &Place(Instantiate(SharedModel::From(BuildHarbourOffice()), "HarbourOffice", materials, world),
                   {-16.0f, 1.6f, 73.0f}, 180.0f));
        engine::Random random(options.seed * 31u + 7u);
        float x = -60.0f;
        int house = 0;
        while (x < 45.0f) {
            if (x > -24.0f && x < -8.0f) {
                x = -8.0f;
                continue;
            }
            MeshData h = BuildHouse(options.seed * 100u + static_cast<uint32_t>(house++));
            const Bounds b = ComputeBounds(h);
            const float width = b.size().x;
            still.push_back(
                &Place(Instantiate(SharedModel::From("House", std::move(h)), "House", materials, world),
                       {x + width * 0.5f, 1.6f, 74.0f + random.Range(-1.0f, 2.5f)}, 180.0f));
            x += width + random.Range(1.0f, 3.0f);
        }
    }

    // Pontoons: a walkway out from the quay with two fingers.
    {
        const SharedModel segment = SharedModel::From("Pontoon", BuildPontoonSegment(6.0f, 2.4f, 2));
        const SharedModel finger = SharedModel::From("Finger", BuildPontoonSegment(6.0f, 1.6f, 1));
        const SharedModel pile = SharedModel::From("Pile", BuildPile(2.6f, 0.18f));
        for (float z = 57.0f; z >= 24.0f; z -= 6.0f) {
            pontoons.push_back(&Place(Instantiate(segment, "Pontoon", materials, world), {-5.0f, 0, z}, 0));
        }
        for (float z : {46.0f, 34.0f}) {
            pontoons.push_back(&Place(Instantiate(finger, "Finger", materials, world), {-0.8f, 0, z}, 90.0f));
            pontoons.push_back(&Place(Instantiate(finger, "Finger", materials, world), {5.2f, 0, z}, 90.0f));
        }
        for (float z : {51.0f, 39.0f, 27.0f}) {
            for (float x : {-6.6f, -3.4f})
                pontoons.push_back(&Place(Instantiate(pile, "Pile", materials, world), {x, 0, z}, 0));
        }
        pontoons.push_back(&Place(Instantiate(pile, "Pile", materials, world), {8.6f, 0, 46.0f}, 0));
        pontoons.push_back(&Place(Instantiate(pile, "Pile", materials, world), {8.6f, 0, 34.0f}, 0));
    }

    still.insert(still.end(), behindTown.begin(),
                 behindTown.end());  // the ground behind the quay, then the behindTown
    engine::StaticBatch::Combine(still, root, "TownBatch");
    engine::StaticBatch::Combine(breakwater, root, "BreakwaterBatch");
    engine::StaticBatch::Combine(pontoons, root, "PontoonBatch");

    // Boats alongside and on moorings.
    {
        SailboatModel yacht = BuildCruisingYacht();
        const SharedModel yachtShared = SharedModel::From(yacht.model);
        GameObject& moored = Instantiate(yachtShared, "CruisingYacht", materials, world);
        Float(moored, {-8.6f, 0, 40.0f}, 180.0f, animate, 0.3f);
        GameObject& moored2 = Instantiate(yachtShared, "CruisingYacht", materials, world);
        Float(moored2, {3.0f, 0, 37.0f}, 90.0f, animate, 0.3f);

        // The powerboat lies off the channel in open water, where it shows clear of the pontoons.
        GameObject& power =
            Instantiate(SharedModel::From(BuildPowerboat().model), "Powerboat", materials, world);
        Float(power, {-20.0f, 0, 10.0f}, 250.0f, animate, 0.4f);

        SailboatModel cat = BuildCatamaran();
        GameObject& catamaran = Instantiate(SharedModel::From(cat.model), "Catamaran", materials, world);
        Float(catamaran, {26.0f, 0, 30.0f}, 0.0f, animate, 0.4f);
        const SharedModel mooring = SharedModel::From(BuildMooringBuoy());
        Float(Instantiate(mooring, "MooringBuoy", materials, world), {26.0f, 0, 34.5f}, 0, animate);
        Float(Instantiate(mooring, "MooringBuoy", materials, world), {38.0f, 0, 22.0f}, 0, animate);
        Float(Instantiate(mooring, "MooringBuoy", materials, world), {16.0f, 0, 18.0f}, 0, animate);
    }

    // Marks: the channel into the harbour, a cardinal off the island, race marks out in the bay.
    {
        Float(Instantiate(SharedModel::From(BuildLateralMark(LateralSide::Port, true)), "PortMark", materials,
                          world),
              {-30.0f, 0, 4.0f}, 0, animate);
        Float(Instantiate(SharedModel::From(BuildLateralMark(LateralSide::Starboard, true)), "StarboardMark",
                          materials, world),
              {-14.0f, 0, 0.0f}, 0, animate);
        Float(Instantiate(SharedModel::From(BuildCardinalMark(CardinalQuadrant::West, true)), "WestCardinal",
                          materials, world),
              {44.0f, 0, -10.0f}, 0, animate);
        Float(Instantiate(SharedModel::From(BuildSpecialMark(true)), "SpecialMark", materials, world),
              {30.0f, 0, -45.0f}, 0, animate);
        Float(Instantiate(SharedModel::From(BuildRaceMark(pal::RaceOrange)), "RaceMark", materials, world),
              {-4.0f, 0, -22.0f}, 0, animate);
        Float(Instantiate(SharedModel::From(BuildRaceMark(pal::MarkYellow)), "RaceMark", materials, world),
              {-30.0f, 0, -60.0f}, 0, animate);
    }

    // Life in the water.
    {
        GameObject& person =
            Instantiate(SharedModel::From(BuildPersonInWater()), "PersonInWater", materials, world);
        Float(person, {10.0f, 0, 4.0f}, 200.0f, animate, 0.8f);
        // A pod close in front of the camera, off the lighthouse rock, taking turns to leap.
        const SharedModel dolphin = SharedModel::From(BuildDolphin());
        const Vector3 pod(-47.0f, 0, -10.0f);
        for (int i = 0; i < 3; ++i) {
            GameObject& d = Instantiate(dolphin, "Dolphin", materials, world);
            const float phase = static_cast<float>(i) * 0.3f;
            const float radius = 6.5f + static_cast<float>(i) * 0.8f;
            Place(d, pod + Vector3(std::cos(phase), 0, std::sin(phase)) * radius + Vector3(0, -0.3f, 0), 0);
            if (animate) {
                auto& swim = d.AddComponent<ShowcaseDolphin>();
                swim.centre = pod;
                swim.radius = radius;
                swim.phase = phase;
                swim.leapPhase = static_cast<float>(i) * 2.1f;
                swim.speed = 4.5f;
                swim.tail = Child(d, "body/tail");
                swim.Update();
            }
        }
    }

    // The day sailor out sailing.
    {
        SailboatModel dinghy = BuildDaySailor();
        GameObject& boat = Instantiate(SharedModel::From(dinghy.model), "DaySailor", materials, world);
        auto& sailing = boat.AddComponent<ShowcaseSailing>();
        sailing.centre = {-22.0f, 0, -16.0f};
        sailing.radius = 13.0f;
        sailing.speed = 2.5f;
        sailing.startAngle = 200.0f;
        sailing.hull = Child(boat, PartPath(dinghy.model, parts::Hull));
        sailing.boom = Child(boat, PartPath(dinghy.model, parts::Boom));
        sailing.jib = Child(boat, PartPath(dinghy.model, parts::Jib));
        sailing.mainsail = RendererAt(boat, PartPath(dinghy.model, parts::Mainsail));
        // The mast and rudder go wherever the hull heels them: one mesh with it.
        if (sailing.hull) {
            std::vector<GameObject*> rigid{&sailing.hull->gameObject()};
            for (std::string_view part : {parts::Mast, parts::Rudder}) {
                if (Transform* t = Child(boat, PartPath(dinghy.model, part)))
                    rigid.push_back(&t->gameObject());
            }
            engine::StaticBatch::Combine(rigid, sailing.hull->gameObject(), "HullParts", false);
        }
        sailing.jibSail = RendererAt(boat, PartPath(dinghy.model, parts::Jib));
        if (sailing.hull) {
            GameObject& crew =
                Instantiate(SharedModel::From(BuildSailor()), "Sailor", materials, sailing.hull);
            crew.transform().SetLocalPosition({0.5f, 0.32f, -1.05f});
            sailing.crew = &crew.transform();
            sailing.crewOutboard = 0.5f;
        }
        sailing.PoseAt(0.0f);
        sailing.SetEnabled(animate);
        scene.sailingBoat = &boat;

        // Its wake, like the free-sailing day sailor's: a white streak at the stern that spreads and fades as
        // it ages. It is laid a little above the water so the crests that pass under it later do not break
        // it up.
        GameObject& wakeObject = GameObject::Create("Wake", &boat.transform());
        wakeObject.transform().SetLocalPosition({0, 0.3f, -dinghy.length * 0.45f});
        auto& wake = wakeObject.AddComponent<engine::TrailRenderer>();
        constexpr float kWakeWidth = 1.6f;  // metres, the day sailor's wake at full speed
        wake.time = 4.0f;
        wake.alignment = engine::LineAlignment::Flat;
        wake.emitting = animate;
        wake.material = engine::Material::MakeTransparent(engine::Colors::White, false, "Wake");
        wake.widthCurve = engine::AnimationCurve::Linear(0, kWakeWidth * 0.4f, 1, kWakeWidth * 1.4f);
        wake.minVertexDistance = 0.5f;
        wake.pointHeight = engine::WaterSettings::Get().seaLevel + 0.04f;  // on the water, not the stern
        // Foam is white by day; at night it only catches the moonlight.
        const Color foam = options.night ? Color(0.42f, 0.48f, 0.6f, 1) : engine::Colors::White;
        wake.colorGradient =
            engine::Gradient({{foam, 0}, {foam, 1}}, {{0.85f, 0}, {0.35f, 0.3f}, {0.1f, 0.65f}, {0, 1}});
    }

    // At night the lanterns light what is around them.
    if (options.night) {
        for (engine::MeshRenderer* renderer : engine::FindObjectsOfType<engine::MeshRenderer>()) {
            GameObject& object = renderer->gameObject();
            if (object.name != parts::Lantern) continue;
            GameObject& glow = GameObject::Create("LanternLight", &object.transform());
            auto& lamp = glow.AddComponent<engine::Light>();
            lamp.type = engine::LightType::Point;
            lamp.range = 12.0f;
            lamp.color = renderer->sharedMaterial()->emission;
        }
    }
    return scene;
}

void BuildHarbourScene(engine::Scene& /*scene*/) {
    BuildHarbourShowcase();
}

void BuildHarbourNightScene(engine::Scene& /*scene*/) {
    BuildHarbourShowcase({.night = true});
}

}  // namespace art
