#include "game/art/Island.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "game/art/Palette.h"

namespace art {

namespace {

namespace pal = palette;

// A smooth wobble around the coast: a few harmonics with random phases, periodic in the angle.
struct Wobble {
    std::array<float, 4> amplitude{};
    std::array<float, 4> phase{};
    float At(float angle) const {
        float v = 0;
        for (size_t k = 0; k < amplitude.size(); ++k) {
            v += amplitude[k] * std::sin(static_cast<float>(k + 2) * angle + phase[k]);
        }
        return v;
    }
    static Wobble Make(engine::Random& random, float strength) {
        Wobble w;
        for (size_t k = 0; k < w.amplitude.size(); ++k) {
            w.amplitude[k] = random.Range(0.3f, 1.0f) * strength / static_cast<float>(k + 1);
            w.phase[k] = random.Range(0.0f, 2.0f * engine::Mathf::PI);
        }
        return w;
    }
};

// Rings of the terrain from the sea bed inwards: share of the coast radius and height above the water.
struct RingPlan {
    float share;
    float height;
};

// Offsets that depend only on where a point is, so the copies of one corner (each face owns its own) move
// together and the boulder stays closed.
Vector3 PositionJitter(Vector3 p, uint32_t seed, float amount) {
    auto hash = [&](int axis) {
        uint32_t h = seed * 747796405u + 2891336453u;
        for (float c : {p.x, p.y, p.z}) {
            h ^= static_cast<uint32_t>(static_cast<int32_t>(std::lround(c * 1000.0f)));
            h *= 2654435761u;
            h ^= h >> 15;
        }
        h += static_cast<uint32_t>(axis) * 0x9E3779B9u;
        h ^= h >> 13;
        h *= 0x85EBCA6Bu;
        h ^= h >> 16;
        return static_cast<float>(h & 0xFFFFu) / 65535.0f * 2.0f - 1.0f;
    };
    return Vector3(hash(0), hash(1), hash(2)) * amount;
}

MeshData Boulder(engine::Random& random, float size) {
    MeshData rock = Sphere(1.0f, 3, 5, random.Value() < 0.5f ? pal::Rock : pal::RockDark);
    const uint32_t seed = static_cast<uint32_t>(random.Range(0, 1 << 30));
    for (Vector3& p : rock.positions) p += PositionJitter(p, seed, 0.3f);
    rock = Scaled(std::move(rock), Vector3(size * random.Range(0.9f, 1.4f), size * random.Range(0.6f, 0.9f),
                                           size * random.Range(0.9f, 1.3f)));
    rock = Rotated(std::move(rock), Vector3(0, random.Range(0.0f, 360.0f), 0));
    RecomputeFlatNormals(rock);
    return rock;
}

MeshData RoundTree(engine::Random& random, float height) {
    MeshData tree = Cylinder(0.12f * height / 4.0f + 0.05f, 0.08f, height * 0.55f, 5, pal::Bark);
    const float crown = height * random.Range(0.28f, 0.36f);
    MeshData leaves = Sphere(crown, 3, 6, random.Value() < 0.5f ? pal::Leaves : pal::LeavesLight);
    Append(tree, Translated(Scaled(std::move(leaves), {1.0f, 1.15f, 1.0f}), {0, height - crown, 0}));
    return tree;
}

MeshData PineTree(engine::Random& random, float height) {
    MeshData tree = Cylinder(0.12f, 0.07f, height * 0.35f, 5, pal::Bark);
    const Color green = random.Value() < 0.5f ? pal::Leaves : pal::GrassDark;
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier) / 3.0f;
        const float radius = height * (0.3f - 0.07f * static_cast<float>(tier));
        Append(tree,
               Translated(Cone(radius, height * 0.42f, 7, green), {0, height * (0.25f + 0.22f * t), 0}));
    }
    return tree;
}

}  // namespace

IslandModel BuildIsland(uint32_t seed, float radius) {
    if (!std::isfinite(radius)) radius = 3.0f;
    radius = std::clamp(radius, 3.0f, 400.0f);
    engine::Random random(seed);
    IslandModel island;
    island.radius = radius;

    const int around = std::clamp(static_cast<int>(std::round(radius * 1.1f)), 14, 40);
    const Wobble coast = Wobble::Make(random, 0.16f);
    const Wobble hill = Wobble::Make(random, 0.3f);
    // Parts of the coast are rock instead of beach: there the land climbs straight out of the water.
    const Wobble rockiness = Wobble::Make(random, 1.0f);
    const float rockyBias = random.Range(-0.9f, -0.2f);
    const float peak = std::min(radius * random.Range(0.22f, 0.36f), 60.0f) + 1.5f;
    island.peakHeight = peak;
    const Vector2 peakOffset = random.InsideUnitCircle() * (radius * 0.2f);

    // Per angle: the coast radius, whether it is rocky, and the terrain's ring heights.
    const std::array<RingPlan, 9> beach{{{1.35f, -2.5f},
                                         {1.12f, -0.5f},
                                         {1.0f, 0.0f},
                                         {0.9f, 0.35f},
                                         {0.8f, 0.65f},
                                         {0.6f, 0.0f},
                                         {0.4f, 0.0f},
                                         {0.2f, 0.0f},
                                         {0.0f, 0.0f}}};
    constexpr size_t kFirstHillRing = 5;
    const size_t rings = beach.size();
    std::vector<std::vector<Vector3>> grid(rings, std::vector<Vector3>(static_cast<size_t>(around)));
    std::vector<bool> rocky(static_cast<size_t>(around));
    for (int k = 0; k < around; ++k) {
        const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(around);
        const float coastRadius = radius * (1.0f + coast.At(angle)) * random.Range(0.97f, 1.03f);
        rocky[static_cast<size_t>(k)] = rockiness.At(angle) + rockyBias > 0.0f;
        const Vector2 dir(std::cos(angle), std::sin(angle));
        for (size_t r = 0; r < rings; ++r) {
            float share = beach[r].share;
            float height = beach[r].height;
            if (rocky[static_cast<size_t>(k)] && r >= 3 && r <= 4) {
                share = r == 3 ? 0.97f : 0.9f;  // cliff: little beach, straight up
                height = r == 3 ? 0.9f + 0.05f * radius : 1.2f + 0.07f * radius;
            }
            if (r >= kFirstHillRing) {
                // A dome from the grass edge to the top, swelling and dipping round the island, each
                // corner nudged so the facets catch the light differently.
                const float dome = 1.0f - (share / 0.8f) * (share / 0.8f);
                const float swell = 1.0f + hill.At(angle + 0.7f * static_cast<float>(r)) * (1.0f - dome);
                height = 0.65f + (peak - 0.65f) * dome * swell +
                         random.Range(-0.06f, 0.06f) * peak * (1.0f - dome);
            }
            Vector2 p = dir * (coastRadius * share);
            if (r >= kFirstHillRing) p += peakOffset * (1.0f - share / 0.8f);
            const float jitter = radius * 0.02f;
            if (r >= 3 && r < rings - 1)
                p += Vector2(random.Range(-jitter, jitter), random.Range(-jitter, jitter));
            grid[r][static_cast<size_t>(k)] = Vector3(p.x, height, p.y);
        }
        island.shoreline.emplace_back(grid[2][static_cast<size_t>(k)].x, grid[2][static_cast<size_t>(k)].z);
    }

    auto colourFor = [&](size_t ring, Vector3 a, Vector3 b, Vector3 c, bool rockyHere) {
        const Vector3 n = glm::normalize(glm::cross(b - a, c - a));
        const float y = (a.y + b.y + c.y) / 3.0f;
        if (ring <= 1) return y < -1.0f ? pal::WetSand : pal::Sand;
        if (std::fabs(n.y) < 0.62f || (rockyHere && ring <= 3))
            return random.Value() < 0.5f ? pal::Rock : pal::RockDark;
        if (ring == 2) return pal::Sand;
        return random.Value() < 0.55f ? pal::Grass : pal::GrassDark;
    };
    MeshData& mesh = island.mesh;
    for (size_t r = 0; r + 1 < rings; ++r) {
        for (int k = 0; k < around; ++k) {
            const size_t a = static_cast<size_t>(k), b = static_cast<size_t>((k + 1) % around);
            const bool rockyHere = rocky[a] || rocky[b];
            // Outer ring to inner ring, counter-clockwise around: faces point up and out.
            const Vector3 o0 = grid[r][a], o1 = grid[r][b], i0 = grid[r + 1][a], i1 = grid[r + 1][b];
            if (r + 2 == rings) {
                AddTriangle(mesh, o0, i0, o1, colourFor(r, o0, i0, o1, rockyHere));
            } else {
                AddTriangle(mesh, o0, i0, i1, colourFor(r, o0, i0, i1, rockyHere));
                AddTriangle(mesh, o0, i1, o1, colourFor(r, o0, i1, o1, rockyHere));
            }
        }
    }

    // Boulders in the shallows, more along the rocky coast.
    const int boulders = std::clamp(static_cast<int>(radius / 5.0f) + 2, 2, 10);
    for (int i = 0; i < boulders; ++i) {
        const int k = random.Range(0, around);
        const Vector3 shore = grid[2][static_cast<size_t>(k)];
        const Vector3 out = glm::normalize(Vector3(shore.x, 0, shore.z));
        const float size = std::clamp(radius * random.Range(0.03f, 0.07f), 0.4f, 3.0f);
        const Vector3 at =
            shore + out * random.Range(0.0f, radius * 0.12f) + Vector3(0, random.Range(-0.2f, 0.2f), 0);
        Append(mesh, Translated(Boulder(random, size), at));
        island.rocks.push_back(at);
    }

    // A few trees on the grass, alone or in small groves, between the beach and high on the hill.
    const int trees = std::clamp(static_cast<int>(radius / 3.0f), 2, 12);
    for (int i = 0; i < trees; ++i) {
        const int k = random.Range(0, around);
        const int grove = random.Value() < 0.4f ? 3 : 1;
        for (int g = 0; g < grove; ++g) {
            // On a mesh edge running up the hill, so the foot is exactly on the ground.
            const size_t edge = static_cast<size_t>((k + g) % around);
            const size_t ring = static_cast<size_t>(random.Range(4, 7));
            const float t = random.Range(0.1f, 0.9f);
            const Vector3 foot = glm::mix(grid[ring][edge], grid[ring + 1][edge], t) - Vector3(0, 0.2f, 0);
            const float height = std::clamp(radius * random.Range(0.14f, 0.24f), 3.0f, 11.0f);
            MeshData tree = random.Value() < 0.5f ? RoundTree(random, height) : PineTree(random, height);
            Append(mesh,
                   Translated(Rotated(std::move(tree), Vector3(0, random.Range(0.0f, 360.0f), 0)), foot));
            island.trees.push_back(foot);
        }
    }
    return island;
}

}  // namespace art
