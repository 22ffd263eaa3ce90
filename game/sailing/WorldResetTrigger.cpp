/*
 * Puts a "Player" object that leaves the trigger volume back at x = 0, z = 0, keeping its height.
 */
#include "game/sailing/WorldResetTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/scenes/SceneList.h"

void WorldResetTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    engine::GameObject& object =
        other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    const engine::Vector3 was = object.transform().position();
    const engine::Vector3 now{0, was.y, 0};
    object.transform().SetPosition(now);
    if (engine::SceneManager::GetActiveScene().name() == SceneNames::Trim) {
        if (engine::Camera* camera = engine::Camera::main()) {
            engine::Transform& eye = camera->transform();
            // The camera shifts by the same offset as the boat, so the view of it does not jump:
            // leaving at (300, 1, 40) moves both by (-300, 0, -40).
            eye.SetPosition(eye.position() + (now - was));
        }
    }
}
