/*
 * Moves the boat by overwriting its velocity at each physics step and turns it with a torque,
 * while the public setters change the steering, sail trim and mast angle from outside. Start sets
 * the trim to 1 and switches the drive on, so settings made before it are overwritten.
 */
#include "game/sailing/AIBoat.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/physics/Rigidbody.h"

void AIBoat::Start() {
    if (!m_body) m_body = GetComponent<engine::Rigidbody>();
    SetSailTrim(1);
    accelerate = true;
}

void AIBoat::FixedUpdate() {
    engine::Rigidbody* body = m_body.get();
    if (!body) return;
    if (accelerate) {
        // The speed changes by at most 1 per physics step: from rest it goes 1, 2, 3 and then
        // 3.998. Applying it along the bow discards sideways drift, so the course follows the
        // heading.
        const float speed =
            engine::Mathf::MoveTowards(engine::Vec::Magnitude(body->velocity()), CruiseSpeed, 1);
        body->SetVelocity(transform().forward() * speed);
    }
    if (steer) body->AddTorque(transform().up() * horizontalAxisDirection * turnStrength);
}

void AIBoat::SetSteering(bool on, bool directionRight) {
    steer = on;
    horizontalAxisDirection = directionRight ? -1.0f : 1.0f;
}

void AIBoat::SetTack(bool isPort) {
    SetSailTrim(isPort ? 0.8f : -0.8f);
    SetMastYaw(isPort ? -50.0f : 50.0f);
}

void AIBoat::SetMast(int scenario) {
    switch (scenario) {
        case 1:
            SetMastYaw(45);
            SetSailTrim(-1);
            break;
        case 2:
            SetMastYaw(35);
            SetSailTrim(-1);
            break;
        // Changes the mast alone and keeps the trim set earlier; unlisted numbers change nothing.
        case 3:
            SetMastYaw(60);
            break;
        default:
            break;
    }
}

void AIBoat::SetSailTrim(float value) {
    if (sail) sail->SetFloat("sailtrim", value);
}

// Without a mast this does nothing, as SetSailTrim does without a sail.
void AIBoat::SetMastYaw(float yaw) {
    if (mast) mast->SetLocalRotation(engine::Quat::Euler(0, yaw, 0));
}

void AIBoat::Inspect(engine::Inspector& inspector) const {
    inspector.Field("accelerate", accelerate);
    inspector.Field("steer", steer);
    inspector.Field("horizontalAxisDirection", horizontalAxisDirection);
    inspector.Field("sailtrim", sail ? sail->GetFloat("sailtrim") : 0.0f);
    if (mast) inspector.Field("mastYaw", mast->localEulerAngles().y);
}
