/*
 * Checks the sail meshes of three boat models, the blend shapes that fill and shake them, and the
 * weights that drive those shapes. The mesh tests gather the six sails through one helper and look
 * up a shape's displacements by name, while posing a mesh takes weights by position, so the fill
 * test leans on the checked order of the shapes. The other tests need no boat: they feed in trims,
 * times, hand-set weights or an outline and compare the results with worked figures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ArtChecks.h"
#include "game/art/SailMesh.h"
#include "game/art/Sailboats.h"

using namespace art;
using art_checks::WellFormed;

namespace {

// footOnBoom is true for the mainsails, whose whole foot must stay put; a jib is held only along
// its luff and at its clew.
struct SailCase {
    std::string name;
    MeshData mesh;
    bool footOnBoom;
};

std::vector<SailCase> AllSails() {
    std::vector<SailCase> sails;
    const std::pair<const char*, SailboatModel (*)()> boats[] = {{"day sailor", BuildDaySailor},
                                                                 {"catamaran", BuildCatamaran},
                                                                 {"cruising yacht", BuildCruisingYacht}};
    for (const auto& [name, build] : boats) {
        const SailboatModel boat = build();
        sails.push_back({std::string(name) + " mainsail", boat.model.Find(parts::Mainsail)->mesh, true});
        sails.push_back({std::string(name) + " jib", boat.model.Find(parts::Jib)->mesh, false});
    }
    return sails;
}

// The shape must exist in the sail, as the index found goes straight into the array. The reference
// points into the mesh's own data and lasts only as long as the mesh.
const Vector3& Delta(const MeshData& sail, std::string_view shape, size_t vertex) {
    return sail.blendShapes[static_cast<size_t>(FindBlendShape(sail, shape))].deltas[vertex];
}

// Fore and aft extent of the sail: its chord near the foot.
float Chord(const MeshData& sail) {
    return ComputeBounds(sail).size().z;
}

}  // namespace

TEST(Sails, CarryTheFourShapesInOrder) {
    for (const SailCase& sail : AllSails()) {
        SCOPED_TRACE(sail.name);
        EXPECT_TRUE(WellFormed(sail.mesh));
        ASSERT_EQ(sail.mesh.blendShapes.size(), 4u);
        EXPECT_EQ(sail.mesh.blendShapes[0].name, kFillStarboard);
        EXPECT_EQ(sail.mesh.blendShapes[1].name, kFillPort);
        EXPECT_EQ(sail.mesh.blendShapes[2].name, kLuff);
        EXPECT_EQ(sail.mesh.blendShapes[3].name, kLuffPhase);
    }
}

// "fillStarboard" bellies the whole sail out to starboard, "fillPort" the same to port, and the edges held
// by the mast, the forestay and the boom stay where they are.
TEST(Sails, FillMovesTheSailToTheNamedSide) {
    for (const SailCase& sail : AllSails()) {
        SCOPED_TRACE(sail.name);
        const MeshData& m = sail.mesh;
        const float chord = Chord(m);
        for (const auto& [shape, side] : {std::pair{kFillStarboard, 1.0f}, std::pair{kFillPort, -1.0f}}) {
            SCOPED_TRACE(shape);
            // Weights go by position, fillStarboard first and fillPort second, so each pass sets
            // one shape fully and leaves the other at zero.
            const std::array<float, 2> weights =
                side > 0 ? std::array<float, 2>{1, 0} : std::array<float, 2>{0, 1};
            const MeshData posed = Posed(m, weights);
            EXPECT_TRUE(WellFormed(posed));
            double sum = 0;
            float deepest = 0;
            for (size_t v = 0; v < posed.positions.size(); ++v) {
                // Multiplying by side mirrors the port pose, so both passes share the same limits:
                // for a chord of 2.5 the mean must exceed 0.05 and the deepest point lie between
                // 0.15 and 0.625.
                const float x = posed.positions[v].x * side;
                EXPECT_GE(x, -1e-6f);
                sum += x;
                deepest = std::max(deepest, x);
                EXPECT_EQ(Delta(m, shape, v).y, 0.0f);
                EXPECT_EQ(Delta(m, shape, v).z, 0.0f);
            }
            EXPECT_GT(sum / static_cast<double>(posed.positions.size()), 0.02 * chord);
            EXPECT_GT(deepest, 0.06f * chord);
            EXPECT_LT(deepest, 0.25f * chord) << "a belly, not a balloon";
        }
        for (size_t v = 0; v < m.positions.size(); ++v) {
            // Port is the exact negative of starboard, so the edge checks below need only look at
            // starboard.
            EXPECT_EQ(Delta(m, kFillPort, v), -Delta(m, kFillStarboard, v));
            const Vector2 uv = m.uvs[v];  // sails carry (chord, height) shares in their uvs
            if (uv.x == 0.0f) {
                EXPECT_EQ(Delta(m, kFillStarboard, v), Vector3(0)) << "luff left the mast";
            }
            if (uv.x == 1.0f && uv.y == 0.0f) {
                EXPECT_EQ(Delta(m, kFillStarboard, v), Vector3(0)) << "clew moved";
            }
            if (sail.footOnBoom && uv.y == 0.0f) {
                EXPECT_EQ(Delta(m, kFillStarboard, v), Vector3(0)) << "foot left the boom";
            }
        }
    }
}

// The luffing ripple shakes the cloth both ways; its quarter-wave partner differs from it, so the pair
// makes the ripple travel.
TEST(Sails, LuffShakesBothWays) {
    for (const SailCase& sail : AllSails()) {
        SCOPED_TRACE(sail.name);
        const MeshData& m = sail.mesh;
        int out = 0, in = 0;
        float difference = 0;
        for (size_t v = 0; v < m.positions.size(); ++v) {
            const float x = Delta(m, kLuff, v).x;
            if (x > 1e-3f) ++out;
            if (x < -1e-3f) ++in;
            // If the partner equalled the ripple, blending the two could not make it travel, so
            // somewhere they must differ by over 2% of the chord.
            difference = std::max(difference, std::fabs(x - Delta(m, kLuffPhase, v).x));
            EXPECT_EQ(Delta(m, kLuff, v).y, 0.0f);
            if (m.uvs[v].x == 0.0f) {
                EXPECT_EQ(Delta(m, kLuff, v), Vector3(0)) << "the luff stays on its stay";
            }
        }
        EXPECT_GT(out, 10);
        EXPECT_GT(in, 10);
        EXPECT_GT(difference, 0.02f * Chord(m));
    }
}

TEST(Sails, TrimTurnsIntoWeights) {
    struct Case {
        float trim;
        float starboard, port, flap;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f, 0.0f},    {-1.0f, 0.0f, 1.0f, 0.0f},         {0.0f, 0.0f, 0.0f, 1.0f},
        {0.65f, 0.65f, 0.0f, 0.35f}, {-0.3f, 0.0f, 0.3f, 0.7f},         {1.7f, 1.0f, 0.0f, 0.0f},
        {-9.0f, 0.0f, 1.0f, 0.0f},   {std::nanf(""), 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trim);
        for (float t : {0.0f, 0.13f, 0.37f, 2.9f}) {
            const SailShapeWeights w = SailTrimToWeights(c.trim, t);
            EXPECT_NEAR(w.fillStarboard, c.starboard, 1e-6f);
            EXPECT_NEAR(w.fillPort, c.port, 1e-6f);
            // Time shifts the flap between luff and luffPhase, but their combined length stays the
            // same, so one expected value serves all four times.
            EXPECT_NEAR(std::hypot(w.luff, w.luffPhase), c.flap, 1e-5f);
        }
    }
    // A flapping sail's ripple swings both ways within each flap, as fast as asked.
    float lowest = 1, highest = -1;
    // Samples run from 0 to 0.39 s; at 2.5 flaps a second one flap takes 0.4 s, so they span
    // nearly a whole one and must meet both extremes.
    for (int i = 0; i < 40; ++i) {
        const float luff = SailTrimToWeights(0.0f, static_cast<float>(i) * 0.01f, 2.5f).luff;
        lowest = std::min(lowest, luff);
        highest = std::max(highest, luff);
    }
    EXPECT_LT(lowest, -0.9f);
    EXPECT_GT(highest, 0.9f);
    const SailShapeWeights noClock = SailTrimToWeights(0.0f, std::nanf(""));
    EXPECT_EQ(noClock.luff, 0.0f);
    EXPECT_EQ(noClock.luffPhase, 1.0f);
}

TEST(Sails, WeightsFollowTheMeshsShapeOrder) {
    MeshData sail;
    AddTriangle(sail, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}, Color(1));
    for (std::string_view name : {kLuff, std::string_view("other"), kFillPort, kFillStarboard}) {
        sail.blendShapes.push_back({std::string(name), std::vector<Vector3>(3, Vector3(0))});
    }
    SailShapeWeights w;
    w.fillStarboard = 0.25f;
    w.fillPort = 0.5f;
    w.luff = -0.75f;
    w.luffPhase = 0.125f;
    // One weight comes out per shape, in the mesh's order: luff, 0 for the unknown "other", port,
    // starboard. The 0.125 for luffPhase is dropped because this mesh has no such shape.
    EXPECT_EQ(WeightsForMesh(sail, w), (std::vector<float>{-0.75f, 0.0f, 0.5f, 0.25f}));
}

TEST(Sails, OutlineShapesTheCloth) {
    SailOutline o;
    o.head = {0, 6, 0};
    o.clew = {0, 0, -2.5f};
    o.headWidth = 0.3f;
    o.roach = 0.4f;
    o.rows = 4;
    o.columns = 3;
    o.cloth = Color(1, 1, 1, 1);
    o.seam = Color(0.9f, 0.9f, 0.9f, 1);
    o.leechStrip = Color(0, 0, 1, 1);
    const MeshData sail = BuildSail(o);
    ASSERT_TRUE(WellFormed(sail));
    EXPECT_EQ(sail.triangleCount(), 2 * 2 * 4 * 3);  // two faces a panel, front and back
    const Bounds b = ComputeBounds(sail);
    EXPECT_NEAR(b.max.y, 6.0f, 1e-5f);
    // The roach bows the leech aft of the straight line from clew to head, most at half height.
    bool leechChecked = false;
    for (size_t v = 0; v < sail.positions.size(); ++v) {
        // Four rows put one exactly at height 0.5. The straight leech there is halfway from -2.5
        // to -0.3, which is -1.4, and the roach of 0.4 takes it to -1.8.
        if (sail.uvs[v] == Vector2(1.0f, 0.5f)) {
            EXPECT_NEAR(sail.positions[v].z, glm::mix(-2.5f, -0.3f, 0.5f) - 0.4f, 1e-4f);
            leechChecked = true;
        }
    }
    EXPECT_TRUE(leechChecked);
    bool strip = false;
    for (size_t v = 0; v < sail.positions.size(); ++v) {
        if (sail.colors[v] == o.leechStrip) {
            strip = true;
            // With three columns the last runs from 2/3 to 1 across the chord, so the strip's
            // colour may appear only there.
            EXPECT_GE(sail.uvs[v].x, 2.0f / 3.0f - 1e-5f);
        }
    }
    EXPECT_TRUE(strip);
}
