/*
 * Builds the powerboat from simple solids placed against one set of hull lines, so deck, rails and
 * engines follow the hull's shape. The fixed fittings are merged into the hull mesh, while the two
 * outboards and the wheel become separate parts hung from it, each modelled around its own pivot
 * so it can turn. The hull part is added once its fittings are all in, and before its children, as
 * the part list requires parents first. Length and beam are copied from the same lines.
 */
#include "game/art/Powerboat.h"

#include <array>
#include <cmath>

#include "game/art/HullLines.h"
#include "game/art/Palette.h"
#include "game/art/PartNames.h"

namespace art {

namespace {

namespace pal = palette;

constexpr Color kNonSlip{0.86f, 0.86f, 0.83f, 1};

// An outboard in its steering pivot's frame: the pivot sits on the transom bracket, the engine hangs aft
// of it and its leg reaches `legDrop` metres down to the propeller.
MeshData Outboard(float legDrop) {
    MeshData engine;
    // Forward edge first, then aft. The top four corners are drawn in, and the aft pair is 4 cm
    // lower, so the cowl slopes down towards the stern.
    const std::array<Vector3, 8> cowl{{
        {-0.21f, 0.0f, -0.12f},
        {0.21f, 0.0f, -0.12f},
        {0.21f, 0.0f, -0.68f},
        {-0.21f, 0.0f, -0.68f},
        {-0.17f, 0.62f, -0.18f},
        {0.17f, 0.62f, -0.18f},
        {0.17f, 0.58f, -0.62f},
        {-0.17f, 0.58f, -0.62f},
    }};
    Append(engine, Block(cowl, pal::EngineWhite));
    // Stands 5 mm proud of the cowl's sides and 1 cm fore and aft; flush faces would flicker
    // against each other.
    Append(engine, BoxBetween({-0.215f, 0.16f, -0.69f}, {0.215f, 0.24f, -0.11f}, pal::EngineGrey));  // band
    Append(engine,
           BoxBetween({-0.16f, -0.25f, -0.6f}, {0.16f, 0.0f, -0.15f}, pal::EngineGrey));  // midsection
    // The leg runs from the midsection's underside to 0.1 m above the propeller shaft, so
    // `legDrop` must exceed 0.35 or the box turns inside out.
    Append(engine, BoxBetween({-0.06f, -legDrop + 0.1f, -0.52f}, {0.06f, -0.25f, -0.25f}, pal::EngineGrey));
    Append(engine, BoxBetween({-0.16f, -legDrop + 0.32f, -0.62f}, {0.16f, -legDrop + 0.35f, -0.2f},
                              pal::EngineGrey));  // anti-ventilation plate
    // Points are (z, y), as PlateYZ takes them. The top edge meets the bottom of the leg and the
    // tip reaches 0.12 m below the shaft.
    const std::array<Vector2, 4> skeg{{{-0.3f, -legDrop + 0.1f},
                                       {-0.4f, -legDrop - 0.12f},
                                       {-0.46f, -legDrop - 0.12f},
                                       {-0.5f, -legDrop + 0.1f}}};
    Append(engine, PlateYZ(skeg, 0.03f, pal::EngineGrey));
    // Torpedo and a three-bladed propeller behind it.
    Append(engine, Rod({0, -legDrop, -0.2f}, {0, -legDrop, -0.58f}, 0.06f, 6, pal::EngineGrey));
    const Vector3 hub(0, -legDrop, -0.62f);
    for (int blade = 0; blade < 3; ++blade) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(blade) / 3.0f;
        // Centred half its height up, so the blade's root lies on the origin and the turn below
        // swings it about the shaft.
        MeshData b = Box({0.06f, 0.17f, 0.015f}, pal::Steel, Vector3(0, 0.085f, 0));
        // The blade starts out along +Y, which is already 90 degrees, hence the subtraction: the
        // blades get turns of -90, 30 and 150 degrees. Turning must come before the move to the
        // hub, as it is about the origin.
        b = Rotated(std::move(b), engine::Quat::AngleAxis(glm::degrees(a) - 90.0f, Vector3(0, 0, 1)));
        Append(engine, Translated(std::move(b), hub));
    }
    // Tiller-arm stub and steering bracket.
    Append(engine, BoxBetween({-0.05f, -0.05f, -0.13f}, {0.05f, 0.1f, 0.02f}, pal::Steel));
    return engine;
}

}  // namespace

PowerboatModel BuildPowerboat() {
    PowerboatModel boat;
    boat.model.name = "Powerboat";

    const HullLines& lines = HullLinesOf(HullModel::Powerboat);
    HullPaint paint = StandardPaint(pal::HullWhite, pal::Navy, pal::Signal, pal::HullWhite, kNonSlip);
    // Set before the hull is extruded and before `deckAt` is called: both read it, and fittings
    // would float or sink if they saw different drops.
    paint.deckDrop = 0.5f;
    paint.bulwark = 0.1f;
    paint.inside = pal::HullWhite;
    paint.rail = pal::Teak;
    MeshData hull = ExtrudeHull(MakeHullSections(lines), paint);
    auto deckAt = [&](float z) { return SheerHeightAt(lines, z) - paint.deckDrop; };

    // Centre console with its windscreen, a leaning post behind it and cushions in the bow.
    const float deck = deckAt(0.0f);
    const std::array<Vector3, 8> console{{
        {-0.48f, deck, -0.35f},
        {0.48f, deck, -0.35f},
        {0.48f, deck, 0.6f},
        {-0.48f, deck, 0.6f},
        {-0.42f, deck + 1.0f, -0.25f},
        {0.42f, deck + 1.0f, -0.25f},
        {0.42f, deck + 1.0f, 0.3f},
        {-0.42f, deck + 1.0f, 0.3f},
    }};
    Append(hull, Block(console, pal::HullWhite));
    Append(hull, BoxBetween({-0.43f, deck + 0.45f, 0.57f}, {0.43f, deck + 0.55f, 0.62f}, pal::Navy));
    // Rises from the console top at deck + 1.0 and rakes aft by about 0.2 m over its 0.38 m
    // height.
    const std::array<Vector3, 8> screen{{
        {-0.44f, deck + 1.0f, 0.28f},
        {0.44f, deck + 1.0f, 0.28f},
        {0.44f, deck + 1.0f, 0.33f},
        {-0.44f, deck + 1.0f, 0.33f},
        {-0.4f, deck + 1.38f, 0.08f},
        {0.4f, deck + 1.38f, 0.08f},
        {0.4f, deck + 1.38f, 0.12f},
        {-0.4f, deck + 1.38f, 0.12f},
    }};
    Append(hull, Block(screen, pal::Glass));
    Append(hull,
           BoxBetween({-0.3f, deck + 1.0f, -0.2f}, {0.3f, deck + 1.03f, 0.2f}, pal::MarkBlack));   // dash
    Append(hull, BoxBetween({-0.5f, deck, -1.35f}, {0.5f, deck + 0.55f, -0.9f}, pal::HullWhite));  // post
    Append(hull, BoxBetween({-0.5f, deck + 0.55f, -1.4f}, {0.5f, deck + 0.72f, -0.9f}, pal::Cushion));
    Append(hull, BoxBetween({-0.5f, deck + 0.72f, -1.4f}, {0.5f, deck + 1.05f, -1.28f}, pal::Cushion));
    // The sheer height depends on z, so the bow cushion takes its own deck height instead of the
    // console's.
    const float bowDeck = deckAt(2.2f);
    const std::array<Vector3, 8> cushion{{
        {-0.75f, bowDeck, 1.5f},
        {0.75f, bowDeck, 1.5f},
        {0.3f, bowDeck, 2.7f},
        {-0.3f, bowDeck, 2.7f},
        {-0.75f, bowDeck + 0.12f, 1.5f},
        {0.75f, bowDeck + 0.12f, 1.5f},
        {0.3f, bowDeck + 0.12f, 2.7f},
        {-0.3f, bowDeck + 0.12f, 2.7f},
    }};
    Append(hull, Block(cushion, pal::Cushion));
    // Bow rail.
    std::vector<Vector3> rail;
    for (float z : {1.0f, 1.8f, 2.5f}) {
        const float x = HalfBeamAt(lines, z) - 0.12f;
        const float y = SheerHeightAt(lines, z) + 0.05f;
        // Keeps only the starboard foot of each post; port is the same point with x negated, and
        // the rail's height of 0.45 is added again wherever the tops are joined.
        rail.emplace_back(x, y, z);
        Append(hull, Rod({x, y, z}, {x, y + 0.45f, z}, 0.015f, 4, pal::Steel));
        Append(hull, Rod({-x, y, z}, {-x, y + 0.45f, z}, 0.015f, 4, pal::Steel));
    }
    // Three posts give two spans a side. Writing the test as i + 1 avoids the unsigned wrap that
    // size() - 1 would give on an empty list.
    for (size_t i = 0; i + 1 < rail.size(); ++i) {
        for (float side : {1.0f, -1.0f}) {
            const Vector3 a(side * rail[i].x, rail[i].y + 0.45f, rail[i].z);
            const Vector3 b(side * rail[i + 1].x, rail[i + 1].y + 0.45f, rail[i + 1].z);
            Append(hull, Rod(a, b, 0.015f, 4, pal::Steel));
        }
    }
    // Both top rails meet here on the centreline. 0.5 above the sheer equals the posts' 0.05 foot
    // plus 0.45 height, so the rail keeps its height over the sheer.
    const Vector3 nose(0, SheerHeightAt(lines, 3.25f) + 0.5f, 3.25f);
    for (float side : {1.0f, -1.0f}) {
        const Vector3 last(side * rail.back().x, rail.back().y + 0.45f, rail.back().z);
        Append(hull, Rod(last, nose, 0.015f, 4, pal::Steel));
    }
    // Engine well: a dark recess in the transom where the outboards bolt on.
    const float transomZ = -lines.length * 0.5f;
    // Reaches 1 cm behind the transom so that its dark face shows instead of coinciding with the
    // hull's.
    Append(hull, BoxBetween({-0.8f, lines.freeboardAft - 0.2f, transomZ - 0.01f},
                            {0.8f, lines.freeboardAft - 0.05f, transomZ + 0.2f}, pal::EngineGrey));
    // The mesh is moved away here, so any further fitting has to be appended above this line.
    boat.model.Add(std::string(parts::Hull), std::move(hull));

    const float pivotY = lines.freeboardAft - 0.12f;
    for (float side : {-1.0f, 1.0f}) {
        const std::string_view name = side < 0 ? parts::EngineLeft : parts::EngineRight;
        // The leg is as long as the pivot is high plus 0.6, which puts the shaft at y = -0.6
        // whatever the freeboard. With a pivot at 0.58 the leg drops 1.18, and 0.58 - 1.18 = -0.6.
        boat.model.Add(std::string(name), Outboard(pivotY + 0.6f), {side * 0.45f, pivotY, transomZ - 0.05f},
                       std::string(parts::Hull));
    }

    // Torus lies flat around Y; a quarter turn about X stands it up around Z, the axis the wheel
    // spins on. The spokes are then laid directly in the XY plane.
    MeshData wheel = Rotated(Torus(0.2f, 0.02f, 12, 4, pal::MarkBlack), Vector3(90, 0, 0));
    for (int spoke = 0; spoke < 3; ++spoke) {
        // The added quarter turn points the first spoke straight up; the others follow at 210 and
        // 330 degrees.
        const float a =
            2.0f * engine::Mathf::PI * static_cast<float>(spoke) / 3.0f + 0.5f * engine::Mathf::PI;
        Append(wheel, Rod({0, 0, 0}, {0.2f * std::cos(a), 0.2f * std::sin(a), 0}, 0.012f, 4, pal::Steel));
    }
    Append(wheel, Rod({0, 0, -0.05f}, {0, 0, 0.05f}, 0.04f, 6, pal::Steel));
    boat.model.Add(std::string(parts::Wheel), std::move(wheel), {0, deck + 0.82f, -0.33f},
                   std::string(parts::Hull));

    boat.length = lines.length;
    boat.beam = lines.halfBeam * 2.0f;
    return boat;
}

}  // namespace art
