#pragma once

// Where a pod may roam in a scene with a course: the widest round patch of open water that keeps clear of
// the course's gates and marks, the harbour's marks and islands, and the shore, so the dolphins never swim
// through a gate the learner is steering for or sit on a mark's doorstep.

#include <vector>

#include "engine/core/Math.h"

struct FreeSailLayout;
class DolphinStateMachine;

struct DolphinKeepClear {
    engine::Vector3 centre{0};  // on the water; y is ignored
    float radius = 0;           // metres of its own (an island's shore, half a gate's width)
};

struct DolphinWaterOptions {
    // The area searched for the loop's middle, usually the course's own extent on the water.
    engine::Vector3 areaMin{0};
    engine::Vector3 areaMax{0};
    float clearance = 25;  // metres between the loop and anything kept clear
    float smallest = 10;   // a loop narrower than this is no room for a pod
    float widest = 45;     // the loop's radius at most
    float depth = -0.4f;   // fins awash
    int points = 6;
};

// The roam loop, `points` waypoints on a circle; empty when the area holds no water wide enough.
std::vector<engine::Vector3> DolphinLoopClearOf(const std::vector<DolphinKeepClear>& keepClear,
                                                const DolphinWaterOptions& options);

// The harbour's islands, marks and town shore, which every course sails among.
void AddHarbourKeepClear(const FreeSailLayout& harbour, std::vector<DolphinKeepClear>& keepClear);

// Puts a pod (its own random numbers, no colliders) on the widest loop clear of `keepClear` and the harbour;
// none, with a note in the log, where the area has no room.
DolphinStateMachine* AddDolphinPodClearOf(const FreeSailLayout& harbour,
                                          std::vector<DolphinKeepClear> keepClear,
                                          const DolphinWaterOptions& options);

// Whether every leg of `loop` (closed) stays at least `clearance` from each thing kept clear.
bool DolphinLoopKeepsClear(const std::vector<engine::Vector3>& loop,
                           const std::vector<DolphinKeepClear>& keepClear, float clearance);
