/*
 * Builds buoys and a wind arrow out of lathed profiles, rods, cones and boxes, with y = 0 as the
 * waterline. A mark gathers its fixed geometry in one MeshData, which MarkWithBody then moves into
 * a ModelParts under parts::Body. AddLanternPart has to come after that, because it looks the body
 * up again to add the lantern's base and cap before hanging the glass as a separate part. Profiles
 * run from the bottom up, the direction in which Lathe turns faces outward. The wind arrow stands
 * apart and is returned as a bare mesh.
 */
#include "game/art/Marks.h"

#include <array>
#include <string>

#include "game/art/Palette.h"

namespace art {

namespace {

namespace pal = palette;

// Shared by the float, its fender ring and the pillars, so that their facets line up.
constexpr int kSides = 10;

ModelParts MarkWithBody(std::string name, MeshData body) {
    ModelParts mark;
    mark.name = std::move(name);
    mark.Add(std::string(parts::Body), std::move(body));
    return mark;
}

// A lantern part above `top` on the body; the body gets its base and cap.
void AddLanternPart(ModelParts& mark, float top, Color light) {
    // The result of Find is used unchecked, so the body must already be in `mark`. Both appends
    // through this reference come before mark.Add changes the model.
    MeshData& body = mark.Find(parts::Body)->mesh;
    const float drum = 0.16f;
    // Stacked from `top`: base 0.05, glass 0.16, cap 0.07. With top = 2.39 the glass spans 2.44 to
    // 2.60 and the cap ends at 2.67.
    Append(body, Translated(Cylinder(0.11f, 0.11f, 0.05f, 8, pal::MarkBlack), {0, top, 0}));
    Append(body, Translated(Cylinder(0.12f, 0.03f, 0.07f, 8, pal::MarkBlack), {0, top + 0.05f + drum, 0}));
    // The glass is centred on its own origin, so the part's offset below is the middle of the
    // light.
    const std::array<Vector2, 2> glass{{{0.09f, -drum * 0.5f}, {0.09f, drum * 0.5f}}};
    const std::array<Color, 1> lit{light};
    ModelPart& lantern = mark.Add(std::string(parts::Lantern), Lathe(glass, 8, lit),
                                  {0, top + 0.05f + drum * 0.5f, 0}, std::string(parts::Body));
    lantern.emissive = true;
}

// The float every pillar buoy sits on, with a black fender ring at the waterline.
MeshData Float(Color color, float radius) {
    // The top ends at 0.32 while the pillars start at 0.3, which sinks their lower edge into the
    // float and hides the seam.
    const std::array<Vector2, 5> profile{{{radius * 0.6f, -0.45f},
                                          {radius, -0.25f},
                                          {radius, 0.2f},
                                          {radius * 0.8f, 0.3f},
                                          {radius * 0.45f, 0.32f}}};
    const std::array<Color, 1> colors{color};
    MeshData f = Lathe(profile, kSides, colors);
    // The tube reaches from 0.03 inside the float's wall to 0.07 outside it, and from y = 0 to
    // 0.1, where the wall is upright.
    Append(f, Translated(Torus(radius + 0.02f, 0.05f, kSides, 4, pal::Rubber), {0, 0.05f, 0}));
    return f;
}

}  // namespace

ModelParts BuildLateralMark(LateralSide side, bool withLantern) {
    const bool port = side == LateralSide::Port;
    const Color color = port ? pal::MarkRed : pal::MarkGreen;
    MeshData body = Float(color, 0.75f);
    float top = 0;
    if (port) {
        // Can: an upright drum, a white reflective band, and a can topmark.
        const std::array<Vector2, 5> can{
            {{0.42f, 0.3f}, {0.42f, 0.9f}, {0.42f, 1.05f}, {0.42f, 1.6f}, {0.3f, 1.65f}}};
        // One colour per step between profile points: five points make four bands, and the white
        // one lies between 0.9 and 1.05.
        const std::array<Color, 4> bands{color, pal::BuoyWhite, color, color};
        Append(body, Lathe(can, kSides, bands));
        // Starts 0.05 below the can's top so that no gap shows, and ends where the topmark begins.
        Append(body, Rod({0, 1.6f, 0}, {0, 2.05f, 0}, 0.03f, 5, pal::MarkBlack));
        Append(body, Translated(Cylinder(0.17f, 0.17f, 0.32f, 8, color), {0, 2.05f, 0}));
        top = 2.37f;
    } else {
        const std::array<Vector2, 4> cone{{{0.55f, 0.3f}, {0.35f, 0.95f}, {0.3f, 1.1f}, {0.05f, 1.85f}}};
        const std::array<Color, 3> bands{color, pal::BuoyWhite, color};
        Append(body, Lathe(cone, kSides, bands));
        Append(body, Rod({0, 1.8f, 0}, {0, 2.05f, 0}, 0.03f, 5, pal::MarkBlack));
        Append(body, Translated(Cone(0.2f, 0.38f, 8, color), {0, 2.05f, 0}));
        top = 2.43f;
    }
    ModelParts mark = MarkWithBody(port ? "PortMark" : "StarboardMark", std::move(body));
    // `top` is the upper end of the topmark: 2.05 + 0.32 = 2.37 for the can, 2.05 + 0.38 = 2.43
    // for the cone.
    if (withLantern) AddLanternPart(mark, top + 0.02f, port ? pal::LanternRed : pal::LanternGreen);
    return mark;
}

ModelParts BuildCardinalMark(CardinalQuadrant quadrant, bool withLantern) {
    const Color Y = pal::MarkYellow, B = pal::MarkBlack;
    // Body bands from the water up, and the two topmark cones (true: point up), lower cone first.
    std::array<Color, 3> bands{};
    bool lowerUp = true, upperUp = true;
    const char* name = "";
    // The cones point to where the black is: both up for black on top, both down for black at the
    // bottom, apart for black at both ends, towards each other for black in the middle.
    switch (quadrant) {
        case CardinalQuadrant::North:
            bands = {Y, B, B};
            lowerUp = upperUp = true;
            name = "NorthCardinal";
            break;
        case CardinalQuadrant::South:
            bands = {B, Y, Y};
            lowerUp = upperUp = false;
            name = "SouthCardinal";
            break;
        case CardinalQuadrant::East:
            bands = {B, Y, B};
            lowerUp = false;
            upperUp = true;
            name = "EastCardinal";
            break;
        case CardinalQuadrant::West:
            bands = {Y, B, Y};
            lowerUp = true;
            upperUp = false;
            name = "WestCardinal";
            break;
    }
    // The float continues the lowest band, so the quadrant must be settled first.
    MeshData body = Float(bands[0], 0.8f);
    const std::array<Vector2, 4> pillar{{{0.42f, 0.3f}, {0.36f, 1.0f}, {0.3f, 1.7f}, {0.24f, 2.4f}}};
    Append(body, Lathe(pillar, kSides, bands));
    Append(body, Rod({0, 2.4f, 0}, {0, 3.45f, 0}, 0.03f, 5, B));
    auto cone = [&](float baseY, bool up) {
        MeshData c = Cone(0.24f, 0.36f, 8, B);
        // The half turn puts the tip at -0.36; lifting by 0.36 brings the cone back to 0..0.36, so
        // `baseY` is its lower end either way up.
        if (!up) c = Translated(Rotated(std::move(c), Vector3(180, 0, 0)), {0, 0.36f, 0});
        return Translated(std::move(c), {0, baseY, 0});
    };
    // The cones fill 2.55 to 2.91 and 3.0 to 3.36, leaving a gap of 0.09 on the rod.
    Append(body, cone(2.55f, lowerUp));
    Append(body, cone(3.0f, upperUp));
    ModelParts mark = MarkWithBody(name, std::move(body));
    if (withLantern) AddLanternPart(mark, 3.45f, pal::LanternWhite);
    return mark;
}

ModelParts BuildSpecialMark(bool withLantern) {
    const Color Y = pal::MarkYellow;
    MeshData body = Float(Y, 0.7f);
    const std::array<Vector2, 3> pillar{{{0.4f, 0.3f}, {0.34f, 1.2f}, {0.28f, 1.9f}}};
    const std::array<Color, 1> bands{Y};
    Append(body, Lathe(pillar, kSides, bands));
    Append(body, Rod({0, 1.9f, 0}, {0, 2.3f, 0}, 0.03f, 5, pal::MarkBlack));
    // Two bars rolled opposite ways about Z cross as an X seen along Z.
    for (float roll : {45.0f, -45.0f}) {
        Append(body, Translated(Rotated(Box({0.5f, 0.09f, 0.06f}, Y), Vector3(0, 0, roll)), {0, 2.5f, 0}));
    }
    ModelParts mark = MarkWithBody("SpecialMark", std::move(body));
    if (withLantern) AddLanternPart(mark, 2.78f, pal::LanternYellow);
    return mark;
}

ModelParts BuildRaceMark(Color color, bool withLantern) {
    // Soft shoulders and a domed top, the way an inflated mark stands.
    const std::array<Vector2, 8> profile{{{0.5f, -0.35f},
                                          {0.72f, -0.25f},
                                          {0.72f, 0.05f},
                                          {0.62f, 0.12f},
                                          {0.6f, 1.55f},
                                          {0.5f, 1.78f},
                                          {0.3f, 1.9f},
                                          {0.0f, 1.94f}}};
    // The first three bands, up to y = 0.12, stay black whatever `color` is.
    const std::array<Color, 7> bands{pal::MarkBlack, pal::MarkBlack, pal::MarkBlack, color,
                                     color,          color,          color};
    MeshData body = Lathe(profile, 12, bands);
    // A white band near the top with the regatta's number panel.
    const std::array<Vector2, 2> band{{{0.605f, 1.25f}, {0.605f, 1.42f}}};
    const std::array<Color, 1> white{pal::BuoyWhite};
    Append(body, Lathe(band, 12, white));
    ModelParts mark = MarkWithBody("RaceMark", std::move(body));
    if (withLantern) AddLanternPart(mark, 1.94f, pal::LanternWhite);
    return mark;
}

ModelParts BuildMooringBuoy(bool withLantern) {
    // Both ends have radius zero, so the surface closes to a point and Lathe adds no caps.
    const std::array<Vector2, 8> profile{{{0.0f, -0.3f},
                                          {0.3f, -0.25f},
                                          {0.45f, -0.05f},
                                          {0.48f, 0.12f},
                                          {0.46f, 0.26f},
                                          {0.35f, 0.42f},
                                          {0.15f, 0.5f},
                                          {0.0f, 0.52f}}};
    const std::array<Color, 7> bands{pal::BuoyWhite, pal::BuoyWhite, pal::BuoyBlue, pal::BuoyBlue,
                                     pal::BuoyWhite, pal::BuoyWhite, pal::BuoyWhite};
    MeshData body = Lathe(profile, 12, bands);
    // Torus lies flat; the quarter turn stands it up. Its lower edge, at 0.49, dips into the dome,
    // which peaks at 0.52.
    Append(body, Translated(Rotated(Torus(0.09f, 0.02f, 8, 4, pal::Steel), Vector3(90, 0, 0)), {0, 0.6f, 0}));
    ModelParts mark = MarkWithBody("MooringBuoy", std::move(body));
    if (withLantern) AddLanternPart(mark, 0.52f, pal::LanternWhite);
    return mark;
}

MeshData BuildWindArrow() {
    // Pairs are (x, z), from the tail at -0.5 to the tip at 0.5. The outline is concave where the
    // shaft meets the head, which the ear clipping behind ExtrudeOutline can cut.
    const std::array<Vector2, 7> outline{{{-0.08f, -0.5f},
                                          {0.08f, -0.5f},
                                          {0.08f, 0.1f},
                                          {0.25f, 0.1f},
                                          {0.0f, 0.5f},
                                          {-0.25f, 0.1f},
                                          {-0.08f, 0.1f}}};
    return ExtrudeOutline(outline, 0.0f, 0.02f, pal::WindArrow);
}

}  // namespace art
