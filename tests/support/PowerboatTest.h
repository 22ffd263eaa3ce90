#pragma once

// A powerboat on real Bullet for the powerboat tests: either the lesson's boat from its template, or a bare
// body with the controller and two engines and no drag, for exact accelerations.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/powerboat/BoatEngine.h"
#include "game/powerboat/PowerboatController.h"
#include "game/sailing/PlayerBoat.h"
#include "support/EngineTest.h"

namespace powerboat_test {

struct BareBoat {
    engine::GameObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    PowerboatController* control = nullptr;
    BoatEngine* left = nullptr;
    BoatEngine* right = nullptr;
    PlayerBoat* player = nullptr;
};

// No drag, no angular drag, no buoyancy: the body moves exactly as the controller pushes it. Engines follow
// their throttle one to one.
inline BareBoat MakeBareBoat(engine::Vector3 position = engine::Vector3(0), float yaw = 0) {
    BareBoat boat;
    engine::BuildScope scope;
    engine::GameObject& object = engine::GameObject::Create("Powerboat");
    object.tag = "Player";
    object.transform().SetPositionAndRotation(position, engine::Quat::Euler(0, yaw, 0));
    boat.object = &object;
    boat.body = &object.AddComponent<engine::Rigidbody>();
    boat.body->SetUseGravity(false);
    boat.body->SetDrag(0);
    boat.body->SetAngularDrag(0);
    boat.body->SetMass(1000);
    boat.body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                              engine::RigidbodyConstraints::FreezeRotationX |
                              engine::RigidbodyConstraints::FreezeRotationZ);
    object.AddComponent<engine::BoxCollider>().SetSize({2.4f, 1.2f, 7});
    boat.player = &object.AddComponent<PlayerBoat>();
    boat.player->_rigidbody = boat.body;
    boat.left = &engine::GameObject::Create("LeftEngine", &object.transform()).AddComponent<BoatEngine>();
    boat.right = &engine::GameObject::Create("RightEngine", &object.transform()).AddComponent<BoatEngine>();
    boat.control = &object.AddComponent<PowerboatController>();
    boat.control->_playerBoat = boat.player;
    boat.control->_leftEngine = boat.left;
    boat.control->_rightEngine = boat.right;
    return boat;
}

// Both the lever and the propeller at once, so the output does not ramp.
inline void SetEngines(BareBoat& boat, float left, float right) {
    boat.left->SetThrottle(left);
    boat.left->SetOutput(left);
    boat.right->SetThrottle(right);
    boat.right->SetOutput(right);
}

}  // namespace powerboat_test
