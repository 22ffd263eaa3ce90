#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class CapsuleCollider;
class GameObject;
}  // namespace engine

// A mooring buoy: when the learner's boat is within reach of it and going slower than `mooringMaxSpeed`,
// the boat is moored; the buoy's look changes and the scene hears of it.
class MooringBuoy : public engine::Behaviour {
public:
    unsigned mooringLayermask = ~0u;
    float mooringRadius = 3;
    float mooringMaxSpeed = 0.5f;  // m/s
    engine::Ref<engine::GameObject> normalEffects;
    engine::Ref<engine::GameObject> mooringEffects;
    engine::EventList<> OnMooringStarted;
    engine::EventList<> OnMooringStopped;
    engine::Ref<engine::CapsuleCollider> collider;
    bool inRadius = false;
    bool isMooring = false;

    void OnEnable() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool Counts(const engine::GameObject* object) const;
    void SetMooring(bool mooring);
};
