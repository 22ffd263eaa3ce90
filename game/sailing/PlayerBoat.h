#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

// The common handle on the learner's boat, sail or power, for the heads-up display (speedometer, compass),
// the powerboat lessons and the courses. The latest boat to become active is the instance.
class PlayerBoat : public engine::Behaviour {
public:
    using PlayerBoatEvent = engine::Event<PlayerBoat&>;
    static inline PlayerBoatEvent OnBoatCollision;
    static inline PlayerBoatEvent OnBoatSink;
    static inline PlayerBoatEvent OnBoatSpawn;

    std::string _boatName;
    float _maxSpeed = 0;  // game speed
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Transform> _transform;
    std::function<void()> onClearBoatWake;

    static PlayerBoat* instance() { return _instance.get(); }
    const std::string& boatName() const { return _boatName; }
    float maxSpeed() const { return _maxSpeed; }
    engine::Rigidbody* rigidbody() const { return _rigidbody.get(); }
    // The boat's node: the one set, else this object's own.
    engine::Transform& transform() const;

    void DoOnBoatCollision() { OnBoatCollision.Invoke(*this); }
    void DoOnBoatSink() { OnBoatSink.Invoke(*this); }
    void DoOnBoatSpawn() { OnBoatSpawn.Invoke(*this); }
    void ClearBoatWake() {
        if (onClearBoatWake) onClearBoatWake();
    }

    void Awake() override;
    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    static inline engine::Ref<PlayerBoat> _instance;
};
