/*
 * Reports the finish when a collider tagged Player leaves the volume; a level manager of another
 * kind is ignored.
 */
#include "game/lessons/tackgybe/TackGybeWinBox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/lessons/tackgybe/TackManager.h"

void TackGybeWinBox::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* manager = dynamic_cast<TackManager*>(BaseLevelManager::instance())) manager->Win();
}
