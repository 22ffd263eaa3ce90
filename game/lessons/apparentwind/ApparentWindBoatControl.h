#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Sails the apparent-wind lesson's boat along the heading of its visible body at the speed of its point of
// sail, faster in strong wind. The boat, the zones round it, the wind triangle and the camera all hang
// from the object this sits on, so they travel together.
class ApparentWindBoatControl : public engine::Behaviour {
public:
    enum class BoatPointOfSail {
        InIrons = 0,
        PTCloseHaul = 1,
        PTCloseReach = 2,
        PTBeamReach = 3,
        PTBroadReach = 4,
        Run = 5,
        STCloseHaul = 6,
        STCloseReach = 7,
        STBeamReach = 8,
        STBroadReach = 9,
    };

    static ApparentWindBoatControl* s_instance() { return _s_instance.get(); }

    engine::Ref<engine::Transform> boatBody;
    float speedInKnots = 1;
    float boatSpeedScalar = 1.44f;
    bool highSpeed = false;
    BoatPointOfSail currentPOS = BoatPointOfSail::InIrons;

    void SetHighSpeed(bool value) { highSpeed = value; }
    // Knots on that point of sail in light wind; 1 for a value outside the table.
    static float TableKnots(BoatPointOfSail pos);
    float SpeedKnots() const;
    // Metres a second along the body's heading.
    engine::Vector3 velocity() const { return _velocity; }

    void Awake() override;
    void FixedUpdate() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Vector3 _velocity{0};
    static inline engine::Ref<ApparentWindBoatControl> _s_instance;
};
