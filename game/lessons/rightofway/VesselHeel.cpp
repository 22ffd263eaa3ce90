#include "game/lessons/rightofway/VesselHeel.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void VesselHeel::Update() {
    engine::Rigidbody* b = body.get();
    engine::Transform* m = model.get();
    if (!b || !m) return;
    float target = 0;
    if (!b->isKinematic()) {
        const float speed = engine::Vec::Magnitude(b->velocity());
        // The wind blows from +Z: a vessel heading east (yaw below 180) has it on its port side and heels
        // to starboard, which is a negative roll.
        const float yaw = transform().eulerAngles().y;
        const float leeward = std::fmod(yaw + 360.0f, 360.0f) < 180.0f ? -1.0f : 1.0f;
        target = leeward * sailingHeel * engine::Mathf::Clamp01(speed / cruiseSpeed);
        target += b->angularVelocity().y * turnHeel;
    }
    const float k = engine::Mathf::Clamp01(smoothing * engine::Time::deltaTime());
    _heel += (target - _heel) * k;
    m->SetLocalRotation(engine::Quat::Euler(0, 0, _heel));
}

void VesselHeel::Inspect(engine::Inspector& inspector) const {
    inspector.Field("heel", _heel);
}
