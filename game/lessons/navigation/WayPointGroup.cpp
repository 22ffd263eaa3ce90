/*
 * Treats a list of gates as an ordered course. Listen subscribes to their reached events,
 * HandleReached fills in the gates that were skipped and announces the end, and Reset opens them
 * all again. Progress is not stored here: NextWayPoint and reachedCount read it from the gates on
 * each call.
 */
#include "game/lessons/navigation/WayPointGroup.h"

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "game/lessons/navigation/WayPoint.h"
#include "game/sailing/NavBoatControl.h"

void WayPointGroup::OnEnable() {
    Listen();
}

void WayPointGroup::Start() {
    // The gates a builder listed after adding the group are heard too.
    Listen();
}

void WayPointGroup::Listen() {
    // OnEnable and Start both come here, so the list is emptied before it is filled; two
    // subscriptions to one gate would handle it twice.
    _subscriptions.clear();
    for (const auto& wayPoint : waypoints) {
        if (!wayPoint) continue;
        _subscriptions.push_back(
            wayPoint->OnWayPointReached.Subscribe([this](WayPoint& w) { HandleReached(w); }));
    }
    _subscriptions.push_back(NavBoatControl::OnBoatSpawn.Subscribe([this](NavBoatControl& boat) {
        // Only the learner's own boat coming back restarts the gates; the first spawn finds them unreached.
        if (resetOnBoatSpawn && &boat == NavBoatControl::instance()) Reset();
    }));
}

void WayPointGroup::OnDisable() {
    _subscriptions.clear();
}

void WayPointGroup::HandleReached(WayPoint& wayPoint) {
    // The gates marked below raise their own reached events; they are part of this one.
    if (_marking) return;
    int position = -1;
    for (size_t i = 0; i < waypoints.size(); ++i) {
        // The search does not stop at a match, so a gate listed twice counts at its last place.
        if (waypoints[i].get() == &wayPoint) position = static_cast<int>(i);
    }
    if (position < 0) return;
    _marking = true;
    // With gate 3 reached while 1 and 2 are open, this marks 2 and then 1; gate 0, already
    // reached, ignores the call.
    for (int k = position - 1; k >= 0; --k) {
        if (WayPoint* earlier = waypoints[static_cast<size_t>(k)].get()) earlier->Reached();
    }
    _marking = false;
    // The last entry has to be a real gate, since a null one raises no event and the course could
    // not complete.
    if (position == static_cast<int>(waypoints.size()) - 1) {
        engine::Log::Info("WayPointGroup " + gameObject().name + " completed");
        OnGroupCompleted.Invoke(*this);
    }
}

void WayPointGroup::Reset() {
    for (const auto& wayPoint : waypoints) {
        if (wayPoint) wayPoint->Reset();
    }
}

WayPoint* WayPointGroup::NextWayPoint() const {
    for (const auto& wayPoint : waypoints) {
        // Null entries are passed over, so an empty place does not hold up the beacon.
        if (wayPoint && !wayPoint->reached()) return wayPoint.get();
    }
    return nullptr;
}

int WayPointGroup::reachedCount() const {
    int count = 0;
    for (const auto& wayPoint : waypoints) count += wayPoint && wayPoint->reached() ? 1 : 0;
    return count;
}

void WayPointGroup::Inspect(engine::Inspector& inspector) const {
    inspector.Field("waypoints", static_cast<int>(waypoints.size()));
    inspector.Field("reachedCount", reachedCount());
    inspector.Field("resetOnBoatSpawn", resetOnBoatSpawn);
    const WayPoint* next = NextWayPoint();
    inspector.Field("nextWayPoint", next ? next->gameObject().name : std::string());
}
