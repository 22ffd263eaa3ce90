#pragma once

// One call puts a pod of dolphins into an open-water scene: they roam a loop of waypoints and, once the
// learner is sailing, come to swim alongside the boat for a minute or two before roaming on.
//
//     DolphinPodOptions pod;
//     pod.waypoints = {{-60, -1, -80}, {40, -1, -120}, {90, -1, -20}};
//     AddDolphinPod(pod);

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class DolphinStateMachine;

struct DolphinPodOptions {
    // The roaming loop, in order, at the depth the pod swims (just below the surface, fins awash). At
    // least one.
    std::vector<engine::Vector3> waypoints;
    int dolphins = 5;
    // Seeds the pod's own random numbers: the pod draws none from the game's shared ones, so adding it to
    // a scene leaves the wind and every recorded run of that scene as they were.
    uint32_t seed = 20240;
    float seaLevel = 0;
    float roamSpeed = 3;  // metres a second
    float roamDurationMin = 20;
    float roamDurationMax = 40;
    float followDurationMin = 60;
    float followDurationMax = 120;
    // Where the pod rides relative to the boat (in its frame: +Z ahead, +X to starboard), and how much
    // further ahead per metre a second of boat speed: off the bow, where dolphins like to be.
    engine::Vector3 followOffset{3.0f, -0.4f, 5.0f};
    engine::Vector3 followOffsetPerSpeed{0, 0, 0.6f};
};

// The pod under a new top-level object "DolphinPod": "Anchor" with the state machine and its states,
// "Waypoints", and the swimmers "Dolphin0"…, each with its model; the flock and the height cap sit on the
// pod's object. Returns the pod's machine; logs an error and adds nothing without waypoints.
DolphinStateMachine* AddDolphinPod(const DolphinPodOptions& options);
