#include "game/ui/hud/UISpeedometer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/localization/NumberFormat.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/PlayerBoat.h"

namespace Quat = engine::Quat;

namespace {
constexpr float kNeedleSweep = -111.0f;  // degrees at the boat's top speed, clockwise on screen
}

float UISpeedometer::DisplaySpeed(engine::Vector3 velocity) {
    const float horizontal = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    return horizontal * NavBoatControl::MetersPerSecondToKnots / NavBoatControl::SpeedMagicNumber;
}

float UISpeedometer::NeedleAngle(float speed, float boatMaxSpeed) {
    // A boat without a top speed would send the needle to infinity; it rests instead.
    if (!(boatMaxSpeed > 0)) return 0.0f;
    return speed / boatMaxSpeed * kNeedleSweep;
}

void UISpeedometer::OnEnable() {
    _sinkSubscription = PlayerBoat::OnBoatSink.Subscribe([this](PlayerBoat& boat) {
        if (&boat == PlayerBoat::instance()) pause = true;
    });
    _spawnSubscription = PlayerBoat::OnBoatSpawn.Subscribe([this](PlayerBoat& boat) {
        if (&boat == PlayerBoat::instance()) pause = false;
    });
}

void UISpeedometer::OnDisable() {
    _sinkSubscription.Unsubscribe();
    _spawnSubscription.Unsubscribe();
}

void UISpeedometer::LateUpdate() {
    PlayerBoat* boat = PlayerBoat::instance();
    if (!boat || pause) return;
    const engine::Rigidbody* body = boat->rigidbody();
    _shownSpeed = body ? DisplaySpeed(body->velocity()) : 0.0f;
    if (engine::Text* text = velocityText.get()) {
        text->text = LocalizedDecimal(_shownSpeed, 1);
    }
    if (engine::Transform* pivot = speedDialPivot.get()) {
        // The speed reads in knots and the boat's top speed is kept in game speed: in knots both, the end of
        // the dial is the boat's own top speed.
        const float topKnots =
            boat->maxSpeed() * NavBoatControl::MetersPerSecondToKnots / NavBoatControl::SpeedMagicNumber;
        pivot->SetLocalRotation(Quat::Euler(0, 0, NeedleAngle(_shownSpeed, topKnots)));
    }
}

void UISpeedometer::Inspect(engine::Inspector& out) const {
    out.Field("speed", _shownSpeed);
    out.Field("velocityText", velocityText ? velocityText->text : std::string());
    out.Field("pause", pause);
    out.Field("maxSpeed", maxSpeed);
}
