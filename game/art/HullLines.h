#pragma once

// The lines of a hull from a handful of measurements, as the sections ExtrudeHull skins. One set of lines
// serves every boat of the harbour, so they all share one shape language: a fine bow that rakes forward, the
// widest point a little aft of the middle, a transom, and a sheer that springs up towards the bow.

#include <vector>

#include "game/art/MeshBuilder.h"

namespace art {

struct HullLines {
    float length = 4.5f;        // overall, along the sheer
    float halfBeam = 0.85f;     // widest, at the sheer
    float canoeDepth = 0.25f;   // bottom below the waterline at the deepest point
    float freeboardAft = 0.4f;  // sheer above the waterline at the transom
    float freeboardBow = 0.55f;
    float transomWidth = 0.75f;  // share of the half beam left at the transom
    float transomDepth = 0.35f;  // share of the canoe depth left at the transom
    float widestAt = 0.42f;      // 0 the transom, 1 the bow
    float bowRake = 0.35f;       // how far aft of the stem head the forefoot sits
    float sternRake = 0.1f;      // how far forward of the transom top its bottom sits
    float deadrise = 0.35f;      // 0 flat bottom, 1 deep V
    float bootTop = 0.08f;       // height of the boot stripe above the waterline
    float stripeWidth = 0.08f;   // the coloured band under the sheer
    int sections = 11;
};

// The boats of the harbour, each with its own lines in one table (HullLinesOf).
enum class HullModel { DaySailor, Catamaran, CruisingYacht, Powerboat };
const HullLines& HullLinesOf(HullModel model);

// Profile points per section, keel upward: keel, bottom, bilge, waterline, boot top, stripe bottom, sheer.
// The six bands between them, for HullPaint: 0-2 bottom, 3 boot stripe, 4 topsides, 5 sheer stripe.
std::vector<HullSection> MakeHullSections(const HullLines& lines);

// Sheer height and half width of the hull at `z` (metres from the middle), for placing deck fittings.
float SheerHeightAt(const HullLines& lines, float z);
float HalfBeamAt(const HullLines& lines, float z);

// Paint a hull with the usual bands.
HullPaint StandardPaint(Color topsides, Color stripe, Color boot, Color bottom, Color deck);

}  // namespace art
