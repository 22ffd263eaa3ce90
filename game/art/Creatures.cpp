#include "game/art/Creatures.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/art/Palette.h"

namespace art {

namespace {

namespace pal = palette;

constexpr Color kEye{0.08f, 0.08f, 0.1f, 1};
constexpr Color kReflective{0.85f, 0.87f, 0.9f, 1};

// A round body along Z from sections: each is (z, half width, half height, centre height).
struct BodyRing {
    float z, halfWidth, halfHeight, centreY;
};

MeshData LoftedBody(std::span<const BodyRing> rings, Color back, Color belly) {
    // Half profiles from the belly (x = 0, bottom) round the side to the back (x = 0, top): a closed body
    // once ExtrudeHull mirrors it, with no deck.
    std::vector<HullSection> sections;
    const int steps = 6;
    for (const BodyRing& ring : rings) {
        HullSection s;
        for (int i = 0; i <= steps; ++i) {
            const float a = engine::Mathf::PI * (static_cast<float>(i) / static_cast<float>(steps) - 0.5f);
            s.halfProfile.emplace_back(ring.halfWidth * std::cos(a),
                                       ring.centreY + ring.halfHeight * std::sin(a), ring.z);
        }
        // The very top and bottom sit on the middle line.
        s.halfProfile.front().x = 0;
        s.halfProfile.back().x = 0;
        sections.push_back(std::move(s));
    }
    HullPaint paint{{belly, belly, back, back, back, back}, back, back};
    return ExtrudeHull(sections, paint, false);
}

}  // namespace

ModelParts BuildPersonInWater() {
    ModelParts person;
    person.name = "PersonInWater";

    // Torso mostly under water, the jacket's collar and shoulders above it.
    const std::array<BodyRing, 5> torso{{{-0.14f, 0.0f, 0.0f, -0.55f},
                                         {-0.13f, 0.16f, 0.12f, -0.45f},
                                         {0.0f, 0.22f, 0.16f, -0.2f},
                                         {0.13f, 0.16f, 0.12f, -0.45f},
                                         {0.14f, 0.0f, 0.0f, -0.55f}}};
    MeshData body = LoftedBody(torso, pal::LifeJacket, pal::LifeJacket);
    // Life jacket: a buoyant block front and back, a collar behind the neck, reflective tape.
    const std::array<Vector3, 8> jacket{{
        {-0.25f, -0.3f, -0.16f},
        {0.25f, -0.3f, -0.16f},
        {0.25f, -0.3f, 0.2f},
        {-0.25f, -0.3f, 0.2f},
        {-0.2f, 0.12f, -0.13f},
        {0.2f, 0.12f, -0.13f},
        {0.2f, 0.12f, 0.17f},
        {-0.2f, 0.12f, 0.17f},
    }};
    Append(body, Block(jacket, pal::LifeJacket));
    Append(body, Translated(Scaled(Torus(0.12f, 0.06f, 10, 5, pal::LifeJacket), {1.0f, 1.0f, 0.9f}),
                            {0, 0.14f, -0.02f}));
    Append(body, BoxBetween({-0.21f, 0.0f, 0.165f}, {0.21f, 0.04f, 0.185f}, kReflective));
    Append(body, BoxBetween({-0.21f, 0.0f, -0.14f}, {0.21f, 0.04f, -0.12f}, kReflective));
    // Left arm spread on the surface, hand just out of the water.
    Append(body, Rod({-0.22f, 0.04f, 0.0f}, {-0.62f, 0.0f, 0.12f}, 0.055f, 5, pal::LifeJacket));
    Append(body, Rod({-0.62f, 0.0f, 0.12f}, {-0.78f, 0.02f, 0.22f}, 0.045f, 5, pal::Skin));
    person.Add(std::string(parts::Body), std::move(body));

    // Head: face, hair on top and at the back, a nose so the face reads which way it looks.
    MeshData head = Translated(Scaled(Sphere(0.11f, 4, 8, pal::Skin), {1.0f, 1.1f, 1.0f}), {0, 0.14f, 0});
    Append(head, Translated(Scaled(Sphere(0.115f, 3, 8, pal::Hair), {1.0f, 0.7f, 1.0f}), {0, 0.2f, -0.02f}));
    Append(head, Box({0.03f, 0.04f, 0.04f}, pal::Skin, {0, 0.13f, 0.11f}));
    for (float side : {1.0f, -1.0f})
        Append(head, Box({0.025f, 0.02f, 0.01f}, kEye, {side * 0.04f, 0.17f, 0.102f}));
    Append(head, Rod({0, -0.02f, 0}, {0, 0.06f, 0}, 0.05f, 6, pal::Skin));  // neck
    person.Add(std::string(parts::Head), std::move(head), {0, 0.16f, 0.0f}, std::string(parts::Body));

    // Right arm raised: shoulder at the pivot, the hand high above the head.
    MeshData arm = Rod({0, 0, 0}, {0.15f, 0.32f, 0.03f}, 0.055f, 5, pal::LifeJacket);
    Append(arm, Rod({0.15f, 0.32f, 0.03f}, {0.2f, 0.58f, 0.05f}, 0.045f, 5, pal::Skin));
    Append(arm, Translated(Sphere(0.05f, 3, 5, pal::Skin), {0.21f, 0.63f, 0.05f}));
    person.Add(std::string(parts::WavingArm), std::move(arm), {0.22f, 0.06f, 0.0f}, std::string(parts::Body));
    return person;
}

ModelParts BuildSailor() {
    ModelParts sailor;
    sailor.name = "Sailor";
    constexpr Color kShorts{0.16f, 0.22f, 0.38f, 1};
    constexpr Color kCap{0.96f, 0.96f, 0.95f, 1};
    MeshData body;
    // Legs forward and down into the cockpit, torso upright, a life jacket over it.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.09f;
        Append(body, Rod({x, 0.06f, -0.05f}, {x, 0.1f, 0.4f}, 0.065f, 5, kShorts));
        Append(body, Rod({x, 0.1f, 0.4f}, {x, -0.32f, 0.5f}, 0.05f, 5, pal::Skin));
        Append(body, Box({0.09f, 0.06f, 0.2f}, pal::MarkBlack, {x, -0.34f, 0.56f}));
    }
    const std::array<Vector3, 8> jacket{{
        {-0.18f, 0.05f, -0.13f},
        {0.18f, 0.05f, -0.13f},
        {0.18f, 0.05f, 0.12f},
        {-0.18f, 0.05f, 0.12f},
        {-0.2f, 0.55f, -0.12f},
        {0.2f, 0.55f, -0.12f},
        {0.2f, 0.55f, 0.12f},
        {-0.2f, 0.55f, 0.12f},
    }};
    Append(body, Block(jacket, pal::Signal));
    Append(body, BoxBetween({-0.205f, 0.3f, -0.125f}, {0.205f, 0.34f, 0.125f}, kReflective));
    // Arms: one forward to the tiller, one on the knee.
    Append(body, Rod({0.2f, 0.5f, 0.0f}, {0.26f, 0.3f, 0.25f}, 0.045f, 5, pal::Signal));
    Append(body, Rod({0.26f, 0.3f, 0.25f}, {0.2f, 0.2f, 0.45f}, 0.04f, 5, pal::Skin));
    Append(body, Rod({-0.2f, 0.5f, 0.0f}, {-0.2f, 0.25f, 0.2f}, 0.045f, 5, pal::Signal));
    Append(body, Rod({-0.2f, 0.25f, 0.2f}, {-0.1f, 0.14f, 0.35f}, 0.04f, 5, pal::Skin));
    // Head with a cap and its peak.
    Append(body, Rod({0, 0.55f, 0}, {0, 0.62f, 0}, 0.05f, 6, pal::Skin));
    Append(body, Translated(Sphere(0.1f, 4, 8, pal::Skin), {0, 0.72f, 0}));
    Append(body, Translated(Scaled(Sphere(0.105f, 3, 8, kCap), {1.0f, 0.6f, 1.0f}), {0, 0.78f, -0.01f}));
    Append(body, Box({0.16f, 0.015f, 0.1f}, kCap, {0, 0.77f, 0.12f}));
    sailor.Add(std::string(parts::Body), std::move(body));
    return sailor;
}

ModelParts BuildDolphin() {
    ModelParts dolphin;
    dolphin.name = "Dolphin";

    // From the tail stock forward to the beak: a fusiform body, the melon rising above the short beak.
    const std::array<BodyRing, 10> rings{{{-0.95f, 0.05f, 0.08f, 0.0f},
                                          {-0.75f, 0.09f, 0.14f, 0.0f},
                                          {-0.45f, 0.17f, 0.22f, 0.0f},
                                          {-0.1f, 0.23f, 0.27f, 0.0f},
                                          {0.25f, 0.25f, 0.28f, 0.0f},
                                          {0.6f, 0.21f, 0.23f, 0.01f},
                                          {0.85f, 0.15f, 0.17f, 0.02f},
                                          {1.0f, 0.08f, 0.08f, -0.04f},
                                          {1.2f, 0.05f, 0.04f, -0.07f},
                                          {1.28f, 0.0f, 0.0f, -0.07f}}};
    MeshData body = LoftedBody(rings, pal::DolphinGrey, pal::DolphinBelly);
    // Dorsal fin, swept back; pectoral fins angled down and out.
    const std::array<Vector2, 4> dorsal{{{0.15f, 0.22f}, {-0.2f, 0.62f}, {-0.27f, 0.6f}, {-0.35f, 0.2f}}};
    Append(body, PlateYZ(dorsal, 0.035f, pal::DolphinGrey));
    for (float side : {1.0f, -1.0f}) {
        const std::array<Vector2, 4> pectoral{
            {{0.1f, 0.0f}, {-0.12f, -0.3f}, {-0.2f, -0.3f}, {-0.12f, 0.0f}}};
        MeshData fin = PlateYZ(pectoral, 0.03f, pal::DolphinGrey);
        fin = Rotated(std::move(fin), Vector3(0, 0, side * 55.0f));
        Append(body, Translated(std::move(fin), {side * 0.18f, -0.12f, 0.55f}));
        Append(body, Box({0.01f, 0.025f, 0.035f}, kEye, {side * 0.145f, 0.02f, 0.88f}));
    }
    dolphin.Add(std::string(parts::Body), std::move(body));

    // Tail: the last of the stock and the flukes, a flat plate spreading sideways.
    MeshData tail = Rod({0, 0, 0.05f}, {0, 0, -0.12f}, 0.05f, 6, pal::DolphinGrey);
    const std::array<Vector2, 7> outline{{{0.0f, 0.02f},
                                          {0.22f, -0.12f},
                                          {0.34f, -0.36f},
                                          {0.12f, -0.3f},
                                          {0.0f, -0.24f},
                                          {-0.12f, -0.3f},
                                          {-0.34f, -0.36f}}};
    std::vector<Vector2> shape(outline.begin(), outline.end());
    shape.emplace_back(-0.22f, -0.12f);
    Append(tail, ExtrudeOutline(shape, -0.018f, 0.018f, pal::DolphinGrey));
    dolphin.Add(std::string(parts::Tail), std::move(tail), {0, 0, -0.95f}, std::string(parts::Body));
    return dolphin;
}

}  // namespace art
