#include "game/art/HullLines.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// One row per boat, in the order of HullModel (the catamaran's row is one of its two hulls); the columns are
// HullLines' fields in their order.
// clang-format off
constexpr HullLines kHullLines[] = {
    // length beam/2 canoe  fbAft  fbBow  trW    trD    widest bowR   sternR dead   boot   stripe sections
    {  4.5f,  0.85f, 0.22f, 0.42f, 0.56f, 0.8f,  0.35f, 0.42f, 0.3f,  0.1f,  0.3f,  0.08f, 0.09f, 11},
    {  5.5f,  0.22f, 0.32f, 0.45f, 0.62f, 0.6f,  0.3f,  0.45f, 0.12f, 0.1f,  1.0f,  0.08f, 0.1f,  11},
    { 10.0f,  1.65f, 0.55f, 1.0f,  1.25f, 0.82f, 0.25f, 0.4f,  1.1f,  0.35f, 0.35f, 0.1f,  0.14f, 13},
    {  7.0f,  1.25f, 0.45f, 0.85f, 1.1f,  0.86f, 0.8f,  0.35f, 1.0f,  0.05f, 0.95f, 0.06f, 0.28f, 12},
};
// clang-format on

// 0 at the transom, 1 at the bow.
float Station(const HullLines& lines, float z) {
    return std::clamp(z / lines.length + 0.5f, 0.0f, 1.0f);
}

float WidthShare(const HullLines& l, float t) {
    if (t <= l.widestAt) {
        const float s = std::sin(0.5f * engine::Mathf::PI * t / l.widestAt);
        return l.transomWidth + (1.0f - l.transomWidth) * s;
    }
    const float s = (t - l.widestAt) / (1.0f - l.widestAt);
    return std::pow(std::max(std::cos(0.5f * engine::Mathf::PI * s), 0.0f), 0.75f);
}

float DepthShare(const HullLines& l, float t) {
    // Deepest near the middle, rising to the transom and up the forefoot.
    const float aft = l.transomDepth + (1.0f - l.transomDepth) *
                                           std::sin(0.5f * engine::Mathf::PI * std::min(t / 0.45f, 1.0f));
    const float fore = t > 0.6f ? 1.0f - 0.65f * std::pow((t - 0.6f) / 0.4f, 1.5f) : 1.0f;
    return aft * fore;
}

float Freeboard(const HullLines& l, float t) {
    return l.freeboardAft + (l.freeboardBow - l.freeboardAft) * t * t;
}

}  // namespace

const HullLines& HullLinesOf(HullModel model) {
    return kHullLines[static_cast<int>(model)];
}

float SheerHeightAt(const HullLines& lines, float z) {
    return Freeboard(lines, Station(lines, z));
}

float HalfBeamAt(const HullLines& lines, float z) {
    return 0.98f * lines.halfBeam * WidthShare(lines, Station(lines, z));
}

std::vector<HullSection> MakeHullSections(const HullLines& l) {
    std::vector<HullSection> sections;
    const int count = std::max(l.sections, 3);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const float z = (t - 0.5f) * l.length;
        const float w = l.halfBeam * WidthShare(l, t);
        const float d = l.canoeDepth * DepthShare(l, t);
        const float f = Freeboard(l, t);
        const float bottomY = -d * (0.95f - 0.4f * l.deadrise);
        const float bilgeY = -d * (0.35f - 0.2f * l.deadrise);
        const float stripeBottom = std::max(f - l.stripeWidth, l.bootTop + 0.02f);
        const Vector2 profile[] = {
            {0.0f, -d},        {w * 0.45f, bottomY},    {w * (0.82f + 0.1f * l.deadrise), bilgeY},
            {w * 0.95f, 0.0f}, {w * 0.965f, l.bootTop}, {w * 1.0f, stripeBottom},
            {w * 0.98f, f},
        };
        HullSection section;
        for (const Vector2& p : profile) {
            // Share of the height from keel to sheer: the forefoot and the transom bottom pull in from the
            // ends.
            const float h = std::clamp((p.y + d) / std::max(f + d, 1e-3f), 0.0f, 1.0f);
            float pz = z;
            pz -= l.bowRake * std::pow(1.0f - h, 1.3f) * t * t * t;
            pz += l.sternRake * (1.0f - h) * std::pow(1.0f - t, 3.0f);
            section.halfProfile.emplace_back(p.x, p.y, pz);
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

HullPaint StandardPaint(Color topsides, Color stripe, Color boot, Color bottom, Color deck) {
    return HullPaint{{bottom, bottom, bottom, boot, topsides, stripe}, deck, topsides};
}

}  // namespace art
