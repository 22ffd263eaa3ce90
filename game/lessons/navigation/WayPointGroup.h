#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class WayPoint;

// The gates of a course in their order. Reaching a gate counts every gate before it as passed too (a
// learner who cut a corner still gets the bells), and reaching the last one completes the course. A boat
// coming back after sinking starts the gates again.
class WayPointGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<WayPoint>> waypoints;
    bool resetOnBoatSpawn = true;
    engine::EventList<WayPointGroup&> OnGroupCompleted;

    // Every gate unreached, its volume on.
    void Reset();
    // The first gate not yet reached, or none when all are.
    WayPoint* NextWayPoint() const;
    int reachedCount() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Listen();
    void HandleReached(WayPoint& wayPoint);

    std::vector<engine::Subscription> _subscriptions;
    bool _marking = false;
};
