#pragma once

// A school of swimmers that steer towards a moving anchor: each swimmer heads for its own waypoint, a point
// scattered round the anchor, within a minimum and a maximum speed and turning no faster than its
// acceleration allows; swimmers closer than the separation distance push apart so they do not overlap. The
// code that owns the flock moves the anchor and tunes the speeds; the flock only swims.
//
//     auto& school = pod.AddComponent<engine::Flock>();
//     school.anchor = &anchor.transform();
//     school.AddSwimmer(dolphin.transform());

#include <vector>

#include "engine/core/Random.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class Flock : public Behaviour {
public:
    struct Swimmer {
        Ref<Transform> transform;
        Vector3 velocity{0};
        Vector3 waypoint{0};               // offset from the anchor the swimmer heads for
        float nextForcedWaypointTime = 0;  // game time of the next forced change of waypoint
        // Extra maximum speed while the swimmer is out of the main camera's view, so a swimmer left behind
        // catches up where the learner cannot see it race.
        float offscreenSpeedBoost = 0;
        bool offscreen = false;
    };

    Transform* anchor = nullptr;  // the flock's own object when none
    float minSpeed = 1.5f;        // metres per second
    float maxSpeed = 5.0f;
    float acceleration = 3.0f;    // metres per second per second: how hard a swimmer may turn or speed up
    float waypointRadius = 6.0f;  // horizontal scatter of the waypoints round the anchor
    float waypointDepth = 0.4f;   // vertical scatter of the waypoints above and below the anchor
    float waypointReachedDistance = 1.5f;
    // Seconds after which each swimmer picks a new waypoint even before reaching its own; 0 forces none.
    float forcedRandomWaypointDelay = 0;
    float separationDistance = 3.0f;
    float separationStrength = 8.0f;  // metres per second of push at zero distance
    // The flock's own numbers: swimmers in a scene never shift the draws of the wind or anything else.
    Random random;

    // Adds a swimmer where it is now, heading the way its transform faces at the minimum speed.
    Swimmer& AddSwimmer(Transform& transform);
    std::vector<Swimmer>& swimmers() { return _swimmers; }
    const std::vector<Swimmer>& swimmers() const { return _swimmers; }
    // Mean position of the live swimmers; the anchor's position when there are none.
    Vector3 Centre() const;
    Vector3 AnchorPosition() const;

    void Update() override;
    void Inspect(Inspector& inspector) const override;

    // One swimmer's steering over `dt` towards `target` with `push` from its neighbours; public for tests.
    static Vector3 Steer(Vector3 velocity, Vector3 toTarget, Vector3 push, float minSpeed, float maxSpeed,
                         float acceleration, float dt);

private:
    Vector3 PickWaypoint();

    std::vector<Swimmer> _swimmers;
};

}  // namespace engine
