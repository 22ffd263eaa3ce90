/*
 * Builds the harbour's fixed geometry by appending coloured boxes, lathed profiles, rods and
 * polygons into single meshes. Small pieces feed larger ones: planks, piles and cleats go into the
 * pontoon and pier, the bollard into the quay, and framed windows into the house and the office.
 * Nothing is kept between calls; even the seeded house draws its style from a generator made on
 * the spot. The lighthouse and the office are two-part models, a body and an emissive lantern
 * parented to it, so the showcase can give the lantern its own glowing material and, at night, a
 * point light.
 */
#include "game/art/Harbour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "game/art/Palette.h"

namespace art {

namespace {

namespace pal = palette;

constexpr Color kWeed{0.26f, 0.30f, 0.20f, 1};
constexpr Color kPileCap{0.88f, 0.88f, 0.85f, 1};
constexpr Color kFrame{0.97f, 0.97f, 0.96f, 1};
constexpr Color kChimney{0.55f, 0.35f, 0.28f, 1};
constexpr Color kStoneDark{0.58f, 0.56f, 0.52f, 1};
// BuildHarbourShowcase repeats these numbers for the strip of ground just behind the quay, so
// change both together or a seam of colour shows where they meet.
constexpr Color kPaving{0.76f, 0.74f, 0.69f, 1};
constexpr Color kBollard{0.22f, 0.23f, 0.25f, 1};

// Planks laid across X from z0 to z1, their tops at y.
MeshData PlanksAcross(float halfWidth, float z0, float z1, float y, float plankWidth = 0.25f) {
    MeshData deck;
    // Rounds to a whole number of planks, then stretches them to fill the run exactly, so tiled
    // segments meet without a part plank. A 6 m run at 0.25 gives 24 planks; a 1.1 m run gives 4
    // planks of 0.275. A very short run still gets one.
    const int count = std::max(1, static_cast<int>(std::round((z1 - z0) / plankWidth)));
    const float step = (z1 - z0) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Each plank gives up 0.01 at both ends of its step, which leaves a 0.02 gap between
        // neighbours and half a gap at the segment's ends, so the spacing carries on across a
        // joint.
        const float a = z0 + step * static_cast<float>(i);
        Append(deck, BoxBetween({-halfWidth, y - 0.05f, a + 0.01f}, {halfWidth, y, a + step - 0.01f},
                                i % 3 == 1 ? pal::PlankDark : pal::Plank));
    }
    // The frame below, seen through the gaps.
    Append(deck, BoxBetween({-halfWidth + 0.05f, y - 0.09f, z0}, {halfWidth - 0.05f, y - 0.05f, z1},
                            pal::PlankDark));
    return deck;
}

// A window with a white frame and a sill, set into the wall whose outward normal is `out` at `center`.
MeshData WallWindow(Vector3 center, Vector3 out, float width, float height, Color glass) {
    // Built facing +Z, then turned to face `out`.
    MeshData w = Box({width + 0.16f, height + 0.16f, 0.04f}, kFrame, {0, 0, 0.02f});
    // The glass spans z 0.03 to 0.06 while the frame ends at 0.04, so the pane stands 0.02 proud
    // and is not hidden inside the solid frame box.
    Append(w, Box({width, height, 0.03f}, glass, {0, 0, 0.045f}));
    Append(w, Box({width + 0.3f, 0.06f, 0.14f}, kFrame, {0, -height * 0.5f - 0.1f, 0.07f}));
    // Angle about Y that takes +Z to the wall's normal: (1, 0, 0) gives 90 degrees and (0, 0, -1)
    // gives 180. The turn must come before the move to center, because it is made about the
    // origin.
    const float yaw = glm::degrees(std::atan2(out.x, out.z));
    return Translated(Rotated(std::move(w), Vector3(0, yaw, 0)), center);
}

// The ridge runs along X at eaves + rise, with one slab sloping down to each Z side and a triangle
// closing the wall at each X end. The depth must not be zero, since the slope divides by it.
MeshData GableRoof(float width, float depth, float eaves, float rise, Color roof, Color gable) {
    MeshData m;
    const float overhang = 0.3f, thick = 0.12f;
    const float x0 = -width * 0.5f - overhang, x1 = width * 0.5f + overhang;
    const float zEdge = depth * 0.5f + overhang;
    // Carries the slope on past the wall, so the slab's underside still crosses the wall top
    // exactly at the eaves. With depth 4 and rise 1.68 the slope is 0.84, and the edge hangs 0.252
    // below the eaves.
    const float yEdge = eaves - overhang * rise / (depth * 0.5f);
    for (float side : {1.0f, -1.0f}) {
        const std::array<Vector3, 8> slab{{
            {x0, yEdge, side * zEdge},
            {x1, yEdge, side * zEdge},
            {x1, eaves + rise, 0},
            {x0, eaves + rise, 0},
            {x0, yEdge + thick, side * zEdge},
            {x1, yEdge + thick, side * zEdge},
            {x1, eaves + rise + thick, 0},
            {x0, eaves + rise + thick, 0},
        }};
        Append(m, Block(slab, roof));
        // The same sign serves twice in this loop: above it picks the Z slope, here the X end of
        // the house whose gable is filled.
        const float x = side * width * 0.5f;
        const std::array<Vector3, 3> end{
            {{x, eaves, -depth * 0.5f}, {x, eaves, depth * 0.5f}, {x, eaves + rise, 0}}};
        AddPolygon(m, end, Vector3(side, 0, 0), gable);
    }
    return m;
}

}  // namespace

// The deck is narrowed by 0.12 on both sides to leave room for the edge timbers, whose tops are
// level with the planks. The rubber fender reaches 0.05 beyond the nominal width, so boats and
// neighbouring objects need that much more room.
MeshData BuildPontoonSegment(float length, float width, int cleatsPerSide) {
    const float hl = length * 0.5f, hw = width * 0.5f;
    const float deckY = 0.45f;
    MeshData m;
    for (float sign : {-1.0f, 1.0f}) {
        // Two floats, one in each half, stop 0.15 short of the segment's ends and 0.1 short of its
        // middle. At length 6 they run from -2.85 to -0.1 and from 0.1 to 2.85.
        const float a = sign < 0 ? -hl + 0.15f : 0.1f;
        const float b = sign < 0 ? -0.1f : hl - 0.15f;
        Append(m, BoxBetween({-hw + 0.12f, -0.35f, a}, {hw - 0.12f, deckY - 0.12f, b}, pal::Float));
    }
    Append(m, PlanksAcross(hw - 0.12f, -hl, hl, deckY));
    for (float side : {1.0f, -1.0f}) {
        // On the negative side outer is less than inner, so min and max below put the corners back
        // in rising order for BoxBetween.
        const float inner = side * (hw - 0.12f), outer = side * hw;
        Append(m, BoxBetween({std::min(inner, outer), deckY - 0.22f, -hl},
                             {std::max(inner, outer), deckY, hl}, pal::TeakDark));
        // Rubber fender along the outside edge.
        Append(m,
               BoxBetween({std::min(outer, outer + side * 0.05f), deckY - 0.2f, -hl + 0.05f},
                          {std::max(outer, outer + side * 0.05f), deckY - 0.08f, hl - 0.05f}, pal::Rubber));
        for (int c = 0; c < cleatsPerSide; ++c) {
            // Cleats sit at the middle of equal shares of the length, which keeps their spacing
            // even across tiled segments. Two on 6 m stand at -1.5 and 1.5, 3 m apart, and the
            // next segment's first is 3 m further on. With a count of zero the loop never runs, so
            // nothing is divided by it.
            const float z = -hl + length * (static_cast<float>(c) + 0.5f) / static_cast<float>(cleatsPerSide);
            Append(m, Translated(BuildCleat(), {side * (hw - 0.06f), deckY, z}));
        }
    }
    return m;
}

MeshData BuildPierSegment(float length, float width, float deckHeight) {
    const float hl = length * 0.5f, hw = width * 0.5f;
    MeshData m = PlanksAcross(hw, -hl, hl, deckHeight);
    for (float side : {1.0f, -1.0f}) {
        // The beam below is centred 0.1 inside the edge, so its outer face is flush with the
        // planks; its top, at deckHeight - 0.09, meets the underside of the frame PlanksAcross
        // adds.
        const float x = side * (hw - 0.1f);
        Append(m, BoxBetween({x - 0.1f, deckHeight - 0.35f, -hl}, {x + 0.1f, deckHeight - 0.09f, hl},
                             pal::TeakDark));
        // Quarter points keep the piles evenly spaced when segments are tiled: at length 6 they
        // stand at -1.5 and 1.5, so the gap is 3 m within a segment and across a joint.
        for (float z : {-length * 0.25f, length * 0.25f}) {
            Append(m, Translated(BuildPile(deckHeight + 0.35f, 0.17f), {side * (hw + 0.05f), 0, z}));
        }
        Append(m, Translated(BuildCleat(), {side * (hw - 0.12f), deckHeight, 0.0f}));
    }
    return m;
}

// The profile runs from the bottom up, so height must be more than 0.35; below that the cap's
// lower ring would drop under the weed line at 0.25 and the surface would fold back on itself.
MeshData BuildPile(float height, float radius) {
    const std::array<Vector2, 6> profile{{{radius, -2.5f},
                                          {radius, -0.3f},
                                          {radius, 0.25f},
                                          {radius, height - 0.1f},
                                          {radius * 0.9f, height},
                                          {0.0f, height + 0.04f}}};
    // One colour for each stretch between neighbouring profile points, five for six points. Adding
    // a point to the profile needs a colour here too.
    const std::array<Color, 5> bands{kWeed, kWeed, pal::Pile, kPileCap, kPileCap};
    return Lathe(profile, 7, bands);
}

MeshData BuildCleat() {
    MeshData m = Box({0.07f, 0.05f, 0.12f}, pal::Steel, {0, 0.025f, 0});
    // The horns start at y 0.0475, just under the base's top at 0.05, so the two boxes overlap and
    // no gap shows between them.
    Append(m, Box({0.05f, 0.035f, 0.3f}, pal::Steel, {0, 0.065f, 0}));
    return m;
}

MeshData BuildBollard() {
    const std::array<Vector2, 6> profile{
        {{0.2f, 0.0f}, {0.16f, 0.08f}, {0.12f, 0.35f}, {0.19f, 0.45f}, {0.17f, 0.52f}, {0.0f, 0.55f}}};
    const std::array<Color, 1> black{kBollard};
    return Lathe(profile, 8, black);
}

MeshData BuildQuaySegment(float length, float depth, float height) {
    const float hl = length * 0.5f, hd = depth * 0.5f;
    // The wall's face is set back 0.05 from depth / 2 to leave room for the thin courses and weed
    // band laid on it. The coping reaches 0.05 past depth / 2, so it overhangs the face by 0.1.
    MeshData m = BoxBetween({-hl, -2.5f, -hd}, {hl, height - 0.2f, hd - 0.05f}, pal::Stone);
    // Courses of stone on the face, a darker wet band at the waterline, and the coping along the top.
    for (int course = 0; course < 4; ++course) {
        const float y = -0.6f + 0.55f * static_cast<float>(course);
        // Drops courses that would crowd the coping. At height 1.6 the limit is 1.2 and all four
        // fit, the top one at 1.05; at height 1.0 the limit is 0.6 and only three are laid.
        if (y > height - 0.4f) break;
        Append(m, BoxBetween({-hl, y, hd - 0.05f}, {hl, y + 0.04f, hd - 0.02f}, kStoneDark));
    }
    // The weed stands 0.01 less proud than the courses, so the course at y -0.05, which lies
    // inside this band, still shows through it.
    Append(m, BoxBetween({-hl, -0.4f, hd - 0.05f}, {hl, 0.2f, hd - 0.03f}, kWeed));
    Append(m, BoxBetween({-hl, height - 0.2f, -hd}, {hl, height, hd + 0.05f}, kPaving));
    Append(m, Translated(BuildBollard(), {0, height, hd - 0.4f}));
    return m;
}

MeshData BuildHouse(const HouseStyle& style) {
    const float storey = 2.8f;
    const float w = style.width, d = style.depth;
    // A storey count below one is treated as one, here and in the window loop; the two must agree
    // or windows and walls part company.
    const float eaves = storey * static_cast<float>(std::max(style.storeys, 1));
    MeshData m = BoxBetween({-w * 0.5f, 0, -d * 0.5f}, {w * 0.5f, eaves, d * 0.5f}, style.walls);
    Append(m,
           BoxBetween({-w * 0.5f - 0.05f, 0, -d * 0.5f - 0.05f}, {w * 0.5f + 0.05f, 0.35f, d * 0.5f + 0.05f},
                      pal::Stone));  // plinth
    Append(m, GableRoof(w, d, eaves, d * 0.42f, style.roof, style.walls));
    // One window slot for each full 1.5 m of width, and at least one: width 5 gives 3 slots, width
    // 6.5 gives 4.
    const int perRow = std::max(1, static_cast<int>(w / 1.5f));
    for (int s = 0; s < std::max(style.storeys, 1); ++s) {
        const float y = storey * static_cast<float>(s) + 1.5f;
        for (int i = 0; i < perRow; ++i) {
            const float x = -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(perRow);
            // The ground-floor slot kept for the door, also left blank on the back wall. With 3
            // slots it is the middle one; with an even count it lies right of centre, slot 2 of 0
            // to 3 when there are 4.
            const bool doorSlot = s == 0 && i == perRow / 2;
            if (doorSlot) continue;
            Append(m, WallWindow({x, y, d * 0.5f}, {0, 0, 1}, 0.75f, 1.0f, pal::Window));
            Append(m, WallWindow({x, y, -d * 0.5f}, {0, 0, -1}, 0.75f, 1.0f, pal::Window));
        }
        for (float side : {1.0f, -1.0f})
            Append(m, WallWindow({side * w * 0.5f, y, 0}, {side, 0, 0}, 0.7f, 0.9f, pal::Window));
    }
    // Must use the same slot formula as the windows above, or the door slides out of the space
    // left for it. Width 6.5 with 4 slots puts it at x 0.8125.
    const float doorX = -w * 0.5f + w * (static_cast<float>(perRow / 2) + 0.5f) / static_cast<float>(perRow);
    Append(m, BoxBetween({doorX - 0.5f, 0.3f, d * 0.5f}, {doorX + 0.5f, 2.3f, d * 0.5f + 0.04f}, kFrame));
    Append(m,
           BoxBetween({doorX - 0.42f, 0.3f, d * 0.5f}, {doorX + 0.42f, 2.2f, d * 0.5f + 0.07f}, pal::Door));
    if (style.chimney) {
        const float rise = d * 0.42f;
        // The stack starts at 0.4 of the rise, below the roof surface at this z for ordinary
        // depths, so its base is buried in the slope; the top clears the ridge line by 0.7.
        Append(m, BoxBetween({w * 0.25f, eaves + rise * 0.4f, -0.5f},
                             {w * 0.25f + 0.5f, eaves + rise + 0.7f, -0.05f}, kChimney));
    }
    return m;
}

// A seed fixes the house through the order of the draws, so adding, removing or reordering one
// changes the houses that existing seeds give.
MeshData BuildHouse(uint32_t seed) {
    engine::Random random(seed);
    const std::array<Color, 4> walls{pal::WallWhite, pal::WallYellow, pal::WallBlue, pal::WallPink};
    const std::array<Color, 2> roofs{pal::RoofRed, pal::RoofSlate};
    HouseStyle style;
    // The index relies on the integer Range leaving out its upper bound, as walls.size() itself
    // would be past the end.
    style.walls = walls[static_cast<size_t>(random.Range(0, static_cast<int>(walls.size())))];
    style.roof = roofs[static_cast<size_t>(random.Range(0, static_cast<int>(roofs.size())))];
    style.width = random.Range(4.0f, 6.5f);
    style.depth = random.Range(3.6f, 5.0f);
    // The second draw happens only when the first is 0.35 or more, so the number drawn for the
    // chimney depends on it. With even draws from 0 to 1 this gives one storey 35% of the time,
    // two 52% and three 13%.
    style.storeys = random.Value() < 0.35f ? 1 : (random.Value() < 0.8f ? 2 : 3);
    style.chimney = random.Value() < 0.7f;
    return BuildHouse(style);
}

ModelParts BuildLighthouse() {
    ModelParts model;
    model.name = "Lighthouse";
    const float towerTop = 12.0f;
    const std::array<Vector2, 4> plinth{{{2.4f, -0.5f}, {2.4f, 0.6f}, {1.6f, 0.6f}, {1.6f, 0.61f}}};
    const std::array<Color, 1> stone{pal::Stone};
    MeshData body = Lathe(plinth, 12, stone);
    std::vector<Vector2> tower;
    std::vector<Color> bands;
    const int segments = 6;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        // Seven rings taper from radius 1.5 at y 0.6 to 1.0 at the top, with six bands of 1.9 m
        // between them, white first and red last.
        tower.emplace_back(glm::mix(1.5f, 1.0f, t), glm::mix(0.6f, towerTop, t));
        if (i < segments) bands.push_back(i % 2 ? pal::MarkRed : pal::WallWhite);
    }
    // A last point on the axis closes the tower's top, and the colour pushed with it keeps one
    // band for each stretch of the profile.
    tower.emplace_back(0.0f, towerTop);
    bands.push_back(pal::WallWhite);
    Append(body, Lathe(tower, 12, bands));
    // Gallery, its railing, and the roof over the lantern.
    const std::array<Vector2, 4> gallery{
        {{1.0f, towerTop - 0.2f}, {1.45f, towerTop}, {1.45f, towerTop + 0.2f}, {0.0f, towerTop + 0.2f}}};
    const std::array<Color, 1> dark{pal::MarkBlack};
    Append(body, Lathe(gallery, 12, dark));
    for (int post = 0; post < 12; ++post) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(post) / 12.0f;
        // The posts stand just inside the gallery's 1.45 edge and end at towerTop + 1.0, the
        // height of the rail ring laid on them. The ring shares their radius and their count of
        // twelve.
        const Vector3 foot(1.38f * std::cos(a), towerTop + 0.2f, 1.38f * std::sin(a));
        Append(body, Rod(foot, foot + Vector3(0, 0.8f, 0), 0.025f, 4, pal::MarkBlack));
    }
    Append(body, Translated(Torus(1.38f, 0.03f, 12, 4, pal::MarkBlack), {0, towerTop + 1.0f, 0}));
    const float lanternBase = towerTop + 0.2f, lanternTop = towerTop + 1.6f;
    const std::array<Vector2, 5> roof{{{1.05f, lanternTop},
                                       {1.05f, lanternTop + 0.1f},
                                       {0.5f, lanternTop + 0.7f},
                                       {0.12f, lanternTop + 0.95f},
                                       {0.0f, lanternTop + 1.0f}}};
    const std::array<Color, 1> red{pal::MarkRed};
    Append(body, Lathe(roof, 12, red));
    Append(body, Translated(Sphere(0.16f, 4, 6, pal::MarkBlack), {0, lanternTop + 1.1f, 0}));
    for (int post = 0; post < 6; ++post) {
        const float a = 2.0f * engine::Mathf::PI * (static_cast<float>(post) + 0.5f) / 6.0f;
        // Lantern posts stand at 0.82, just outside the glass at 0.8, and reach from the gallery
        // floor to the roof's underside.
        const Vector3 foot(0.82f * std::cos(a), lanternBase, 0.82f * std::sin(a));
        Append(body, Rod(foot, foot + Vector3(0, lanternTop - lanternBase, 0), 0.035f, 4, pal::MarkBlack));
    }
    // Door and small windows up the seaward side.
    Append(body, BoxBetween({-0.45f, 0.6f, 1.42f}, {0.45f, 2.6f, 1.56f}, pal::Door));
    for (float y : {4.0f, 7.0f, 10.0f}) {
        // Repeats the tower's taper to find the wall's radius at this height, so the window box is
        // centred on the surface and half of it shows. At y 4 the radius is about 1.35; change the
        // taper above and this must follow.
        const float r = glm::mix(1.5f, 1.0f, (y - 0.6f) / (towerTop - 0.6f));
        Append(body, Box({0.4f, 0.6f, 0.12f}, pal::Window, {0, y, r}));
    }
    model.Add(std::string(parts::Body), std::move(body));
    // The glass is modelled from y 0 because the part's position already lifts it to lanternBase;
    // heights measured from the ground here would raise it twice.
    const std::array<Vector2, 2> glass{{{0.8f, 0.0f}, {0.8f, lanternTop - lanternBase}}};
    const std::array<Color, 1> lit{pal::LanternYellow};
    ModelPart& lantern = model.Add(std::string(parts::Lantern), Lathe(glass, 12, lit), {0, lanternBase, 0},
                                   std::string(parts::Body));
    // Instantiate gives an emissive part its own material, tinted by the mesh's average colour.
    // The night lights are found by the part's name, not by this flag.
    lantern.emissive = true;
    return model;
}

ModelParts BuildHarbourOffice() {
    ModelParts model;
    model.name = "HarbourOffice";
    const float w = 8.0f, d = 5.0f, storey = 3.1f, top = 2.0f * storey;
    MeshData body = BoxBetween({-w * 0.5f, 0, -d * 0.5f}, {w * 0.5f, top, d * 0.5f}, pal::WallWhite);
    Append(body, BoxBetween({-w * 0.5f - 0.05f, 0, -d * 0.5f - 0.05f},
                            {w * 0.5f + 0.05f, 0.4f, d * 0.5f + 0.05f}, pal::Stone));
    // Flat roof with a parapet and a blue band between the floors.
    Append(body, BoxBetween({-w * 0.5f - 0.1f, top, -d * 0.5f - 0.1f},
                            {w * 0.5f + 0.1f, top + 0.4f, d * 0.5f + 0.1f}, kFrame));
    // The slate is inset 0.2 from the slab's edge and stands 0.02 above it, so the white border
    // stays visible and the two top faces do not share a plane.
    Append(body, BoxBetween({-w * 0.5f + 0.1f, top + 0.4f, -d * 0.5f + 0.1f},
                            {w * 0.5f - 0.1f, top + 0.42f, d * 0.5f - 0.1f}, pal::RoofSlate));
    Append(body, BoxBetween({-w * 0.5f - 0.03f, storey - 0.15f, -d * 0.5f - 0.03f},
                            {w * 0.5f + 0.03f, storey + 0.05f, d * 0.5f + 0.03f}, pal::BuoyBlue));
    // Big ground-floor windows either side of the door, a row upstairs, and windows at the back and sides.
    for (float x : {-2.8f, -1.4f, 1.4f, 2.8f}) {
        Append(body, WallWindow({x, 1.7f, d * 0.5f}, {0, 0, 1}, 1.1f, 1.5f, pal::Window));
    }
    for (float x : {-2.8f, -1.4f, 0.0f, 1.4f, 2.8f}) {
        Append(body, WallWindow({x, storey + 1.5f, d * 0.5f}, {0, 0, 1}, 0.9f, 1.2f, pal::Window));
        Append(body, WallWindow({x, storey + 1.5f, -d * 0.5f}, {0, 0, -1}, 0.9f, 1.2f, pal::Window));
    }
    for (float side : {1.0f, -1.0f}) {
        for (float y : {1.7f, storey + 1.5f}) {
            Append(body, WallWindow({side * w * 0.5f, y, 0}, {side, 0, 0}, 0.9f, 1.2f, pal::Window));
        }
    }
    Append(body, BoxBetween({-0.55f, 0.4f, d * 0.5f}, {0.55f, 2.5f, d * 0.5f + 0.04f}, kFrame));
    Append(body, BoxBetween({-0.45f, 0.4f, d * 0.5f}, {0.45f, 2.4f, d * 0.5f + 0.07f}, pal::Cushion));
    // Sign board over the door and a canopy.
    Append(body, BoxBetween({-1.6f, 2.65f, d * 0.5f}, {1.6f, 2.9f, d * 0.5f + 0.08f}, pal::BuoyBlue));
    Append(body, BoxBetween({-1.3f, 2.74f, d * 0.5f + 0.08f}, {1.3f, 2.81f, d * 0.5f + 0.1f}, kFrame));
    // Life ring by the door.
    MeshData ring = Rotated(Torus(0.3f, 0.08f, 12, 5, pal::LifeJacket), Vector3(90, 0, 0));
    Append(body, Translated(std::move(ring), {1.2f, 1.5f, d * 0.5f + 0.1f}));
    // Flag pole on the roof with a pennant.
    const Vector3 foot(w * 0.5f - 0.6f, top + 0.4f, d * 0.5f - 0.6f);
    Append(body, Rod(foot, foot + Vector3(0, 5.0f, 0), 0.05f, 6, kFrame));
    const std::array<Vector3, 3> flag{
        {foot + Vector3(0, 4.9f, 0), foot + Vector3(0, 4.1f, 0), foot + Vector3(1.4f, 4.5f, 0)}};
    MeshData pennant;
    AddPolygon(pennant, flag, Vector3(0, 0, 1), pal::MarkRed);
    // The pennant is a single flat triangle facing +Z; doubling it keeps it visible from behind.
    Append(body, DoubleSided(std::move(pennant)));
    model.Add(std::string(parts::Body), std::move(body));
    MeshData lamp = Sphere(0.12f, 3, 6, pal::LanternWhite);
    ModelPart& lantern = model.Add(std::string(parts::Lantern), std::move(lamp), {0, 3.05f, d * 0.5f + 0.2f},
                                   std::string(parts::Body));
    lantern.emissive = true;
    return model;
}

}  // namespace art
