/*
 * Builds each kind of finished model and checks what the rest of the game needs from it: named
 * parts in a usable order, sizes in metres, pivots where the animation turns them, and a limit on
 * triangles. Two helpers carry much of this, one judging the part list as a whole and one bringing
 * a part's bounds into model space. Where a check reads a part's mesh directly, coordinates are
 * relative to that part's pivot; where it goes through the helper or a flattened model, they are
 * relative to the model, with y = 0 as the water or the ground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "ArtChecks.h"
#include "game/art/Creatures.h"
#include "game/art/Harbour.h"
#include "game/art/Marks.h"
#include "game/art/Palette.h"
#include "game/art/Powerboat.h"
#include "game/art/Sailboats.h"

using namespace art;
using art_checks::FlatShaded;
using art_checks::SignedVolume;
using art_checks::WellFormed;

namespace {

// Every part well formed and flat shaded; names unique; every parent named earlier in the list.
void ExpectSoundModel(const ModelParts& model) {
    // Holds the names met so far. With parents ahead of their children, a single pass through the
    // list can attach each part to one that already exists.
    std::set<std::string> seen;
    for (const ModelPart& part : model.parts) {
        SCOPED_TRACE(model.name + "/" + part.name);
        // insert reports false in second when the name is already there, which is how a duplicate
        // shows up.
        EXPECT_TRUE(seen.insert(part.name).second) << "two parts named " << part.name;
        // A part with an empty parent hangs directly from the model.
        if (!part.parent.empty()) {
            EXPECT_TRUE(seen.count(part.parent)) << "parent " << part.parent << " not before it";
        }
        EXPECT_TRUE(WellFormed(part.mesh));
        EXPECT_TRUE(FlatShaded(part.mesh));
    }
}

// Bounds of a part in model space, made by shifting the mesh's own bounds by its pivot. Only the
// position of the pivot is added, so the result describes parts at rest, without any turning. An
// unknown part name gives a default Bounds instead of a null access.
Bounds PartBounds(const ModelParts& model, std::string_view part) {
    const ModelPart* p = model.Find(part);
    if (!p) return {};
    Bounds b = ComputeBounds(p->mesh);
    const Vector3 pivot = model.PivotInModel(part);
    return {b.min + pivot, b.max + pivot};
}

// A boat to build, with the dimensions in metres it is expected to have. The builder is stored and
// not its result, so that each test works on a fresh model.
struct BoatCase {
    std::string name;
    std::function<SailboatModel()> build;
    float length, beam, mastHeight;
};

const std::vector<BoatCase>& Boats() {
    // Filled on the first call and kept for the whole run, so the returned reference stays valid
    // in each test that loops over it.
    static const std::vector<BoatCase> boats = {
        {"day sailor", BuildDaySailor, 4.5f, 1.7f, 6.4f},
        {"catamaran", BuildCatamaran, 5.5f, 2.5f, 8.4f},
        {"cruising yacht", BuildCruisingYacht, 10.0f, 3.3f, 14.5f},
    };
    return boats;
}

}  // namespace

TEST(Sailboats, PartsAreSoundAndWithinBudget) {
    for (const BoatCase& c : Boats()) {
        SCOPED_TRACE(c.name);
        const SailboatModel boat = c.build();
        ExpectSoundModel(boat.model);
        EXPECT_LT(boat.model.TriangleCount(), 3000);
        for (std::string_view part : {parts::Hull, parts::Mast, parts::Boom, parts::Mainsail, parts::Jib}) {
            EXPECT_NE(boat.model.Find(part), nullptr) << part;
        }
        // Without this an empty list would pass the loop below with nothing checked.
        ASSERT_FALSE(boat.rudders.empty());
        for (const std::string& rudder : boat.rudders) EXPECT_NE(boat.model.Find(rudder), nullptr) << rudder;
        // An empty wheel name means the boat has none to turn; a name that is given must lead to a
        // real part.
        if (!boat.wheel.empty()) {
            EXPECT_NE(boat.model.Find(boat.wheel), nullptr);
        }
        EXPECT_TRUE(boat.model.Find(parts::Mainsail)->cloth);
        EXPECT_TRUE(boat.model.Find(parts::Jib)->cloth);
    }
}

// Sized in metres as stated, facing +Z, centred on the waterline.
TEST(Sailboats, SizedAndPlacedAsStated) {
    for (const BoatCase& c : Boats()) {
        SCOPED_TRACE(c.name);
        const SailboatModel boat = c.build();
        EXPECT_FLOAT_EQ(boat.length, c.length);
        EXPECT_FLOAT_EQ(boat.beam, c.beam);
        const Bounds hull = PartBounds(boat.model, parts::Hull);
        // Tolerances grow with the boat: 3% allows 0.3 m on the 10 m yacht but only 0.135 m on the
        // 4.5 m day sailor.
        EXPECT_NEAR(hull.size().z, c.length, c.length * 0.03f);
        EXPECT_NEAR(hull.size().x, c.beam, c.beam * 0.05f);
        EXPECT_NEAR(hull.center().x, 0.0f, 0.01f);
        EXPECT_NEAR(hull.center().z, 0.0f, 0.35f);
        EXPECT_LT(hull.min.y, 0.0f);  // floats in the water, not on it
        EXPECT_GT(hull.max.y, 0.3f);
        // The masthead and the deepest point may belong to different parts, so height and draft
        // are measured on the whole boat.
        const Bounds all = ComputeBounds(boat.model.Flattened());
        EXPECT_NEAR(all.max.y, c.mastHeight, 0.25f);
        EXPECT_NEAR(boat.mastHeight, c.mastHeight, 0.05f);
        // Draft is given as a positive depth, while the lowest point lies below zero, hence the
        // minus sign.
        EXPECT_NEAR(-all.min.y, boat.draft, 0.1f);
        EXPECT_GT(SignedVolume(boat.model.Find(parts::Hull)->mesh), 0.0) << "hull faces inward";
    }
}

// The rig is put together so the animation can swing it: the boom runs aft from its gooseneck pivot, the
// mainsail hangs from the boom with its tack at the pivot and its head at the masthead, the jib's tack is
// forward of the mast, the rudders sit aft.
TEST(Sailboats, RigHangsFromItsPivots) {
    for (const BoatCase& c : Boats()) {
        SCOPED_TRACE(c.name);
        const SailboatModel boat = c.build();
        const ModelParts& m = boat.model;
        // These bounds are relative to the boom's pivot, so a front end near z = 0 means the boom
        // starts at the gooseneck. It then has to run aft for over 35% of the boat's length, 3.5 m
        // on the yacht.
        const Bounds boom = ComputeBounds(m.Find(parts::Boom)->mesh);
        EXPECT_LT(boom.max.z, 0.1f);
        EXPECT_LT(boom.min.z, -c.length * 0.35f);
        // Being a child of the boom is what makes the sail swing along when only the boom is
        // turned.
        EXPECT_EQ(m.Find(parts::Mainsail)->parent, parts::Boom);
        const MeshData& main = m.Find(parts::Mainsail)->mesh;
        const Bounds mainBounds = ComputeBounds(main);
        EXPECT_NEAR(mainBounds.size().x, 0.0f, 1e-5f) << "a sail at rest is flat";
        // The mesh origin is the sail's pivot, so the vertex closest to the origin shows how far
        // the tack is from it.
        float nearest = 1e9f;
        for (const Vector3& p : main.positions) nearest = std::min(nearest, glm::length(p));
        EXPECT_LT(nearest, 0.1f) << "the tack is at the gooseneck";
        EXPECT_LT(mainBounds.max.z, 0.05f) << "the sail lies aft of the mast";
        EXPECT_NEAR(PartBounds(m, parts::Mainsail).max.y, boat.mastHeight, 0.6f);
        const Vector3 mast = m.PivotInModel(parts::Mast), jib = m.PivotInModel(parts::Jib);
        // The mast and jib are compared in model space because each mesh is stored around its own
        // pivot.
        EXPECT_GT(jib.z, mast.z + 0.5f);
        // Together with the next check this puts the jib's aftmost point ahead of the mast, but by
        // less than 0.3 m.
        EXPECT_LT(PartBounds(m, parts::Jib).min.z, mast.z + 0.3f);
        EXPECT_GT(PartBounds(m, parts::Jib).min.z, mast.z) << "the jib clears the mainsail";
        for (const std::string& rudder : boat.rudders) EXPECT_LT(m.PivotInModel(rudder).z, -c.length * 0.3f);
    }
}

// The catamaran lifts a hull as its heeling wants: a positive roll of the port pivot raises the starboard
// hull, a negative roll of the starboard pivot raises the port hull.
TEST(Sailboats, CatamaranHullsLiftAboutTheOtherHull) {
    const SailboatModel cat = BuildCatamaran();
    const ModelParts& m = cat.model;
    ASSERT_NE(m.Find(parts::PortHullPivot), nullptr);
    ASSERT_NE(m.Find(parts::StarboardHullPivot), nullptr);
    // The pivots form a chain, port, then starboard, then hull, so rolling either one carries the
    // hull along. Only the roll about the intended side should be set at a time for the lift
    // tested below.
    EXPECT_EQ(m.Find(parts::StarboardHullPivot)->parent, parts::PortHullPivot);
    EXPECT_EQ(m.Find(parts::Hull)->parent, parts::StarboardHullPivot);
    // At rest the offsets along the chain must cancel out, or the hull would sit beside the
    // model's origin.
    EXPECT_NEAR(glm::length(m.PivotInModel(parts::Hull)), 0.0f, 1e-5f);
    const Vector3 port = m.PivotInModel(parts::PortHullPivot),
                  starboard = m.PivotInModel(parts::StarboardHullPivot);
    EXPECT_LT(port.x, -0.9f);
    EXPECT_GT(starboard.x, 0.9f);
    // Euler takes degrees, here 10 about the fore and aft axis.
    const Quaternion roll = engine::Quat::Euler(0, 0, 10);
    // Turns the arm from the port pivot to the starboard one and looks at the height of its far
    // end. With level pivots 1.8 m apart at the waterline, the rise is 1.8 * sin(10 degrees),
    // about 0.31.
    EXPECT_GT((port + roll * (starboard - port)).y, 0.3f);
    // From the starboard pivot the arm points the other way, so it takes the opposite roll to lift
    // its far end.
    const Quaternion back = engine::Quat::Euler(0, 0, -10);
    EXPECT_GT((starboard + back * (port - starboard)).y, 0.3f);
    EXPECT_EQ(cat.rudders.size(), 2u);
}

TEST(Sailboats, CruisingYachtSteersWithAWheel) {
    const SailboatModel yacht = BuildCruisingYacht();
    ASSERT_EQ(yacht.wheel, parts::Wheel);
    // Taken from the mesh alone, so the centre is measured from the hub the wheel turns about. A
    // centre away from zero would make the wheel wobble when steered.
    const Bounds wheel = ComputeBounds(yacht.model.Find(parts::Wheel)->mesh);
    // A wheel standing across the boat: wide and tall, thin fore and aft, centred on its hub.
    EXPECT_NEAR(wheel.size().x, wheel.size().y, 0.02f);
    EXPECT_LT(wheel.size().z, 0.25f);
    EXPECT_NEAR(glm::length(wheel.center()), 0.0f, 0.05f);
}

TEST(Powerboat, SizedWithTwoEnginesThatTurnAtTheTransom) {
    const PowerboatModel boat = BuildPowerboat();
    ExpectSoundModel(boat.model);
    EXPECT_LT(boat.model.TriangleCount(), 3000);
    const Bounds hull = PartBounds(boat.model, parts::Hull);
    EXPECT_NEAR(hull.size().z, 7.0f, 0.2f);
    EXPECT_NEAR(hull.size().x, 2.5f, 0.12f);
    EXPECT_LT(hull.min.y, 0.0f);
    EXPECT_GT(SignedVolume(boat.model.Find(parts::Hull)->mesh), 0.0);
    // The pivots are the steering axes. They must mirror each other across the centreline and lie
    // near z = -3.5, the stern end of a 7 m hull centred on the origin.
    const Vector3 left = boat.model.PivotInModel(parts::EngineLeft),
                  right = boat.model.PivotInModel(parts::EngineRight);
    EXPECT_LT(left.x, -0.2f);
    EXPECT_NEAR(right.x, -left.x, 1e-5f);
    EXPECT_NEAR(left.z, -3.5f, 0.2f);
    // Model space is needed here, because the depth of the propeller is judged from the waterline
    // at y = 0.
    const Bounds engine = PartBounds(boat.model, parts::EngineRight);
    EXPECT_LT(engine.min.y, -0.4f) << "the propeller is in the water";
    EXPECT_LT(engine.max.z, right.z + 0.1f) << "the engine hangs aft of its steering axis";
    EXPECT_NE(boat.model.Find(parts::Wheel), nullptr);
}

TEST(Marks, EveryMarkFloatsAndCarriesItsLanternOnTop) {
    // The lambdas bring builders with different arguments to one signature that takes only whether
    // the mark is lit, so a single loop can test them all.
    const std::vector<std::pair<std::string, std::function<ModelParts(bool)>>> marks = {
        {"port", [](bool l) { return BuildLateralMark(LateralSide::Port, l); }},
        {"starboard", [](bool l) { return BuildLateralMark(LateralSide::Starboard, l); }},
        {"north", [](bool l) { return BuildCardinalMark(CardinalQuadrant::North, l); }},
        {"east", [](bool l) { return BuildCardinalMark(CardinalQuadrant::East, l); }},
        {"south", [](bool l) { return BuildCardinalMark(CardinalQuadrant::South, l); }},
        {"west", [](bool l) { return BuildCardinalMark(CardinalQuadrant::West, l); }},
        {"special", [](bool l) { return BuildSpecialMark(l); }},
        {"race", [](bool l) { return BuildRaceMark(palette::RaceOrange, l); }},
        {"mooring", [](bool l) { return BuildMooringBuoy(l); }},
    };
    for (const auto& [name, build] : marks) {
        SCOPED_TRACE(name);
        // The unlit mark comes first: it must have no lantern part at all, and its body then gives
        // the height to judge the lantern by.
        const ModelParts plain = build(false);
        ExpectSoundModel(plain);
        EXPECT_EQ(plain.Find(parts::Lantern), nullptr);
        const Bounds body = PartBounds(plain, parts::Body);
        EXPECT_LT(body.min.y, -0.2f);
        EXPECT_GT(body.max.y, 0.4f);
        EXPECT_NEAR(body.center().x, 0.0f, 0.05f);
        EXPECT_LT(plain.TriangleCount(), 1500);

        const ModelParts lit = build(true);
        ExpectSoundModel(lit);
        const ModelPart* lantern = lit.Find(parts::Lantern);
        // ASSERT, because the lines below read through this pointer.
        ASSERT_NE(lantern, nullptr);
        EXPECT_TRUE(lantern->emissive);
        // As a child of the body, the lantern follows when the mark rocks in the waves.
        EXPECT_EQ(lantern->parent, parts::Body);
        // The lantern's underside may sit up to 0.5 m below the top of the body, which leaves room
        // for a mounting that is sunk into it.
        EXPECT_GT(PartBounds(lit, parts::Lantern).min.y, PartBounds(plain, parts::Body).max.y - 0.5f);
    }
}

// Lateral marks read by colour as well as shape: red for port, green for starboard, never both.
TEST(Marks, LateralColours) {
    auto has = [](const ModelParts& m, Color c) {
        const auto& colors = m.Find(parts::Body)->mesh.colors;
        // Colours are compared exactly, so this finds a palette colour only where it was stored in
        // the vertices unchanged.
        return std::find(colors.begin(), colors.end(), c) != colors.end();
    };
    const ModelParts port = BuildLateralMark(LateralSide::Port);
    const ModelParts starboard = BuildLateralMark(LateralSide::Starboard);
    EXPECT_TRUE(has(port, palette::MarkRed));
    EXPECT_FALSE(has(port, palette::MarkGreen));
    EXPECT_TRUE(has(starboard, palette::MarkGreen));
    EXPECT_FALSE(has(starboard, palette::MarkRed));
    // The north cardinal is black above yellow, the south yellow above black.
    auto topBand = [](const ModelParts& m) {
        const MeshData& mesh = m.Find(parts::Body)->mesh;
        Color found{0, 0, 0, 0};
        // Samples the colour at height 2.4, more than 0.2 from the axis, so that slimmer pieces on
        // the centreline do not count. The last matching vertex wins, and with no match the result
        // stays fully transparent black.
        for (size_t v = 0; v < mesh.positions.size(); ++v) {
            if (std::fabs(mesh.positions[v].y - 2.4f) < 0.01f &&
                glm::length(Vector2(mesh.positions[v].x, mesh.positions[v].z)) > 0.2f)
                found = mesh.colors[v];
        }
        return found;
    };
    EXPECT_EQ(topBand(BuildCardinalMark(CardinalQuadrant::North)), palette::MarkBlack);
    EXPECT_EQ(topBand(BuildCardinalMark(CardinalQuadrant::South)), palette::MarkYellow);
}

TEST(Harbour, SegmentsTileAtTheirLength) {
    for (float length : {4.0f, 6.0f, 10.0f}) {
        SCOPED_TRACE(length);
        const MeshData pontoon = BuildPontoonSegment(length, 2.4f);
        EXPECT_TRUE(WellFormed(pontoon));
        const Bounds b = ComputeBounds(pontoon);
        // Segments are laid end to end, so the length must be exact and the middle at zero: a row
        // placed at multiples of the length then has neither gaps nor overlaps.
        EXPECT_NEAR(b.size().z, length, 1e-3f);
        EXPECT_NEAR(b.center().z, 0.0f, 1e-3f);
        EXPECT_NEAR(b.size().x, 2.4f + 0.1f, 0.02f);  // fenders stand proud of the deck
        EXPECT_NEAR(b.max.y, 0.45f + 0.08f, 0.02f);   // cleats on the 0.45 m deck
        EXPECT_LT(b.min.y, 0.0f);

        const MeshData pier = BuildPierSegment(length, 3.0f, 1.4f);
        EXPECT_TRUE(WellFormed(pier));
        // A pier segment may fall up to 0.4 m short of its length but, by the next check, may not
        // exceed it. At 6 m that allows 5.6 to 6.0, so neighbours never run into each other.
        EXPECT_NEAR(ComputeBounds(pier).size().z, length, 0.4f);
        EXPECT_LE(ComputeBounds(pier).size().z, length + 1e-3f);

        const MeshData quay = BuildQuaySegment(length, 4.0f, 1.6f);
        EXPECT_TRUE(WellFormed(quay));
        // The quay runs along x, unlike the pontoon and the pier, which run along z.
        EXPECT_NEAR(ComputeBounds(quay).size().x, length, 1e-3f);
    }
    const Bounds pile = ComputeBounds(BuildPile(2.0f, 0.2f));
    // The top stands 0.04 above the height asked for, while the foot goes down more than 2 m below
    // the water.
    EXPECT_NEAR(pile.max.y, 2.04f, 1e-3f);
    EXPECT_LT(pile.min.y, -2.0f);
    EXPECT_TRUE(WellFormed(BuildCleat()));
    EXPECT_TRUE(WellFormed(BuildBollard()));
}

TEST(Harbour, BuildingsStandOnTheGroundAtTheirSize) {
    HouseStyle style;
    style.width = 5.0f;
    style.depth = 4.0f;
    style.storeys = 2;
    style.walls = palette::WallYellow;
    style.roof = palette::RoofRed;
    const MeshData house = BuildHouse(style);
    EXPECT_TRUE(WellFormed(house));
    EXPECT_TRUE(FlatShaded(house));
    const Bounds b = ComputeBounds(house);
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 5.0f + 0.6f, 0.01f);  // the roof overhangs 0.3 m each end
    // Two storeys of 2.8 m make 5.6, and the roof has to add more than 1 m on top of them.
    EXPECT_GT(b.max.y, 2 * 2.8f + 1.0f);
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        // An unsigned seed selects the overload that makes up its own style. The same seed must
        // give the same house again.
        const MeshData random = BuildHouse(seed);
        EXPECT_TRUE(WellFormed(random));
        EXPECT_EQ(random.positions, BuildHouse(seed).positions);
    }
    const ModelParts lighthouse = BuildLighthouse();
    ExpectSoundModel(lighthouse);
    EXPECT_GT(PartBounds(lighthouse, parts::Lantern).min.y, 12.0f);
    EXPECT_TRUE(lighthouse.Find(parts::Lantern)->emissive);
    const ModelParts office = BuildHarbourOffice();
    ExpectSoundModel(office);
    EXPECT_NEAR(PartBounds(office, parts::Body).min.y, 0.0f, 1e-4f);
}

TEST(Creatures, PersonFloatsHeadUp) {
    const ModelParts person = BuildPersonInWater();
    ExpectSoundModel(person);
    // The water surface is y = 0, so the whole head has to be clear of it while the body below
    // reaches under.
    const Bounds head = PartBounds(person, parts::Head);
    EXPECT_GT(head.min.y, 0.05f);
    EXPECT_LT(head.max.y, 0.6f);
    EXPECT_LT(PartBounds(person, parts::Body).min.y, -0.3f);
    const Bounds arm = PartBounds(person, parts::WavingArm);
    EXPECT_GT(arm.max.y, head.max.y) << "the waving hand is above the head";
}

TEST(Creatures, SailorSitsWithFeetInTheCockpit) {
    const ModelParts sailor = BuildSailor();
    ExpectSoundModel(sailor);
    // Heights are measured from the seat at y = 0: the legs hang below it and the head ends about
    // 0.84 above.
    const Bounds b = ComputeBounds(sailor.Flattened());
    EXPECT_LT(b.min.y, -0.3f) << "feet down in the boat";
    EXPECT_NEAR(b.max.y, 0.84f, 0.05f) << "sitting height";
    EXPECT_GT(b.max.z, 0.4f) << "facing forward";
}

TEST(Creatures, DolphinHasAFlappingTail) {
    const ModelParts dolphin = BuildDolphin();
    ExpectSoundModel(dolphin);
    const Bounds all = ComputeBounds(dolphin.Flattened());
    EXPECT_NEAR(all.size().z, 2.5f, 0.2f);
    const ModelPart* tail = dolphin.Find(parts::Tail);
    ASSERT_NE(tail, nullptr);
    // The tail needs its own pivot well aft of the body's middle, since it beats by turning about
    // that point.
    EXPECT_LT(tail->localPosition.z, -0.8f);
    const Bounds flukes = ComputeBounds(tail->mesh);
    EXPECT_GT(flukes.size().x, 0.5f) << "flukes spread sideways";
    EXPECT_LT(flukes.size().y, 0.15f) << "and lie flat, to beat up and down";
    // Relative to the tail's pivot the flukes may reach hardly forward, so they trail behind the
    // joint.
    EXPECT_LT(flukes.max.z, 0.1f);
    EXPECT_GT(SignedVolume(dolphin.Find(parts::Body)->mesh), 0.0);
}

TEST(WindArrow, UnitArrowPointingForward) {
    const MeshData arrow = BuildWindArrow();
    EXPECT_TRUE(WellFormed(arrow));
    const Bounds b = ComputeBounds(arrow);
    // With a length of exactly 1, centred on the origin, the scale given to the arrow is also its
    // length.
    EXPECT_NEAR(b.size().z, 1.0f, 1e-5f);
    EXPECT_NEAR(b.center().z, 0.0f, 1e-5f);
    EXPECT_LT(b.size().y, 0.05f);
    for (const Vector3& p : arrow.positions) {
        // The arrow ends at z = 0.5, so this picks the vertices of its front tip. Built the wrong
        // way round, it would have the corners of its tail here, away from the centreline.
        if (p.z > 0.49f) {
            EXPECT_NEAR(p.x, 0.0f, 1e-5f) << "the point is at the front";
        }
    }
}
