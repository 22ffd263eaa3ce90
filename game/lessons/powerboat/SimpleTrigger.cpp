/*
 * Funnels trigger and collision callbacks into one pair of handlers, which filter by layer, keep a
 * running count and raise OnEnter or OnExit. Every counted callback raises its event, not just the
 * first entry or the last exit.
 */
#include "game/lessons/powerboat/SimpleTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

bool SimpleTrigger::Counts(const engine::GameObject* object) const {
    // Layers outside 0 to 31 are refused because shifting a 32-bit value that far is undefined.
    // With a mask of 8, layer 3 counts (1 << 3 is 8) and layer 2 does not.
    if (!object || object->layer < 0 || object->layer > 31) return false;
    return (layermask & (1u << static_cast<unsigned>(object->layer))) != 0;
}

void SimpleTrigger::Entered(const engine::GameObject* object) {
    if (!Counts(object)) return;
    ++_inside;
    engine::Log::Info("Trigger entered: " + gameObject().name);
    if (OnEnter.count() > 0) OnEnter.Invoke();
}

void SimpleTrigger::Left(const engine::GameObject* object) {
    if (!Counts(object)) return;
    // The count stays at zero if an exit comes without a counted entry.
    if (_inside > 0) --_inside;
    engine::Log::Info("Trigger exited: " + gameObject().name);
    if (OnExit.count() > 0) OnExit.Invoke();
}

void SimpleTrigger::OnTriggerEnter(engine::Collider& other) {
    Entered(&other.gameObject());
}
void SimpleTrigger::OnTriggerExit(engine::Collider& other) {
    Left(&other.gameObject());
}
void SimpleTrigger::OnCollisionEnter(const engine::Collision& collision) {
    Entered(collision.gameObject);
}
void SimpleTrigger::OnCollisionExit(const engine::Collision& collision) {
    Left(collision.gameObject);
}

void SimpleTrigger::Inspect(engine::Inspector& inspector) const {
    inspector.Field("inside", _inside);
}
