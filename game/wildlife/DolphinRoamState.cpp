/*
 * Moves the pod's anchor round the waypoints on the physics step, then decides late in the frame
 * whether to hand over to DolphinFollowState. Enter draws the length of this roam and sets
 * `running`; both updates test it first, so they do nothing before Enter or after Exit. Enter does
 * not reset the waypoint index, so a later roam carries on round the loop from where the last one
 * stopped.
 */
#include "game/wildlife/DolphinRoamState.h"

#include "engine/anim/Flock.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/sailing/NavBoatControl.h"
#include "game/wildlife/DolphinFollowState.h"
#include "game/wildlife/DolphinStateMachine.h"

void DolphinRoamState::Enter() {
    DolphinState::Enter();
    startTime = engine::Time::time();
    // The pod's own numbers, so dolphins never change the wind or a course's draws.
    engine::Flock* school = stateMachine ? stateMachine->school() : nullptr;
    engine::Random& random = school ? school->random : engine::Random::Shared();
    // Drawn afresh on entry, so one roam may last 22 seconds and the next 37 with the default
    // range.
    roamDuration = random.Range(roamDurationMin, roamDurationMax);
    running = true;
}

void DolphinRoamState::Exit() {
    DolphinState::Exit();
    running = false;
}

void DolphinRoamState::FixedUpdate() {
    if (!running || waypoints.empty()) return;
    if (currentWaypointIndex < 0 || currentWaypointIndex >= static_cast<int>(waypoints.size()))
        currentWaypointIndex = 0;
    const engine::Transform* waypoint = waypoints[static_cast<size_t>(currentWaypointIndex)].get();
    if (!waypoint) return;  // a waypoint removed from the scene holds the anchor where it is
    engine::Transform& anchor = transform();
    // The distance is squared: 0.01 means within 0.1 m of the waypoint. The index then moves on,
    // and after the last waypoint wraps to 0.
    if (engine::Vec::SqrMagnitude(anchor.position() - waypoint->position()) < 0.01f) {
        currentWaypointIndex = (currentWaypointIndex + 1) % static_cast<int>(waypoints.size());
        waypoint = waypoints[static_cast<size_t>(currentWaypointIndex)].get();
        if (!waypoint) return;
    }
    // MoveTowards stops at the target instead of passing it, so the anchor does reach the 0.1 m
    // circle.
    anchor.SetPosition(engine::Vec::MoveTowards(anchor.position(), waypoint->position(),
                                                roamSpeed * engine::Time::fixedDeltaTime()));
}

void DolphinRoamState::LateUpdate() {
    if (!running) return;
    NavBoatControl* boat = NavBoatControl::instance();
    distToBoatSqrd = 0;
    if (boat && stateMachine) {
        distToBoatSqrd =
            engine::Vec::SqrMagnitude(boat->transform().position() - stateMachine->podPosition());
    }
    if (!boat) return;
    const engine::Rigidbody* body = boat->rigidbody();
    // A boat without a rigidbody counts as sailing.
    const bool sailing = !(body && body->isKinematic());
    if (sailing && engine::Time::time() - startTime >= roamDuration && stateMachine) {
        stateMachine->ChangeState<DolphinFollowState>();
    }
}

void DolphinRoamState::Inspect(engine::Inspector& inspector) const {
    inspector.Field("running", running);
    inspector.Field("currentWaypointIndex", currentWaypointIndex);
    inspector.Field("waypoints", static_cast<int>(waypoints.size()));
    inspector.Field("roamSpeed", roamSpeed);
    inspector.Field("startTime", startTime);
    inspector.Field("roamDuration", roamDuration);
    inspector.Field("distToBoatSqrd", distToBoatSqrd);
}
