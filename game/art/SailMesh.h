#pragma once

// Sails that fill, luff and swap sides through blend shapes.
//
// A sail is built flat in the plane x = 0 of its pivot (the boom's gooseneck for a mainsail, the tack for a
// jib) and seen from both sides. Its shapes, in this order:
//   "fillStarboard"  the sail full of wind, its belly out to starboard (+X): the wind comes over port
//   "fillPort"       the same belly out to port (-X)
//   "luff"           a ripple across the cloth; swing its weight between -1 and 1 and the sail flaps
//   "luffPhase"      the same ripple a quarter wave on, so luff = sin, luffPhase = cos makes the ripple run
//                    aft along the sail instead of only pulsing
//
// The sail animation value ("sailtrim" for the mainsail, "jibTrim" for the jib) runs from -1 to +1:
// +1 is full on starboard (port tack, boom out to starboard), -1 full on port, and 0 a sail that only
// flaps. SailTrimToWeights turns it into weights: the fill on the named side is |trim|, the flapping is
// 1 - |trim|, so a poorly sheeted sail is part full and part shaking, as a real one is.

#include <string_view>
#include <vector>

#include "game/art/MeshBuilder.h"

namespace art {

inline constexpr std::string_view kFillStarboard = "fillStarboard";
inline constexpr std::string_view kFillPort = "fillPort";
inline constexpr std::string_view kLuff = "luff";
inline constexpr std::string_view kLuffPhase = "luffPhase";

struct SailShapeWeights {
    float fillStarboard = 0;
    float fillPort = 0;
    float luff = 0;
    float luffPhase = 0;
};

// `trim` is clamped to -1..1 (a value that is not a number counts as 0, a flapping sail); `seconds` is the
// clock that drives the flapping, `flapsPerSecond` how fast it shakes.
SailShapeWeights SailTrimToWeights(float trim, float seconds, float flapsPerSecond = 2.5f);
// The weights in the order of the mesh's shapes, ready for MeshData blend weights (0 for shapes it does not
// know).
std::vector<float> WeightsForMesh(const MeshData& sail, const SailShapeWeights& weights);

// Corners of a sail in its pivot's frame; every corner has x = 0. `roach` bows the leech aft (a fully
// battened mainsail), `camber` is the depth of the filled sail as a share of its chord.
struct SailOutline {
    Vector3 tack{0};
    Vector3 head{0, 5, 0};
    Vector3 clew{0, 0, -2};
    float headWidth = 0;  // a mainsail's headboard: the head's aft corner sits this far behind `head`
    float roach = 0;
    float camber = 0.11f;
    bool footOnBoom = true;  // a foot laced to the boom stays straight; a loose foot fills too
    int rows = 10;           // panels from foot to head
    int columns = 6;         // panels from luff to leech
    Color cloth;
    Color seam;        // every other panel, so the cloth reads as sewn panels
    Color leechStrip;  // the panels along the leech (a jib's sun strip); `cloth` for none
};

MeshData BuildSail(const SailOutline& outline);

}  // namespace art
