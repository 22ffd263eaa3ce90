#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Turns an object of the counted layers entering or leaving this object's volume (as a trigger or by a
// contact) into the scene's calls: a finish line, a docking area, the edge of a course.
class SimpleTrigger : public engine::Behaviour {
public:
    unsigned layermask = ~0u;  // bit n counts layer n
    engine::EventList<> OnEnter;
    engine::EventList<> OnExit;

    int inside() const { return _inside; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool Counts(const engine::GameObject* object) const;
    void Entered(const engine::GameObject* object);
    void Left(const engine::GameObject* object);
    int _inside = 0;
};
