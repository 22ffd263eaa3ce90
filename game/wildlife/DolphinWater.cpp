/*
 * Chooses a round loop for a pod to roam and puts the pod there. AddDolphinPodClearOf adds the
 * harbour's obstacles to the caller's list, shrinks the search area to fit the sailing boundary,
 * and has DolphinLoopClearOf search it; the waypoints go to AddDolphinPod, or null is returned
 * when there are none. Obstacles are circles on the water, and heights play no part in the
 * distances. DolphinLoopKeepsClear tests a finished loop leg by leg, apart from the search.
 */
#include "game/wildlife/DolphinWater.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/lessons/freesail/FreeSailLayout.h"
#include "game/wildlife/DolphinPod.h"

namespace dolphin_water {
namespace {

using engine::Vector3;

float FlatDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The distance on the water from `p` to the leg a→b.
float DistanceToLeg(Vector3 p, Vector3 a, Vector3 b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length2 = dx * dx + dz * dz;
    // How far along the leg the nearest point lies, 0 at a and 1 at b. With a at (0, 0), b at (10,
    // 0) and p at (12, 5), t is 1.2, clamped to 1, so the distance is measured to b: about 5.4. A
    // leg of no length is treated as the point a.
    float t = length2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / length2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return FlatDistance(p, Vector3(a.x + t * dx, 0, a.z + t * dz));
}

}  // namespace
}  // namespace dolphin_water

std::vector<engine::Vector3> DolphinLoopClearOf(const std::vector<DolphinKeepClear>& keepClear,
                                                const DolphinWaterOptions& options) {
    using engine::Vector3;
    // A grid search is plenty: a course is a few hundred metres across and this runs once, at load.
    constexpr float step = 5.0f;
    float bestRadius = -std::numeric_limits<float>::infinity();
    Vector3 bestCentre{0};
    const Vector3 middle = (options.areaMin + options.areaMax) * 0.5f;
    float bestToMiddle = std::numeric_limits<float>::infinity();
    for (float x = options.areaMin.x; x <= options.areaMax.x; x += step) {
        for (float z = options.areaMin.z; z <= options.areaMax.z; z += step) {
            const Vector3 centre(x, 0, z);
            // The largest loop radius that fits round this centre. An obstacle of radius 10 at 70
            // m, with a clearance of 25, leaves 70 - 10 - 25 = 35 m; a negative result means the
            // centre itself is too close.
            float room = options.widest;
            for (const DolphinKeepClear& k : keepClear)
                room = std::min(room,
                                dolphin_water::FlatDistance(centre, k.centre) - k.radius - options.clearance);
            // Of the places with the most room, the one nearest the middle, where the learner sails.
            const float toMiddle = dolphin_water::FlatDistance(centre, middle);
            // Radii within 0.01 m count as equal. Ties are common in open water, where many
            // centres reach the `widest` cap.
            if (room > bestRadius + 0.01f || (room > bestRadius - 0.01f && toMiddle < bestToMiddle)) {
                bestRadius = room;
                bestCentre = centre;
                bestToMiddle = toMiddle;
            }
        }
    }
    std::vector<Vector3> loop;
    // An area whose minimum lies beyond its maximum is never searched, so the radius is still
    // minus infinity and the loop comes back empty.
    if (bestRadius < options.smallest || options.points < 1) return loop;
    // The loop's legs are chords, inside the circle, so they keep clear as its points do.
    for (int i = 0; i < options.points; ++i) {
        // Six points stand 60 degrees apart, the first on the +x side. The first is not repeated
        // at the end, so whoever follows the loop must close it.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(options.points);
        loop.emplace_back(bestCentre.x + bestRadius * std::cos(angle), options.depth,
                          bestCentre.z + bestRadius * std::sin(angle));
    }
    return loop;
}

// Appends to the list and keeps what the caller already put there. Islands bring their own radius;
// the other things get a fixed one here.
void AddHarbourKeepClear(const FreeSailLayout& harbour, std::vector<DolphinKeepClear>& keepClear) {
    for (const FreeSailLayout::Island& island : harbour.islands)
        keepClear.push_back({island.position, island.radius});
    for (const FreeSailLayout::Mark& mark : harbour.marks) keepClear.push_back({mark.position, 2.0f});
    for (const FreeSailLayout::MooredBoat& boat : harbour.mooredBoats)
        keepClear.push_back({boat.pose.position, 8.0f});
    for (const FreeSailLayout::Pontoon& pontoon : harbour.pontoons)
        keepClear.push_back({pontoon.pose.position, 45.0f});
    // The quay and the breakwater: a row of points along each, close enough that no loop slips between.
    const FreeSailLayout::Town& town = harbour.town;
    // Circles of radius 10 m every 20 m just touch, which leaves no gap along the row.
    for (float x = town.quayFromX; x <= town.quayToX; x += 20.0f)
        keepClear.push_back({engine::Vector3(x, 0, town.quayZ), 10.0f});
    for (float z = town.breakwaterToZ; z <= town.quayZ; z += 20.0f)
        keepClear.push_back({engine::Vector3(town.breakwaterX, 0, z), 10.0f});
}

// Touching the clearance exactly still passes, and so does an empty loop.
bool DolphinLoopKeepsClear(const std::vector<engine::Vector3>& loop,
                           const std::vector<DolphinKeepClear>& keepClear, float clearance) {
    for (size_t i = 0; i < loop.size(); ++i) {
        const engine::Vector3 a = loop[i];
        const engine::Vector3 b = loop[(i + 1) % loop.size()];
        for (const DolphinKeepClear& k : keepClear)
            if (dolphin_water::DistanceToLeg(k.centre, a, b) < k.radius + clearance) return false;
    }
    return true;
}

DolphinStateMachine* AddDolphinPodClearOf(const FreeSailLayout& harbour,
                                          std::vector<DolphinKeepClear> keepClear,
                                          const DolphinWaterOptions& options) {
    AddHarbourKeepClear(harbour, keepClear);
    // Inside the sailing area, where the learner can meet them.
    DolphinWaterOptions inside = options;
    const engine::Vector3 low = harbour.boundary.center - harbour.boundary.size * 0.5f;
    const engine::Vector3 high = harbour.boundary.center + harbour.boundary.size * 0.5f;
    // The centre stays `widest` inside the boundary, so even the largest loop fits. A boundary 80
    // m across with a `widest` of 45 gives a minimum of 5 and a maximum of -5 about its centre: no
    // area, hence no pod.
    inside.areaMin = glm::max(options.areaMin, low + engine::Vector3(options.widest));
    inside.areaMax = glm::min(options.areaMax, high - engine::Vector3(options.widest));
    DolphinPodOptions pod;
    pod.waypoints = DolphinLoopClearOf(keepClear, inside);
    if (pod.waypoints.empty()) {
        engine::Log::Info("No open water here wide enough for the dolphins to roam clear of the course");
        return nullptr;
    }
    return AddDolphinPod(pod);
}
