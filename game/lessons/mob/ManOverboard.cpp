/*
 * Watches the learner's boat around the person in the water. Entering the person's trigger reports
 * a failure, while coming near at very low speed reports a pick-up; both go to MOBManager, which
 * decides whether they count. PersonWave only moves the arm and has no part in the outcome.
 */
#include "game/lessons/mob/ManOverboard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/lessons/mob/MOBManager.h"
#include "game/sailing/NavBoatControl.h"

void ManOverboard::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Counts entries of colliders tagged Player, even those for which the manager ignores Fail.
    ++timesRunDown;
    if (MOBManager* manager = MOBManager::s_instance()) manager->Fail();
}

void ManOverboard::Inspect(engine::Inspector& inspector) const {
    inspector.Field("timesRunDown", timesRunDown);
}

bool PickUpZone::WithinReach(engine::Vector3 boatPosition, float speed, engine::Vector3 person,
                             float distance, float knots) {
    // Height is left out, so bobbing on the waves does not matter: 3 along x and 4 along z make 5,
    // within the default 5.5.
    const engine::Vector3 apart{boatPosition.x - person.x, 0, boatPosition.z - person.z};
    // The speedometer's knots: game speed read back through the polars' scale.
    const float boatKnots = speed * NavBoatControl::MetersPerSecondToKnots / NavBoatControl::SpeedMagicNumber;
    return engine::Vec::Magnitude(apart) <= distance && boatKnots < knots;
}

void PickUpZone::OnEnable() {
    pickedUp = false;
}

void PickUpZone::Update() {
    MOBManager* manager = MOBManager::s_instance();
    NavBoatControl* boat = NavBoatControl::instance();
    if (!manager || !boat) return;
    engine::Rigidbody* body = boat->rigidbody();
    // A boat held still by the manager has no speed and would otherwise pass for one that has
    // stopped.
    if (!body || body->isKinematic()) return;
    const bool reach = WithinReach(boat->transform().position(), engine::Vec::Magnitude(body->velocity()),
                                   transform().position(), pickUpDistance, pickUpKnots);
    if (!reach) {
        // Moving off again, or sailing past: the next approach may pick the person up.
        pickedUp = false;
        return;
    }
    // The flag is set only when Land can be accepted, so a boat already in reach is picked up as
    // soon as gameplay allows it.
    if (pickedUp || manager->curState != MOBManager::MOBState::gameplay || manager->isFailing) return;
    pickedUp = true;
    manager->Land();
}

void PickUpZone::Inspect(engine::Inspector& inspector) const {
    inspector.Field("pickUpDistance", pickUpDistance);
    inspector.Field("pickUpKnots", pickUpKnots);
    inspector.Field("pickedUp", pickedUp);
}

void PersonWave::Update() {
    engine::Transform* t = arm.get();
    if (!t || period <= 0) return;
    // With a period of 1.2 s the arm is at +35 degrees after 0.3 s and at -35 after 0.9 s.
    const float phase = engine::Time::time() / period * 2.0f * engine::Mathf::PI;
    t->SetLocalRotation(engine::Quat::Euler(0, 0, amplitude * std::sin(phase)));
}
