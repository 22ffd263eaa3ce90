/*
 * Moves the pod's anchor after the boat and tunes the flock by the distance still to make up.
 * Enter saves the flock's settings and draws how long to follow, LateUpdate overwrites the speeds
 * and acceleration each frame, and Exit puts the saved values back. Enter must therefore come
 * before Exit, and any other change made to those settings in between is lost. When the time is
 * up, LateUpdate asks the state machine for the roaming state.
 */
#include "game/wildlife/DolphinFollowState.h"

#include "engine/anim/Flock.h"
#include "engine/core/Inspector.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/sailing/PlayerBoat.h"
#include "game/wildlife/DolphinRoamState.h"
#include "game/wildlife/DolphinStateMachine.h"

// Sets the same boost on every swimmer and does nothing without a school. Exit passes 0, whatever
// the value was before Enter.
void DolphinFollowState::SetBoost(float boost) {
    engine::Flock* flock = stateMachine ? stateMachine->school() : nullptr;
    if (!flock) return;
    for (engine::Flock::Swimmer& s : flock->swimmers()) s.offscreenSpeedBoost = boost;
}

void DolphinFollowState::Enter() {
    State::Enter();
    // A machine assigned beforehand is kept; the search through the parents is only for a state
    // set up without one.
    if (!stateMachine) stateMachine = GetComponentInParent<DolphinStateMachine>();
    startTime = engine::Time::time();
    engine::Flock* flock = stateMachine ? stateMachine->school() : nullptr;
    // The pod's own numbers, so dolphins never change the wind or a course's draws.
    followDuration =
        (flock ? flock->random : engine::Random::Shared()).Range(followDurationMin, followDurationMax);
    if (flock) {
        // Saved before anything below changes them; a later read would take the following values
        // for the flock's own.
        originalMinSpeed = flock->minSpeed;
        originalMaxSpeed = flock->maxSpeed;
        originalAcceleration = flock->acceleration;
        originalWaypointFrequency = flock->forcedRandomWaypointDelay;
        if (followWaypointDelay > 0) flock->forcedRandomWaypointDelay = followWaypointDelay;
    }
    SetBoost(offscreenSpeedBoost);
    running = true;
}

void DolphinFollowState::Exit() {
    State::Exit();
    // The school is looked up again and may be missing by now, in which case there is nothing to
    // restore.
    if (engine::Flock* flock = stateMachine ? stateMachine->school() : nullptr) {
        flock->minSpeed = originalMinSpeed;
        flock->maxSpeed = originalMaxSpeed;
        flock->acceleration = originalAcceleration;
        flock->forcedRandomWaypointDelay = originalWaypointFrequency;
    }
    SetBoost(0);
    running = false;
}

void DolphinFollowState::LateUpdate() {
    if (!running) return;
    PlayerBoat* boat = PlayerBoat::instance();
    const engine::Rigidbody* body = boat ? boat->rigidbody() : nullptr;
    // A boat held still by a lesson is not joined, though the follow time still runs.
    if (boat && !(body && body->isKinematic())) {
        const engine::Transform& b = boat->transform();
        const float speed = body ? engine::Vec::Magnitude(body->velocity()) : 0.0f;
        // Both offsets turn with the boat. With 5 ahead at rest and 0.6 more per metre a second, a
        // boat of normal scale doing 5 m/s has its target 5 + 3 = 8 units ahead.
        targetPodPosition =
            b.position() + b.TransformVector(offset) + b.TransformVector(offsetSpeedScalar * speed);
        // The share of the remaining gap closed in this frame: strength 1 at 0.02 seconds a frame
        // closes 2 percent, so the anchor trails a moving boat and eases in on a still one.
        const float blend = lerpStrength * engine::Time::deltaTime();
        engine::Transform& anchor = transform();
        anchor.SetPositionAndRotation(engine::Vec::Lerp(anchor.position(), targetPodPosition, blend),
                                      engine::Quat::Slerp(anchor.rotation(), b.rotation(), blend));
        // Measured from where the pod is, not from the anchor, since the anchor can be near the
        // target while the swimmers are still far behind. Without a machine the anchor stands in.
        const engine::Vector3 pod = stateMachine ? stateMachine->podPosition() : anchor.position();
        podToTargetDist = engine::Vec::Distance(targetPodPosition, pod);
        if (engine::Flock* flock = stateMachine ? stateMachine->school() : nullptr) {
            // With the default curves, 15 units is halfway along: minimum speed 4, maximum 9.5 and
            // acceleration 6.5. At the target they fall to 2, 5 and 3.
            flock->minSpeed = minSpeedForDist.Evaluate(podToTargetDist);
            flock->maxSpeed = maxSpeedForDist.Evaluate(podToTargetDist);
            flock->acceleration = accelForDist.Evaluate(podToTargetDist);
        }
    }
    // Outside the boat check, so following also ends on time when there is no boat or it is held
    // still.
    if (engine::Time::time() - startTime >= followDuration && stateMachine) {
        stateMachine->ChangeState<DolphinRoamState>();
    }
}

void DolphinFollowState::Inspect(engine::Inspector& inspector) const {
    inspector.Field("running", running);
    inspector.Field("startTime", startTime);
    inspector.Field("followDuration", followDuration);
    inspector.Field("offset", offset);
    inspector.Field("targetPodPosition", targetPodPosition);
    inspector.Field("podToTargetDist", podToTargetDist);
    inspector.Field("originalMinSpeed", originalMinSpeed);
    inspector.Field("originalMaxSpeed", originalMaxSpeed);
    inspector.Field("originalAcceleration", originalAcceleration);
    inspector.Field("originalWaypointFrequency", originalWaypointFrequency);
}
