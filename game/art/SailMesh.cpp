#include "game/art/SailMesh.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

float SmoothStep01(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

struct SailGrid {
    const SailOutline& o;

    Vector3 Luff(float v) const { return glm::mix(o.tack, o.head, v); }
    Vector3 Leech(float v) const {
        const Vector3 headAft = o.head + Vector3(0, -o.headWidth * 0.3f, -o.headWidth);
        Vector3 p = glm::mix(o.clew, headAft, v);
        p.z -= o.roach * std::sin(engine::Mathf::PI * v);
        return p;
    }
    Vector3 Point(float u, float v) const { return glm::mix(Luff(v), Leech(v), u); }
    float Chord(float v) const { return glm::distance(Luff(v), Leech(v)); }

    // How much of the full depth a height of the sail takes: a foot on the boom is held flat and rises into
    // its shape; a loose foot bellies out as well.
    float FootRise(float v) const {
        return o.footOnBoom ? SmoothStep01(0.0f, 0.22f, v) : 0.55f + 0.45f * SmoothStep01(0.0f, 0.3f, v);
    }

    // Sideways offset of the filled sail: deepest a little forward of the middle, the leech twisting off to
    // leeward towards the head as a real sail's does.
    float Fill(float u, float v) const {
        // Never below zero: at the leech sin(pi) rounds to a hair under it.
        const float shape = std::max(std::sin(engine::Mathf::PI * std::pow(u, 0.85f)), 0.0f);
        const float depth = o.camber * Chord(v) * shape * FootRise(v);
        const float twist = 0.06f * Chord(0.0f) * u * v * FootRise(v);
        return depth + twist;
    }

    // The flapping ripple: two waves across the chord, strongest at the middle and the leech.
    float Ripple(float u, float v, float phase) const {
        const float envelope =
            std::sin(engine::Mathf::PI * std::min(u * 1.15f, 1.0f)) * FootRise(v) + 0.35f * u * FootRise(v);
        return 0.09f * Chord(v) * envelope *
               std::sin(2.0f * engine::Mathf::PI * (1.5f * u + 0.8f * v) + phase);
    }
};

}  // namespace

SailShapeWeights SailTrimToWeights(float trim, float seconds, float flapsPerSecond) {
    if (!std::isfinite(trim)) trim = 0;
    trim = std::clamp(trim, -1.0f, 1.0f);
    SailShapeWeights w;
    w.fillStarboard = std::max(trim, 0.0f);
    w.fillPort = std::max(-trim, 0.0f);
    const float flap = 1.0f - std::fabs(trim);
    const float angle = std::isfinite(seconds) ? 2.0f * engine::Mathf::PI * flapsPerSecond * seconds : 0.0f;
    w.luff = flap * std::sin(angle);
    w.luffPhase = flap * std::cos(angle);
    return w;
}

std::vector<float> WeightsForMesh(const MeshData& sail, const SailShapeWeights& weights) {
    std::vector<float> out(sail.blendShapes.size(), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const std::string& name = sail.blendShapes[i].name;
        if (name == kFillStarboard)
            out[i] = weights.fillStarboard;
        else if (name == kFillPort)
            out[i] = weights.fillPort;
        else if (name == kLuff)
            out[i] = weights.luff;
        else if (name == kLuffPhase)
            out[i] = weights.luffPhase;
    }
    return out;
}

MeshData BuildSail(const SailOutline& outline) {
    const SailGrid grid{outline};
    const int rows = std::max(outline.rows, 1);
    const int columns = std::max(outline.columns, 1);

    MeshData front;
    std::vector<Vector2> corners;  // (u, v) of every vertex, in order, for the shapes below
    auto add = [&](Vector2 a, Vector2 b, Vector2 c, Color color) {
        const size_t before = front.positions.size();
        AddTriangle(front, grid.Point(a.x, a.y), grid.Point(b.x, b.y), grid.Point(c.x, c.y), color, a, b, c);
        if (front.positions.size() > before) corners.insert(corners.end(), {a, b, c});
    };
    for (int r = 0; r < rows; ++r) {
        const float v0 = static_cast<float>(r) / static_cast<float>(rows);
        const float v1 = static_cast<float>(r + 1) / static_cast<float>(rows);
        const Color panel = (r % 2 == 0) ? outline.cloth : outline.seam;
        for (int c = 0; c < columns; ++c) {
            const float u0 = static_cast<float>(c) / static_cast<float>(columns);
            const float u1 = static_cast<float>(c + 1) / static_cast<float>(columns);
            const Color color = (c == columns - 1)
                                    ? (outline.leechStrip == outline.cloth ? panel : outline.leechStrip)
                                    : panel;
            // Each panel faces starboard; DoubleSided adds the port face.
            add({u0, v0}, {u1, v1}, {u0, v1}, color);
            add({u0, v0}, {u1, v0}, {u1, v1}, color);
        }
    }

    MeshData::BlendShape starboard{std::string(kFillStarboard), {}};
    MeshData::BlendShape port{std::string(kFillPort), {}};
    MeshData::BlendShape luff{std::string(kLuff), {}};
    MeshData::BlendShape luffPhase{std::string(kLuffPhase), {}};
    for (const Vector2& uv : corners) {
        const float fill = grid.Fill(uv.x, uv.y);
        starboard.deltas.emplace_back(fill, 0.0f, 0.0f);
        port.deltas.emplace_back(-fill, 0.0f, 0.0f);
        luff.deltas.emplace_back(grid.Ripple(uv.x, uv.y, 0.0f), 0.0f, 0.0f);
        luffPhase.deltas.emplace_back(grid.Ripple(uv.x, uv.y, 0.5f * engine::Mathf::PI), 0.0f, 0.0f);
    }
    front.blendShapes = {std::move(starboard), std::move(port), std::move(luff), std::move(luffPhase)};
    return DoubleSided(std::move(front));
}

}  // namespace art
