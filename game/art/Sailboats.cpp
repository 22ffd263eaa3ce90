/*
 * Builds three boats as trees of named parts, with meshes assembled from simple solids and sampled
 * hull lines. In a builder the fixed shapes are first merged into one hull mesh, which is then
 * moved into the model, and the mast, boom, sails and steering gear follow with their parents
 * named. A part's mesh is drawn in its own pivot's frame, so positions known in the boat's frame
 * are converted by subtracting the parent's offset. X is starboard, Y is up from the waterline and
 * Z points to the bow. The summary sizes at the end of a builder partly repeat numbers used in the
 * geometry and must change with them.
 */
#include "game/art/Sailboats.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/HullLines.h"
#include "game/art/Palette.h"
#include "game/art/SailMesh.h"

namespace art {

namespace {

namespace pal = palette;

constexpr Color kDeckWhite{0.90f, 0.90f, 0.87f, 1};
constexpr Color kSeamCream{0.92f, 0.89f, 0.78f, 1};
constexpr Color kWire{0.30f, 0.31f, 0.33f, 1};

MeshData Wire(Vector3 from, Vector3 to) {
    return Rod(from, to, 0.01f, 3, kWire);
}

// A mast standing on y = 0 of its own frame with spreaders and the standing rigging down to the chainplates
// (given in the mast's frame too).
struct RigPlan {
    // The builders set this as a height above the waterline minus the step height, so moving the
    // step changes the mast's length but leaves the masthead where it was.
    float height = 6.0f;  // above the mast step
    float radius = 0.045f;
    float hounds = 4.6f;  // where the forestay and the shrouds meet the mast
    // Relative to the mast's foot, not to the hull, so a builder subtracts the step position from
    // the point on the boat. A negative y is fine: the stay then ends below the step.
    Vector3 forestayFoot{0, 0, 1.2f};
    float spreaderHeight = 2.8f;
    float spreaderLength = 0.4f;
    Vector3 chainplate{0.75f, 0, -0.2f};  // starboard; mirrored to port
};

MeshData BuildMast(const RigPlan& rig) {
    MeshData mast = Cylinder(rig.radius, rig.radius * 0.75f, rig.height, 8, pal::Aluminium);
    Append(mast, Box({rig.radius * 2.6f, 0.06f, rig.radius * 2.6f}, pal::Aluminium, {0, rig.height, 0}));
    const Vector3 hounds(0, rig.hounds, 0);
    Append(mast, Wire(rig.forestayFoot, hounds));
    // A shroud is two straight wires that share the spreader's tip: chainplate to tip, then tip to
    // hounds. Only x changes sign between the sides, so both get the same heights and the same
    // sweep aft.
    for (float side : {1.0f, -1.0f}) {
        const Vector3 tip(side * rig.spreaderLength, rig.spreaderHeight, -0.03f);
        Append(mast, Rod({0, rig.spreaderHeight, 0}, tip, 0.015f, 4, pal::Aluminium));
        const Vector3 plate(side * rig.chainplate.x, rig.chainplate.y, rig.chainplate.z);
        Append(mast, Wire(plate, tip));
        Append(mast, Wire(tip, hounds));
    }
    // Masthead wind vane: a small dark arrow so the top of the mast reads from afar.
    Append(mast, Box({0.02f, 0.02f, 0.28f}, pal::MarkBlack, {0, rig.height + 0.06f, -0.05f}));
    // The vane's tail fin. Its centre is 12 cm aft of the shaft's, and the shaft reaches from z =
    // -0.19 to 0.09, so the fin sits on the aft end.
    Append(mast, Box({0.005f, 0.06f, 0.08f}, pal::Signal, {0, rig.height + 0.09f, -0.17f}));
    return mast;
}

// The origin is the forward end, so a yaw of the part turns the spar about the gooseneck. The
// mainsail is built in this same frame, with its clew placed from the same length.
MeshData BuildBoom(float length, float radius) {
    MeshData boom = Rod({0, 0, 0}, {0, 0, -length}, radius, 6, pal::Aluminium);
    Append(boom, Box({radius * 2.2f, radius * 2.2f, 0.12f}, pal::Steel, {0, 0, -0.05f}));       // gooseneck
    Append(boom, Box({radius * 2.0f, radius * 2.0f, 0.08f}, pal::MarkBlack, {0, 0, -length}));  // end cap
    return boom;
}

// The leech strip starts equal to the cloth, which BuildSail takes as "no strip": the last column
// then keeps the alternating panel colours. A caller that changes `cloth` has to change
// `leechStrip` with it, or the old cream shows up as a strip.
SailOutline Cloth(Vector3 head, Vector3 clew, Vector3 tack = Vector3(0)) {
    SailOutline o;
    o.tack = tack;
    o.head = head;
    o.clew = clew;
    o.cloth = pal::SailCream;
    o.seam = kSeamCream;
    o.leechStrip = pal::SailCream;
    return o;
}

// A rudder blade hanging from its post: the post is the pivot's Y axis, the blade trails aft of it.
MeshData RudderBlade(float top, float bottom, float chord, float thickness, Color color) {
    // Points are (z, y) pairs, with z = 0 on the post. The front edge lies 2 to 3 cm ahead of the
    // post and the rest trails to -chord. `top` and `bottom` are measured from the pivot, so
    // heights above the waterline need the pivot's height taken off first.
    const std::array<Vector2, 5> outline{{
        {0.02f, top},
        {0.03f, bottom + 0.08f},
        {-chord * 0.35f, bottom},
        {-chord, bottom + 0.15f},
        {-chord * 0.9f, top},
    }};
    return PlateYZ(outline, thickness, color);
}

// `min` must be the smaller corner on all axes; callers that mirror a bench have to swap the x
// values, not just negate them. The seams run along Z at thirds of the width: a bench 0.26 wide
// gets them about 0.087 and 0.173 from its min.x side.
MeshData Bench(Vector3 min, Vector3 max) {
    MeshData bench = BoxBetween(min, max, pal::Teak);
    // Two dark seams so the teak reads as planks.
    const float third = (max.x - min.x) / 3.0f;
    for (int i = 1; i <= 2; ++i) {
        const float x = min.x + third * static_cast<float>(i);
        // The strips rise 4 mm above the seat; level with it, the two top faces would lie in one
        // plane and flicker.
        Append(bench,
               BoxBetween({x - 0.008f, max.y, min.z}, {x + 0.008f, max.y + 0.004f, max.z}, pal::TeakDark));
    }
    return bench;
}

MeshData PlankedFloor(float x0, float x1, float z0, float z1, float y, int planks) {
    MeshData floor;
    const float width = (x1 - x0) / static_cast<float>(planks);
    for (int i = 0; i < planks; ++i) {
        const float a = x0 + width * static_cast<float>(i);
        floor = Merge(
            {floor, BoxBetween({a, y - 0.02f, z0}, {a + width, y, z1}, i % 2 ? pal::TeakDark : pal::Teak)});
    }
    return floor;
}

// A deck slab over the sheer from z0 to z1, `inset` in from the hull sides, following its rise.
MeshData DeckPanel(const HullLines& lines, float z0, float z1, int steps, float inset, float thickness,
                   Color color) {
    // The curve is cut into straight slabs along Z. The far end of one slab is computed just as
    // the near end of the next, so neighbours meet without a gap. More steps follow the hull's
    // curve more closely.
    MeshData deck;
    for (int i = 0; i < steps; ++i) {
        const float a = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(steps);
        const float b = z0 + (z1 - z0) * static_cast<float>(i + 1) / static_cast<float>(steps);
        // Clamped at zero because near a pointed bow the inset can exceed the half beam; a
        // negative width would cross the slab's sides over.
        const float xa = std::max(HalfBeamAt(lines, a) - inset, 0.0f),
                    xb = std::max(HalfBeamAt(lines, b) - inset, 0.0f);
        const float ya = SheerHeightAt(lines, a) + 0.005f, yb = SheerHeightAt(lines, b) + 0.005f;
        // Four bottom corners, then the four top corners in the same order round the slab. The
        // yacht's cabin gives its corners to Block in this order too.
        const std::array<Vector3, 8> slab{{
            {-xa, ya - thickness, a},
            {xa, ya - thickness, a},
            {xb, yb - thickness, b},
            {-xb, yb - thickness, b},
            {-xa, ya, a},
            {xa, ya, a},
            {xb, yb, b},
            {-xb, yb, b},
        }};
        // A slab with no width at both ends is dropped. One that closes at a single end is kept,
        // as the wedge that finishes the bow.
        if (xa + xb > 1e-3f) Append(deck, Block(slab, color));
    }
    return deck;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------

SailboatModel BuildDaySailor() {
    SailboatModel boat;
    boat.model.name = "DaySailor";

    const HullLines& lines = HullLinesOf(HullModel::DaySailor);
    // The paint is adjusted before the hull is extruded, and deckDrop is read again below to place
    // the floor, so the floorboards follow a change of it.
    HullPaint paint = StandardPaint(pal::HullWhite, pal::Navy, pal::HullWhite, pal::HullWhite, kDeckWhite);
    paint.deckDrop = 0.3f;
    paint.bulwark = 0.05f;
    paint.inside = kDeckWhite;
    paint.rail = pal::Teak;
    MeshData hull = ExtrudeHull(MakeHullSections(lines), paint);

    // An open boat: floorboards in the bottom, benches along the sides and a thwart, a foredeck forward of
    // the mast with a small coaming at its edge.
    const float cockpitFore = 0.6f;
    // One level for the whole floor, taken at its forward end. The boards are 2 cm thick, so
    // adding 0.02 puts their undersides exactly deckDrop below the sheer there.
    const float floorY = SheerHeightAt(lines, 0.4f) - paint.deckDrop + 0.02f;
    Append(hull, PlankedFloor(-0.42f, 0.42f, -1.95f, 0.4f, floorY, 6));
    Append(hull, DeckPanel(lines, cockpitFore, lines.length * 0.5f, 6, 0.0f, 0.04f, kDeckWhite));
    Append(hull,
           BoxBetween({-0.55f, SheerHeightAt(lines, cockpitFore), cockpitFore - 0.03f},
                      {0.55f, SheerHeightAt(lines, cockpitFore) + 0.08f, cockpitFore + 0.02f}, kDeckWhite));
    for (float side : {1.0f, -1.0f}) {
        // As wide as the narrowest point they span allows, so their ends stay inside the hull.
        const float outer = std::min(HalfBeamAt(lines, -1.6f), HalfBeamAt(lines, 0.3f)) - 0.07f;
        const float seat = SheerHeightAt(lines, -0.8f) - 0.12f;
        // Mirroring swaps which edge is the smaller x. If outer were 0.60, the starboard bench
        // would run from 0.34 to 0.60 and the port one from -0.60 to -0.34, both 0.26 wide with
        // min below max.
        Append(hull, Bench({side > 0 ? outer - 0.26f : -outer, seat - 0.06f, -1.6f},
                           {side > 0 ? outer : -outer + 0.26f, seat, 0.3f}));
    }
    const float thwartY = SheerHeightAt(lines, -0.2f) - 0.12f;
    Append(hull, Bench({-HalfBeamAt(lines, -0.2f) + 0.06f, thwartY - 0.06f, -0.35f},
                       {HalfBeamAt(lines, -0.2f) - 0.06f, thwartY, -0.1f}));
    const float deckY = floorY;
    // Centreboard trunk and board.
    Append(hull, BoxBetween({-0.05f, deckY, -0.1f}, {0.05f, thwartY - 0.06f, 0.45f}, pal::Teak));
    // (z, y) pairs again. The board belongs to the hull mesh and is fixed in the lowered position.
    // Its lowest corner, y = -0.95, is the draft reported at the end.
    const std::array<Vector2, 4> board{{{0.4f, -0.1f}, {0.35f, -0.95f}, {0.0f, -0.9f}, {-0.1f, -0.1f}}};
    Append(hull, PlateYZ(board, 0.025f, pal::HullWhite));
    boat.model.Add(std::string(parts::Hull), std::move(hull));

    // Rig.
    const float mastZ = 0.8f;
    // The mast stands at sheer height. Below, points given in the boat's frame lose stepY and
    // mastZ to enter the mast's frame: the forestay's foot at z = 2.1 becomes 2.1 - 0.8 = 1.3.
    const float stepY = SheerHeightAt(lines, mastZ);
    RigPlan rig;
    rig.height = 6.4f - stepY;
    rig.hounds = 4.55f;
    rig.forestayFoot = {0, SheerHeightAt(lines, 2.1f) - stepY, 2.1f - mastZ};
    rig.spreaderHeight = 2.6f;
    rig.spreaderLength = 0.38f;
    // The half beam is sampled at mastZ - 0.2 because the plate's own z offset is -0.2; changing
    // one without the other would move the plate off the hull's side.
    rig.chainplate = {HalfBeamAt(lines, mastZ - 0.2f) - 0.03f, 0.0f, -0.2f};
    boat.model.Add(std::string(parts::Mast), BuildMast(rig), {0, stepY, mastZ}, std::string(parts::Hull));

    const float boomHeight = 0.8f;
    const float boomLength = 2.35f;
    boat.model.Add(std::string(parts::Boom), BuildBoom(boomLength, 0.035f),
                   {0, boomHeight, -rig.radius - 0.02f}, std::string(parts::Mast));

    // Given in the boom's frame, where the mast's top is rig.height - boomHeight up. The head
    // therefore ends 10 cm under the masthead, at 6.3 above the waterline whatever the step
    // height. The foot is 5 to 6 cm up, clear of the spar's 3.5 cm radius.
    SailOutline main =
        Cloth({0, rig.height - boomHeight - 0.1f, 0}, {0, 0.06f, -boomLength + 0.06f}, {0, 0.05f, 0});
    main.headWidth = 0.12f;
    main.roach = 0.22f;
    main.camber = 0.12f;
    main.rows = 10;
    main.columns = 6;
    boat.model.Add(std::string(parts::Mainsail), BuildSail(main), {0, 0, 0}, std::string(parts::Boom)).cloth =
        true;

    // The jib hangs from the hull, not the mast, so the forestay's foot is brought back into the
    // hull's frame. The step offsets cancel, leaving a point 5 cm above and 3 cm aft of the foot,
    // at z = 2.07.
    const Vector3 tack = Vector3(0, stepY, mastZ) + rig.forestayFoot + Vector3(0, 0.05f, -0.03f);
    const Vector3 head = Vector3(0, stepY + rig.hounds - 0.05f, mastZ + 0.05f);
    // Head and tack are both in the hull's frame, and their difference is the head seen from the
    // jib's pivot. The outline's own tack stays at zero, so yaw swings the sail about that corner.
    SailOutline jib = Cloth(head - tack, {0, 0.3f, -1.2f});
    jib.footOnBoom = false;
    jib.camber = 0.13f;
    jib.rows = 8;
    jib.columns = 5;
    jib.leechStrip = pal::Navy;
    boat.model.Add(std::string(parts::Jib), BuildSail(jib), tack, std::string(parts::Hull)).cloth = true;

    // Rudder on the transom with its tiller reaching into the cockpit.
    const float transomZ = -lines.length * 0.5f;
    const float postY = 0.35f;
    // The blade spans 0.1 to -0.8 about the waterline; taking off postY gives -0.25 to -1.15 in
    // the rudder's frame. It ends above the centreboard's tip, so it does not set the draft.
    MeshData rudder = RudderBlade(0.1f - postY, -0.8f - postY, 0.32f, 0.03f, pal::HullWhite);
    Append(rudder, BoxBetween({-0.04f, -0.25f, -0.1f}, {0.04f, 0.12f, 0.04f}, pal::MarkBlack));  // stock
    Append(rudder, Rod({0, 0.08f, 0.0f}, {0, 0.18f, 1.15f}, 0.022f, 6, pal::Teak));              // tiller
    Append(rudder, Rod({0, 0.18f, 1.15f}, {0.12f, 0.22f, 1.7f}, 0.01f, 4, pal::MarkBlack));      // extension
    boat.model.Add(std::string(parts::Rudder), std::move(rudder), {0, postY, transomZ - 0.04f},
                   std::string(parts::Hull));
    boat.rudders = {std::string(parts::Rudder)};

    boat.length = lines.length;
    boat.beam = lines.halfBeam * 2.0f;
    boat.mastHeight = stepY + rig.height;
    boat.draft = 0.95f;
    return boat;
}

// ---------------------------------------------------------------------------------------------------------

SailboatModel BuildCatamaran() {
    SailboatModel boat;
    boat.model.name = "Catamaran";

    const HullLines& lines = HullLinesOf(HullModel::Catamaran);
    // Chosen so the outer sides are 1.25 from the middle: the beam computed at the end, 2 * (hullX
    // + halfBeam), comes to 2.5 however wide one hull is.
    const float hullX = 1.25f - lines.halfBeam;
    const MeshData oneHull =
        ExtrudeHull(MakeHullSections(lines),
                    StandardPaint(pal::HullWhite, pal::Signal, pal::HullWhite, pal::HullWhite, kDeckWhite));

    // The hull hangs from the two lifting pivots; its own origin stays at the middle of the boat.
    boat.model.Add(std::string(parts::PortHullPivot), {}, {-hullX, 0, 0});
    // The offsets along the chain add up to nothing: -hullX to the port pivot, +2 * hullX to the
    // starboard one, -hullX to the hull. At rest the hull's origin is the boat's middle, while a
    // roll of either pivot turns the boat about that hull's centreline. A changed offset must be
    // balanced by the others.
    boat.model.Add(std::string(parts::StarboardHullPivot), {}, {2.0f * hullX, 0, 0},
                   std::string(parts::PortHullPivot));

    MeshData platform = Merge({Translated(oneHull, {-hullX, 0, 0}), Translated(oneHull, {hullX, 0, 0})});
    const float beamY = 0.58f;
    const float frontBeamZ = 1.0f, rearBeamZ = -1.55f;
    for (float z : {frontBeamZ, rearBeamZ}) {
        Append(platform, BoxBetween({-hullX - 0.05f, beamY - 0.05f, z - 0.06f},
                                    {hullX + 0.05f, beamY + 0.06f, z + 0.06f}, pal::Aluminium));
    }
    // Trampoline: dark mesh laced between the hulls and beams, with a lighter edge band.
    Append(platform, BoxBetween({-hullX + 0.14f, beamY - 0.01f, rearBeamZ + 0.06f},
                                {hullX - 0.14f, beamY + 0.01f, frontBeamZ - 0.06f}, pal::Trampoline));
    // The band runs from 14 to 6 cm inside the hull's centreline, so its inner edge meets the
    // trampoline's outer edge exactly.
    for (float side : {1.0f, -1.0f}) {
        const float x = side * (hullX - 0.1f);
        Append(platform, BoxBetween({x - 0.04f, beamY - 0.012f, rearBeamZ + 0.06f},
                                    {x + 0.04f, beamY + 0.012f, frontBeamZ - 0.06f}, pal::Steel));
    }
    // Dolphin striker under the mast and the bridle wires out to the bows.
    const Vector3 bridle(0, beamY + 0.02f, 2.35f);
    // The wires meet on the centreline, where there is no deck to hold a stay. The forestay's foot
    // and the jib's tack are both derived from this point and move with it.
    for (float side : {1.0f, -1.0f}) {
        Append(platform, Wire({side * hullX, SheerHeightAt(lines, 2.6f), 2.6f}, bridle));
    }
    boat.model.Add(std::string(parts::Hull), std::move(platform), {-hullX, 0, 0},
                   std::string(parts::StarboardHullPivot));

    // Rig, stepped on the front beam.
    const float stepY = beamY + 0.06f;
    RigPlan rig;
    rig.height = 8.4f - stepY;
    rig.radius = 0.06f;
    rig.hounds = 6.1f;
    // Works out to (0, 0.60 - 0.64, 2.35 - 1.0) = (0, -0.04, 1.35): the stay's foot is slightly
    // below the mast's.
    rig.forestayFoot = bridle - Vector3(0, stepY, frontBeamZ);
    rig.spreaderHeight = 3.3f;
    rig.spreaderLength = 0.45f;
    rig.chainplate = {hullX, SheerHeightAt(lines, 0.8f) - stepY, -0.2f};
    boat.model.Add(std::string(parts::Mast), BuildMast(rig), {0, stepY, frontBeamZ},
                   std::string(parts::Hull));

    const float boomHeight = 0.72f;
    const float boomLength = 2.55f;
    boat.model.Add(std::string(parts::Boom), BuildBoom(boomLength, 0.04f),
                   {0, boomHeight, -rig.radius - 0.02f}, std::string(parts::Mast));
    SailOutline main =
        Cloth({0, rig.height - boomHeight - 0.1f, 0}, {0, 0.06f, -boomLength + 0.05f}, {0, 0.05f, 0});
    // The head's aft corner also drops by 0.3 of this width in SailMesh, here 0.12, so the top
    // edge slopes down aft.
    main.headWidth = 0.4f;  // the square top of a cat's main
    main.roach = 0.45f;
    main.camber = 0.1f;
    main.rows = 11;
    main.columns = 6;
    main.leechStrip = pal::Signal;
    boat.model.Add(std::string(parts::Mainsail), BuildSail(main), {0, 0, 0}, std::string(parts::Boom)).cloth =
        true;

    const Vector3 tack = bridle + Vector3(0, 0.05f, -0.02f);
    const Vector3 head(0, stepY + rig.hounds - 0.05f, frontBeamZ + 0.06f);
    // The head comes to (0, 6.69 - 0.65, 1.06 - 2.33) = (0, 6.04, -1.27) from the tack, so the
    // luff leans aft along the forestay.
    SailOutline jib = Cloth(head - tack, {0, 0.3f, -1.25f});
    jib.footOnBoom = false;
    jib.camber = 0.12f;
    jib.rows = 8;
    jib.columns = 5;
    jib.leechStrip = pal::Signal;
    boat.model.Add(std::string(parts::Jib), BuildSail(jib), tack, std::string(parts::Hull)).cloth = true;

    // A rudder on each transom; their tillers point inboard and forward.
    const float transomZ = -lines.length * 0.5f;
    const float postY = 0.4f;
    for (float side : {-1.0f, 1.0f}) {
        MeshData rudder = RudderBlade(0.05f - postY, -0.75f - postY, 0.3f, 0.03f, pal::HullWhite);
        Append(rudder, BoxBetween({-0.04f, -0.3f, -0.1f}, {0.04f, 0.1f, 0.04f}, pal::MarkBlack));
        // The sign turns the tiller's end towards the centreline: +0.05 on the port rudder, -0.05
        // on the starboard one. It is part of the rudder's mesh and turns with the blade.
        Append(rudder, Rod({0, 0.07f, 0}, {-side * 0.05f, 0.1f, 0.55f}, 0.02f, 5, pal::Aluminium));
        const std::string_view name = side < 0 ? parts::RudderPort : parts::RudderStarboard;
        // Pivots are in the hull's frame, whose origin is the boat's middle.
        boat.model.Add(std::string(name), std::move(rudder), {side * hullX, postY, transomZ - 0.04f},
                       std::string(parts::Hull));
        boat.rudders.emplace_back(name);
    }

    boat.length = lines.length;
    boat.beam = 2.0f * (hullX + lines.halfBeam);
    boat.mastHeight = stepY + rig.height;
    // The depth of the rudder blades' lower ends, 0.75 below the waterline; there is no board.
    boat.draft = 0.75f;
    return boat;
}

// ---------------------------------------------------------------------------------------------------------

namespace {

// Posts stand on the sheer, 6 cm in from the side, with the first at z0 and the last at z1.
// `count` must be at least 2, since the spacing divides by count - 1. From -4.4 to 3.6 with 6
// posts they are 1.6 apart.
MeshData Stanchions(const HullLines& lines, float z0, float z1, int count, float height) {
    MeshData rail;
    std::vector<Vector3> tops[2];
    for (int i = 0; i < count; ++i) {
        const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(count - 1);
        const float y = SheerHeightAt(lines, z);
        const float x = HalfBeamAt(lines, z) - 0.06f;
        for (int s = 0; s < 2; ++s) {
            const float side = s == 0 ? 1.0f : -1.0f;
            const Vector3 foot(side * x, y, z), top(side * x, y + height, z);
            Append(rail, Rod(foot, top, 0.015f, 4, pal::Steel));
            tops[s].push_back(top);
        }
    }
    // Tops are kept per side so a wire joins only neighbours on the same side; the rail stays open
    // at both ends. Writing i + 1 < size also copes with an empty list, where size - 1 would wrap
    // round.
    for (int s = 0; s < 2; ++s) {
        for (size_t i = 0; i + 1 < tops[s].size(); ++i) Append(rail, Wire(tops[s][i], tops[s][i + 1]));
    }
    return rail;
}

}  // namespace

SailboatModel BuildCruisingYacht() {
    SailboatModel boat;
    boat.model.name = "CruisingYacht";

    const HullLines& lines = HullLinesOf(HullModel::CruisingYacht);
    HullPaint paint = StandardPaint(pal::HullWhite, pal::Teal, pal::Navy, pal::DarkBottom, pal::Teak);
    paint.deckDrop = 0.1f;  // a toe rail round the teak deck
    paint.bulwark = 0.07f;
    paint.inside = pal::HullWhite;
    paint.rail = pal::TeakDark;
    MeshData hull = ExtrudeHull(MakeHullSections(lines), paint);

    // Coachroof: white sides leaning in, a rounded-off front, dark windows along both sides.
    const float cabinAft = -1.3f, cabinFore = 2.6f;
    // The sheer at the cabin's front sets one level for the whole coachroof. The walls start 0.15
    // below it, deeper than the 0.1 deckDrop, so there the base is sunk into the deck. The mast
    // step and boom height derive from the roof built on this.
    const float cabinDeck = SheerHeightAt(lines, cabinFore);
    const float cabinTop = cabinDeck + 0.55f;
    const float wAft = HalfBeamAt(lines, cabinAft) - 0.45f;
    const float wFore = HalfBeamAt(lines, cabinFore) - 0.45f;
    const std::array<Vector3, 8> cabin{{
        {-wAft, cabinDeck - 0.15f, cabinAft},
        {wAft, cabinDeck - 0.15f, cabinAft},
        {wFore, cabinDeck - 0.15f, cabinFore},
        {-wFore, cabinDeck - 0.15f, cabinFore},
        {-wAft + 0.12f, cabinTop, cabinAft},
        {wAft - 0.12f, cabinTop, cabinAft},
        {wFore - 0.3f, cabinTop, cabinFore - 0.35f},
        {-wFore + 0.3f, cabinTop, cabinFore - 0.35f},
    }};
    Append(hull, Block(cabin, pal::HullWhite));
    for (float side : {1.0f, -1.0f}) {
        for (int w = 0; w < 3; ++w) {
            // Windows start at z = -0.85, 0.20 and 1.25 and are 0.75 long, leaving 0.30 between
            // them.
            const float z = cabinAft + 0.45f + static_cast<float>(w) * 1.05f;
            const float t = (z - cabinAft) / (cabinFore - cabinAft);
            // The wall's base width is interpolated at the window's aft end. At the cabin's aft
            // end the wall leans in 0.12 over its 0.70 height, about 5.5 cm at the window's sill
            // 0.32 up, which matches the net offset here.
            const float x = glm::mix(wAft, wFore, t) - 0.07f + 0.015f;
            const std::array<Vector3, 8> pane{{
                {side * x, cabinDeck + 0.17f, z},
                {side * (x + 0.02f), cabinDeck + 0.17f, z},
                {side * (x + 0.02f), cabinDeck + 0.17f, z + 0.75f},
                {side * x, cabinDeck + 0.17f, z + 0.75f},
                {side * (x - 0.05f), cabinDeck + 0.38f, z + 0.05f},
                {side * (x - 0.03f), cabinDeck + 0.38f, z + 0.05f},
                {side * (x - 0.03f), cabinDeck + 0.38f, z + 0.68f},
                {side * (x - 0.05f), cabinDeck + 0.38f, z + 0.68f},
            }};
            Append(hull, Block(pane, pal::Glass));
        }
        // Teak handrail on the cabin top.
        Append(hull,
               BoxBetween({side * (wAft - 0.3f) - 0.025f, cabinTop, cabinAft + 0.3f},
                          {side * (wAft - 0.3f) + 0.025f, cabinTop + 0.05f, cabinFore - 0.7f}, pal::Teak));
    }
    Append(hull, BoxBetween({-0.45f, cabinTop - 0.3f, cabinAft - 0.02f},
                            {0.45f, cabinTop - 0.05f, cabinAft + 0.01f},
                            pal::TeakDark));  // companionway
    // Cockpit: teak benches, a coaming and the helm pedestal.
    const float cockpitAft = -4.3f;
    // A single level for benches, coamings, pedestal and wheel, taken near the middle of the
    // cockpit.
    const float cockpitDeck = SheerHeightAt(lines, -3.0f) - paint.deckDrop;
    for (float side : {1.0f, -1.0f}) {
        const float inner = 0.55f, outer = HalfBeamAt(lines, -3.0f) - 0.35f;
        Append(hull, Bench({side > 0 ? inner : -outer, cockpitDeck + 0.02f, cockpitAft + 0.6f},
                           {side > 0 ? outer : -inner, cockpitDeck + 0.1f, cabinAft - 0.05f}));
        Append(hull, BoxBetween({side > 0 ? outer : -outer - 0.06f, cockpitDeck, cockpitAft + 0.3f},
                                {side > 0 ? outer + 0.06f : -outer, cockpitDeck + 0.35f, cabinAft},
                                pal::HullWhite));
    }
    const float helmZ = -3.75f;
    Append(hull, Rod({0, cockpitDeck, helmZ}, {0, cockpitDeck + 0.75f, helmZ}, 0.06f, 6, pal::Steel));
    Append(hull, Box({0.22f, 0.14f, 0.12f}, pal::MarkBlack, {0, cockpitDeck + 0.8f, helmZ}));
    // Keel: a fin with a bulb, and the pulpit, pushpit and lifelines.
    const std::array<Vector2, 4> fin{{{0.6f, -0.45f}, {0.25f, -1.7f}, {-0.4f, -1.7f}, {-0.55f, -0.45f}}};
    Append(hull, PlateYZ(fin, 0.16f, pal::DarkBottom));
    // The sphere is stretched to half-sizes 0.22, 0.18 and 0.75. Its top, at -1.60, overlaps the
    // fin's foot at -1.70, and its bottom, -1.78 - 0.18 = -1.96, is the draft reported below.
    Append(hull, Translated(Scaled(Sphere(1.0f, 4, 8, pal::DarkBottom), {0.22f, 0.18f, 0.75f}),
                            {0, -1.78f, -0.15f}));
    Append(hull, Stanchions(lines, -4.4f, 3.6f, 6, 0.6f));
    const float bowZ = lines.length * 0.5f - 0.25f;
    Append(hull, Rod({-0.35f, SheerHeightAt(lines, bowZ - 0.4f) + 0.6f, bowZ - 0.4f},
                     {0.35f, SheerHeightAt(lines, bowZ - 0.4f) + 0.6f, bowZ - 0.4f}, 0.015f, 4, pal::Steel));
    boat.model.Add(std::string(parts::Hull), std::move(hull));

    // Rig: deck-stepped on the coachroof.
    const float mastZ = 1.7f;
    const float stepY = cabinTop;
    RigPlan rig;
    rig.height = 14.5f - stepY;
    rig.radius = 0.09f;
    rig.hounds = rig.height - 1.3f;
    rig.forestayFoot = {0, SheerHeightAt(lines, bowZ) - stepY, bowZ - mastZ};
    rig.spreaderHeight = 5.5f;
    rig.spreaderLength = 0.8f;
    rig.chainplate = {HalfBeamAt(lines, mastZ) - 0.12f, SheerHeightAt(lines, mastZ) - stepY, 0.0f};
    // Kept in a variable because BuildMast makes only the forestay and shrouds; the backstay is
    // added before the mesh is moved into the model.
    MeshData mast = BuildMast(rig);
    // Backstay to the transom.
    Append(mast, Wire({0, rig.height - 0.05f, 0}, {0, SheerHeightAt(lines, -4.9f) - stepY, -4.9f - mastZ}));
    boat.model.Add(std::string(parts::Mast), std::move(mast), {0, stepY, mastZ}, std::string(parts::Hull));

    // Set from the waterline here, while the other two boats measure it from the mast step. The
    // boom stays 2.6 up if the cabin's height changes, but the step must remain below that.
    const float boomHeight = 2.6f - stepY;
    const float boomLength = 4.3f;
    boat.model.Add(std::string(parts::Boom), BuildBoom(boomLength, 0.07f),
                   {0, boomHeight, -rig.radius - 0.03f}, std::string(parts::Mast));
    SailOutline main =
        Cloth({0, rig.height - boomHeight - 0.3f, 0}, {0, 0.1f, -boomLength + 0.1f}, {0, 0.08f, 0});
    main.headWidth = 0.2f;
    main.roach = 0.35f;
    main.camber = 0.11f;
    main.rows = 12;
    main.columns = 7;
    boat.model.Add(std::string(parts::Mainsail), BuildSail(main), {0, 0, 0}, std::string(parts::Boom)).cloth =
        true;

    const Vector3 tack = Vector3(0, stepY, mastZ) + rig.forestayFoot + Vector3(0, 0.1f, -0.06f);
    const Vector3 head(0, stepY + rig.hounds - 0.15f, mastZ + 0.1f);
    // Stored under the jib's part name, so animation addresses it as on the other boats. The clew
    // is 0.7 above the tack.
    SailOutline genoa = Cloth(head - tack, {0, 0.7f, -2.85f});
    genoa.footOnBoom = false;
    genoa.camber = 0.13f;
    genoa.rows = 10;
    genoa.columns = 6;
    genoa.leechStrip = pal::Teal;
    boat.model.Add(std::string(parts::Jib), BuildSail(genoa), tack, std::string(parts::Hull)).cloth = true;

    // Spade rudder under the stern, and the wheel on the pedestal.
    const float postZ = -3.9f;
    const float postY = -0.3f;
    // These heights are already relative to the pivot, so postY is not subtracted: the blade runs
    // from -0.3 to -1.5 about the waterline, shallower than the keel.
    MeshData rudder = RudderBlade(0.0f, -1.2f, 0.55f, 0.08f, pal::DarkBottom);
    Append(rudder, Rod({0, -0.05f, 0}, {0, 0.35f, 0}, 0.05f, 6, pal::Steel));
    boat.model.Add(std::string(parts::Rudder), std::move(rudder), {0, postY, postZ},
                   std::string(parts::Hull));
    boat.rudders = {std::string(parts::Rudder)};

    // The ring is turned upright first, so its axis is Z, the axis the wheel spins about. The
    // spokes are computed in that XY plane and must be added after the turn. They are 60 degrees
    // apart and end on the ring: the second ends at about (0.225, 0.390).
    MeshData wheel = Rotated(Torus(0.45f, 0.025f, 16, 4, pal::Steel), Vector3(90, 0, 0));
    for (int spoke = 0; spoke < 6; ++spoke) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(spoke) / 6.0f;
        Append(wheel, Rod({0, 0, 0}, {0.45f * std::cos(a), 0.45f * std::sin(a), 0}, 0.015f, 4, pal::Steel));
    }
    Append(wheel, Rod({0, 0, -0.08f}, {0, 0, 0.08f}, 0.05f, 6, pal::MarkBlack));  // hub
    boat.model.Add(std::string(parts::Wheel), std::move(wheel), {0, cockpitDeck + 0.8f, helmZ - 0.1f},
                   std::string(parts::Hull));
    // A name here tells users of the model that the boat has a wheel to spin; the other builders
    // leave it empty.
    boat.wheel = std::string(parts::Wheel);

    boat.length = lines.length;
    boat.beam = lines.halfBeam * 2.0f;
    boat.mastHeight = stepY + rig.height;
    boat.draft = 1.96f;
    return boat;
}

}  // namespace art
