/*
 * Builds the free-sailing harbour from a layout: sea, islands, town, pontoons, moored boats, marks
 * and the trigger volumes at the edges. One Builder makes the root object, then runs a step for
 * each part, and each step hangs its objects under the root or a named group and notes what
 * callers need in the returned FreeSailHarbour. Models used many times are built once and
 * instantiated. Things that float get a still holder with the collider and a moving model beneath
 * it, while the fixed scenery is merged into batches at the end, once all of it exists.
 */
#include "game/lessons/freesail/FreeSailHarbour.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "game/art/Harbour.h"
#include "game/art/HarbourShowcase.h"
#include "game/art/Island.h"
#include "game/art/Marks.h"
#include "game/art/Palette.h"
#include "game/art/Powerboat.h"
#include "game/art/Sailboats.h"
#include "game/art/SeaFollower.h"
#include "game/art/ShowcaseMotion.h"
#include "game/lessons/freesail/CamPosModifier.h"
#include "game/sailing/WorldBoundaryWarning.h"
#include "game/sailing/WorldResetTrigger.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace pal = art::palette;

namespace {

// Length of a walkway piece and also of a finger, so the offsets in Pontoons that use it serve
// both.
constexpr float kPontoonSegment = 6.0f;
constexpr float kPontoonWidth = 2.4f;
constexpr float kFingerWidth = 1.6f;
constexpr float kQuayDepth = 4.0f;
// Matches the top of the paving in Town at 1.6, so quay and paving meet level; bollards and houses
// are set at this height too.
constexpr float kQuayHeight = 1.6f;

// Turns a heading in degrees about the vertical axis into a direction. Adding 90 to the heading
// gives the sideways direction, as Pontoons does.
Vector3 Forward(float heading) {
    return Quat::Euler(0, heading, 0) * engine::Vec::forward;
}

GameObject& Place(GameObject& object, Vector3 at, float heading) {
    object.transform().SetPositionAndRotation(at, Quat::Euler(0, heading, 0));
    return object;
}

// A model that floats: it rides the waves where it was put.
GameObject& Float(GameObject& object, Vector3 at, float heading, float tilt) {
    Place(object, at, heading);
    auto& ride = object.AddComponent<art::FloatOnWaves>();
    ride.yaw = heading;
    // The height passed in becomes the offset from the water, so a model placed at -0.2 is meant
    // to ride 0.2 lower than one placed at 0.
    ride.draftOffset = at.y;
    ride.tiltScale = tilt;
    ride.easeOffUnseen = true;
    return object;
}

// A floating thing a boat can hit: the object named `name` stays where it was put and carries the collider,
// and its model, the child "Afloat", rides the waves. A collider that bobbed with every wave would have the
// physics world re-sort it every step, for a few centimetres no boat could feel.
GameObject& MooredAt(GameObject& model, const std::string& name, Transform& parent, Vector3 at, float heading,
                     float tilt) {
    // The holder stands at height 0 and takes just the heading; `at.y` goes to the model as its
    // draft. Float comes after the reparenting, so the pose it sets is the final one.
    GameObject& holder = GameObject::Create(name, &parent);
    Place(holder, {at.x, 0, at.z}, heading);
    model.name = "Afloat";
    model.transform().SetParent(&holder.transform(), false);
    Float(model, at, heading, tilt);
    return holder;
}

// Holds what the build steps share: the layout, one set of materials, the result being filled in
// and the caches of finished models. Meant for a single Build call, which sets `_root` before any
// step uses it.
class Builder {
public:
    explicit Builder(const FreeSailLayout& layout) : _layout(layout), _materials(art::ArtMaterials::Make()) {}

    FreeSailHarbour Build() {
        _harbour.root = &GameObject::Create("Harbour");
        _root = &_harbour.root->transform();
        Sea();
        Islands();
        Town();
        Pontoons();
        MooredBoats();
        Marks();
        Edges();
        // The scenery that never moves draws as one mesh per material; its objects and colliders stay.
        std::vector<GameObject*> still;
        // These names must match the ones passed to Group, since a name that is not found is
        // skipped without a message. Water, moored boats and marks are left out because they move,
        // and a merged mesh would hold them still.
        for (const char* name : {"Islands", "Town", "Pontoons"}) {
            if (Transform* t = _root->Find(name)) still.push_back(&t->gameObject());
        }
        engine::StaticBatch::Combine(still, *_harbour.root, "HarbourBatch");
        return _harbour;
    }

private:
    GameObject& Model(const art::SharedModel& model, std::string name, Transform* parent = nullptr) {
        // Without a parent the model goes under the harbour root, so this must not be called
        // before Build has set `_root`.
        return art::Instantiate(model, std::move(name), _materials, parent ? parent : _root);
    }

    // A box a boat runs into, in the frame of `object`.
    void Solid(GameObject& object, Vector3 size, Vector3 center = Vector3(0)) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetCenter(center);
        // Counts the solid shapes: these boxes, the island coasts and the mark spheres. The
        // triggers made in Edges are not included.
        ++_harbour.colliders;
    }

    GameObject& Group(const char* name) { return GameObject::Create(name, _root); }

    void Sea() {
        // Shallow over the sand round each island and along the quay, deep out in the bay; finely cut where
        // the camera looks down on it and coarser out to the horizon, the fine cells going with the camera.
        std::vector<Vector3> shallows;
        for (const auto& island : _layout.islands) {
            // Each entry packs a circle on the water into a Vector3: x, then z in the second
            // place, then the radius. It is not a point in space.
            shallows.emplace_back(island.position.x, island.position.z, island.radius);
        }
        // The quay is covered by a row of circles 20 apart, both ends included where the length
        // allows: from 0 to 60 they sit at 0, 20, 40 and 60.
        for (float x = _layout.town.quayFromX; x <= _layout.town.quayToX; x += 20) {
            shallows.emplace_back(x, _layout.town.quayZ, 4.0f);
        }
        GameObject& water = GameObject::Create("Water", _root);
        water.AddComponent<engine::MeshFilter>();
        water.AddComponent<engine::MeshRenderer>().SetSharedMaterial(_materials.water);
        auto& sea = water.AddComponent<art::SeaFollower>();
        sea.shape.centre = {_layout.spawn.position.x, _layout.spawn.position.z};
        sea.shallows = std::move(shallows);
        // Comes last because the centre and the shallows have to be in place before the mesh is
        // first laid out.
        sea.Follow();
        _harbour.water = &water;

        // Beyond the waves the open sea runs on to the horizon: a flat plane a little below the surface that
        // keeps under the boat wherever it sails.
        GameObject& far = GameObject::Create("FarSea", _root);
        engine::MeshData plane = art::BuildWaterGrid(8000.0f, 8, {});
        // Overwrites the colours from the grid builder with plain white, so the plane has no
        // variation from vertex to vertex.
        for (Color& c : plane.colors) c = Color(1, 1, 1, 1);
        far.AddComponent<engine::MeshFilter>().SetMesh(std::move(plane));
        far.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            engine::Material::MakeLit(Color(0.05f, 0.25f, 0.42f, 1), "FarSea"));
        auto& follow = far.AddComponent<CamPosModifier>();
        // The offset is added to the boat's own height, so with the boat at 0.3 the plane lies at
        // -0.9.
        follow.yoffset = -1.2f;
        follow.zoffset = 0;
        // The starting place, which holds until CamPosModifier finds an object tagged "Player" to
        // follow.
        far.transform().SetPosition({_layout.spawn.position.x, -1.2f, _layout.spawn.position.z});
        _harbour.farSea = &far;
    }

    void Islands() {
        GameObject& group = Group("Islands");
        for (const auto& spot : _layout.islands) {
            art::IslandModel island = art::BuildIsland(spot.seed, spot.radius);
            std::vector<Vector2> shore = island.shoreline;
            GameObject& object = art::Instantiate(art::SharedModel::From(spot.name, std::move(island.mesh)),
                                                  spot.name, _materials, &group.transform());
            // The layout's height is ignored: an island stands at sea level, which also puts the
            // coast wall, from -4 to 4, evenly about the surface.
            Place(object, {spot.position.x, 0, spot.position.z}, 0);
            // The coast is the hard edge: a wall along the shoreline from the sea bed to above the beach.
            if (shore.size() >= 3) {
                // Fewer than three points enclose no area, so such an island is drawn but gets no
                // collider.
                auto& coast = object.AddComponent<engine::MeshCollider>();
                coast.SetMesh(art::ExtrudeOutline(shore, -4.0f, 4.0f, pal::Sand));
                ++_harbour.colliders;
            }
        }
    }

    void Town() {
        const auto& t = _layout.town;
        GameObject& group = Group("Town");
        Transform* town = &group.transform();
        const float back = t.quayZ + 60;

        // The ground starts 2 behind the quay face and so runs under the rear half of the 4 deep
        // quay pieces, leaving no gap. Its grass stops at 1.55 to leave room for the 0.05 of
        // paving laid on top.
        engine::MeshData ground =
            art::BoxBetween({t.quayFromX, -3.0f, t.quayZ + 2}, {t.quayToX, 1.55f, back}, pal::Grass);
        art::Append(ground, art::BoxBetween({t.quayFromX, 1.55f, t.quayZ + 2}, {t.quayToX, 1.6f, t.quayZ + 8},
                                            Color(0.76f, 0.74f, 0.69f, 1)));
        // The boxes are already in harbour coordinates, so the object stays at the origin.
        Place(Model(art::SharedModel::From("Ground", std::move(ground)), "Ground", town), {0, 0, 0}, 0);

        // The quay wall: tiled stone, its face on quayZ, one solid wall behind it.
        const art::SharedModel quay =
            art::SharedModel::From("Quay", art::BuildQuaySegment(8.0f, kQuayDepth, kQuayHeight));
        GameObject& wall = GameObject::Create("Quay", town);
        // Steps through the centres of pieces 8 wide: a quay from 0 to 40 gets them at 4, 12, 20,
        // 28 and 36. The extra 0.01 keeps rounding in the repeated additions from dropping the
        // last piece.
        for (float x = t.quayFromX + 4; x <= t.quayToX - 4 + 0.01f; x += 8.0f) {
            Place(Model(quay, "QuaySegment", &wall.transform()), {x, 0, t.quayZ + kQuayDepth * 0.5f}, 180.0f);
        }
        // The wall object sits at the origin, so the centre is given in harbour coordinates. The
        // box is 64 deep with its centre 32 behind the face, which puts its front exactly on
        // `quayZ`; it reaches from -4 to 4 in height.
        Solid(wall, {t.quayToX - t.quayFromX, 8.0f, kQuayDepth + 60},
              {(t.quayFromX + t.quayToX) * 0.5f, 0, t.quayZ + (kQuayDepth + 60) * 0.5f});
        const art::SharedModel bollard = art::SharedModel::From("Bollard", art::BuildBollard());
        for (float x = t.quayFromX + 10; x < t.quayToX - 5; x += 16.0f) {
            Place(Model(bollard, "Bollard", &wall.transform()), {x, kQuayHeight, t.quayZ + 0.8f}, 0);
        }

        // The breakwater runs out from the quay with the lighthouse off its head.
        GameObject& breakwater = GameObject::Create("Breakwater", town);
        // Works from the quay towards smaller z, so `breakwaterToZ` must lie below `quayZ`. From
        // 100 to 60 the centres are 96, 88, 80, 72 and 64, each piece turned 90 degrees so that
        // its length runs outwards.
        for (float z = t.quayZ - 4; z >= t.breakwaterToZ + 4 - 0.01f; z -= 8.0f) {
            Place(Model(quay, "BreakwaterSegment", &breakwater.transform()), {t.breakwaterX, 0, z}, 90.0f);
        }
        Solid(breakwater, {kQuayDepth, 8.0f, t.quayZ - t.breakwaterToZ},
              {t.breakwaterX, 0, (t.quayZ + t.breakwaterToZ) * 0.5f});
        GameObject& lighthouse = Model(art::SharedModel::From(art::BuildLighthouse()), "Lighthouse", town);
        Place(lighthouse, t.lighthouse.position, t.lighthouse.heading);
        const engine::MeshData plinth = art::Cylinder(4.5f, 4.2f, 4.1f, 12, pal::Stone);
        GameObject& rock =
            Model(art::SharedModel::From("LighthouseRock", art::Translated(plinth, {0, -2.5f, 0})),
                  "LighthouseRock", town);
        Place(rock, {t.lighthouse.position.x, 0, t.lighthouse.position.z}, 0);
        // The box belongs to the rock, which stands at sea level whatever height the lighthouse
        // has. The lighthouse gets no box of its own.
        Solid(rock, {8.6f, 8.0f, 8.6f});

        GameObject& office = Model(art::SharedModel::From(art::BuildHarbourOffice()), "HarbourOffice", town);
        Place(office, t.harbourOffice.position, t.harbourOffice.heading);

        // A row of houses along the quay, a gap left where the harbour office stands.
        GameObject& houses = GameObject::Create("Houses", town);
        // Seeded from the layout, so the same town seed gives the same row of houses: seed 3
        // starts this generator at 100 and numbers the houses from 300.
        engine::Random random(t.seed * 31u + 7u);
        float x = t.housesFromX;
        uint32_t index = 0;
        const float officeX = t.harbourOffice.position.x;
        while (x < t.housesToX) {
            if (x > officeX - 9.0f && x < officeX + 9.0f) {
                // Jumps to the far edge of the gap. The test above is strict, so this value no
                // longer meets it and the loop moves on; with the office at 50, an x of 43 becomes
                // 59.
                x = officeX + 9.0f;
                continue;
            }
            engine::MeshData h = art::BuildHouse(t.seed * 100u + index++);
            // Measured before the mesh is moved into its model on the next statement, and needed
            // twice: to centre the house and to find where the next one starts.
            const float width = art::ComputeBounds(h).size().x;
            Place(Model(art::SharedModel::From("House", std::move(h)), "House", &houses.transform()),
                  {x + width * 0.5f, kQuayHeight, t.quayZ + 14.0f + random.Range(-1.0f, 2.5f)}, 180.0f);
            // `x` is the left edge of the next house. A house 6 wide starting at 10 is centred on
            // 13, and the next starts between 17 and 19.
            x += width + random.Range(1.0f, 3.0f);
        }
    }

    void Pontoons() {
        GameObject& group = Group("Pontoons");
        const art::SharedModel segment =
            art::SharedModel::From("Pontoon", art::BuildPontoonSegment(kPontoonSegment, kPontoonWidth, 2));
        const art::SharedModel finger =
            art::SharedModel::From("Finger", art::BuildPontoonSegment(kPontoonSegment, kFingerWidth, 1));
        const art::SharedModel pile = art::SharedModel::From("Pile", art::BuildPile(2.6f, 0.18f));
        for (const auto& p : _layout.pontoons) {
            GameObject& pontoon = GameObject::Create(p.name, &group.transform());
            const Vector3 along = Forward(p.pose.heading);
            const Vector3 side = Forward(p.pose.heading + 90.0f);
            // Pieces are placed by their centres, half a length in, so the walkway starts exactly
            // at the layout position: 3, 9, 15 and so on along the heading.
            for (int i = 0; i < p.segments; ++i) {
                const Vector3 at =
                    p.pose.position + along * (kPontoonSegment * (static_cast<float>(i) + 0.5f));
                GameObject& s =
                    Place(Model(segment, "Walkway", &pontoon.transform()), {at.x, 0, at.z}, p.pose.heading);
                Solid(s, {kPontoonWidth, 2.0f, kPontoonSegment});
                // Every second piece gets a pair of piles at its far end. For piece 1 that is 12
                // along the walkway, each 1.5 from the centre line, just clear of the 1.2 half
                // width.
                if (i % 2 == 1) {
                    for (float offset : {-1.0f, 1.0f}) {
                        const Vector3 pileAt = at + along * (kPontoonSegment * 0.5f) +
                                               side * (offset * (kPontoonWidth * 0.5f + 0.3f));
                        Place(Model(pile, "Pile", &pontoon.transform()), {pileAt.x, 0, pileAt.z}, 0);
                    }
                }
                // `fingers` lists the indices of the pieces that have side arms. The check comes
                // after the piles, so pieces without fingers still get theirs.
                if (std::find(p.fingers.begin(), p.fingers.end(), i) == p.fingers.end()) continue;
                for (float offset : {-1.0f, 1.0f}) {
                    const Vector3 fingerAt =
                        at + side * (offset * (kPontoonWidth * 0.5f + kPontoonSegment * 0.5f));
                    // Turned 90 degrees so that its length points away from the walkway. The
                    // centre is 4.2 out, so the finger spans 1.2 to 7.2 from the centre line and
                    // its pile stands at 7.5, just past the tip.
                    GameObject& f = Place(Model(finger, "Finger", &pontoon.transform()),
                                          {fingerAt.x, 0, fingerAt.z}, p.pose.heading + 90.0f);
                    Solid(f, {kFingerWidth, 2.0f, kPontoonSegment});
                    const Vector3 pileAt =
                        at + side * (offset * (kPontoonWidth * 0.5f + kPontoonSegment + 0.3f));
                    Place(Model(pile, "Pile", &pontoon.transform()), {pileAt.x, 0, pileAt.z}, 0);
                }
            }
        }
    }

    // Builds each boat type on first use and hands back the cached model afterwards, with its hull
    // size through `size`. The reference stays good as more types are added, because a std::map
    // does not move its entries. A type without a case of its own becomes a day sailor.
    const art::SharedModel& BoatModel(const std::string& type, Vector3& size) {
        auto it = _boatModels.find(type);
        if (it == _boatModels.end()) {
            art::ModelParts parts;
            Vector3 hull{2, 2, 5};
            if (type == "Powerboat") {
                art::PowerboatModel boat = art::BuildPowerboat();
                hull = {boat.beam, 2, boat.length};
                parts = std::move(boat.model);
            } else {
                art::SailboatModel boat = type == "Catamaran"          ? art::BuildCatamaran()
                                          : type == "CruisingMonohull" ? art::BuildCruisingYacht()
                                                                       : art::BuildDaySailor();
                hull = {boat.beam, 2, boat.length};
                parts = std::move(boat.model);
            }
            it = _boatModels.emplace(type, std::make_pair(art::SharedModel::From(parts), hull)).first;
        }
        size = it->second.second;
        return it->second.first;
    }

    void MooredBoats() {
        GameObject& group = Group("MooredBoats");
        for (const auto& boat : _layout.mooredBoats) {
            Vector3 size{0};
            const art::SharedModel& model = BoatModel(boat.type, size);
            GameObject& object = MooredAt(Model(model, "Afloat", &group.transform()), "Moored" + boat.type,
                                          group.transform(), boat.pose.position, boat.pose.heading,
                                          boat.type == "CruisingMonohull" ? 0.3f : 0.4f);
            // The box goes on the still holder, not on the model that rides the waves, and takes
            // its beam and length from the hull.
            Solid(object, size);
        }
    }

    const art::SharedModel& MarkModel(const FreeSailLayout::Mark& mark) {
        // The key must hold everything that changes the model. Colour is added for race marks
        // alone, because no other builder here takes it; a lit port mark has the key
        // "port+lantern".
        const std::string key =
            mark.type + (mark.lantern ? "+lantern" : "") +
            (mark.type == "race" ? std::to_string(mark.color.r) + std::to_string(mark.color.g) : "");
        auto it = _markModels.find(key);
        if (it != _markModels.end()) return it->second;
        art::ModelParts model;
        const bool lit = mark.lantern;
        if (mark.type == "port")
            model = art::BuildLateralMark(art::LateralSide::Port, lit);
        else if (mark.type == "starboard")
            model = art::BuildLateralMark(art::LateralSide::Starboard, lit);
        else if (mark.type == "north")
            model = art::BuildCardinalMark(art::CardinalQuadrant::North, lit);
        else if (mark.type == "east")
            model = art::BuildCardinalMark(art::CardinalQuadrant::East, lit);
        else if (mark.type == "south")
            model = art::BuildCardinalMark(art::CardinalQuadrant::South, lit);
        else if (mark.type == "west")
            model = art::BuildCardinalMark(art::CardinalQuadrant::West, lit);
        else if (mark.type == "special")
            model = art::BuildSpecialMark(lit);
        else if (mark.type == "race")
            model = art::BuildRaceMark(mark.color, lit);
        else
            model = art::BuildMooringBuoy(lit);
        return _markModels.emplace(key, art::SharedModel::From(model)).first->second;
    }

    void Marks() {
        GameObject& group = Group("Marks");
        std::map<std::string, int> counts;
        for (const auto& mark : _layout.marks) {
            // Numbers each type separately from 1, as the counter goes up before it is read:
            // PortMark1, PortMark2, then StarboardMark1.
            const std::string name = MarkName(mark.type) + std::to_string(++counts[mark.type]);
            GameObject& object = MooredAt(Model(MarkModel(mark), "Afloat", &group.transform()), name,
                                          group.transform(), {mark.position.x, 0, mark.position.z}, 0, 0.8f);
            auto& buoy = object.AddComponent<engine::SphereCollider>();
            // With the centre raised to 0.4, a mooring buoy's sphere reaches from -0.2 to 1.0 and
            // the others from -0.6 to 1.4, so both cross the water line where a hull meets them.
            buoy.SetRadius(mark.type == "mooring" ? 0.6f : 1.0f);
            buoy.SetCenter({0, 0.4f, 0});
            ++_harbour.colliders;
        }
    }

    // Names the same set of types as MarkModel and ends in the same fallback, a mooring buoy. A
    // new type needs a case in both.
    static std::string MarkName(const std::string& type) {
        if (type == "port") return "PortMark";
        if (type == "starboard") return "StarboardMark";
        if (type == "north") return "NorthCardinal";
        if (type == "east") return "EastCardinal";
        if (type == "south") return "SouthCardinal";
        if (type == "west") return "WestCardinal";
        if (type == "special") return "SpecialMark";
        if (type == "race") return "RaceMark";
        return "MooringBuoy";
    }

    void Edges() {
        // Trigger volumes on the scene's top level, so that their messages read plainly in a dump.
        GameObject& boundary = GameObject::Create("WorldBoundary");
        boundary.transform().SetPosition(_layout.boundary.center);
        auto& inside = boundary.AddComponent<engine::BoxCollider>();
        inside.SetSize(_layout.boundary.size);
        // As a trigger the box lets the boat sail through and leaves the reaction to the component
        // added beside it.
        inside.SetIsTrigger(true);
        boundary.AddComponent<WorldBoundaryWarning>();
        _harbour.boundary = &boundary;

        GameObject& edge = GameObject::Create("WorldEdge");
        edge.transform().SetPosition(_layout.worldEdge.center);
        auto& world = edge.AddComponent<engine::BoxCollider>();
        world.SetSize(_layout.worldEdge.size);
        world.SetIsTrigger(true);
        edge.AddComponent<WorldResetTrigger>();
        _harbour.worldEdge = &edge;

        // An empty object that just marks a place; callers get its transform through `home`.
        GameObject& home = GameObject::Create("HarbourEntrance", _root);
        home.transform().SetPosition(_layout.home);
        _harbour.home = &home.transform();
    }

    // A reference, not a copy: the layout has to outlive the Builder.
    const FreeSailLayout& _layout;
    art::ArtMaterials _materials;
    FreeSailHarbour _harbour;
    Transform* _root = nullptr;
    // Pairs each model with its hull size, so that a cached boat can still be given its collider
    // box.
    std::map<std::string, std::pair<art::SharedModel, Vector3>> _boatModels;
    std::map<std::string, art::SharedModel> _markModels;
};

}  // namespace

FreeSailHarbour BuildFreeSailHarbour(const FreeSailLayout& layout) {
    // The Builder lasts for this one statement, so its reference to `layout` cannot outlive the
    // argument. The result is returned by value and points to objects in the scene, not to parts
    // of the Builder.
    return Builder(layout).Build();
}
