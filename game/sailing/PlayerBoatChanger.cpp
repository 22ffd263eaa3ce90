/*
 * Carries a choice of boat from the stored preference, or from a call to SetPlayerBoat, through to
 * a new boat on the water. Start restores the index and may select a chooser entry, SetPlayerBoat
 * records a new index, and the UpdateBoat coroutine does the replacing. The index is static, so
 * all changers share it, and the coroutine reads it only after any sinking has ended.
 */
#include "game/sailing/PlayerBoatChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "game/sailing/NavBoatControl.h"
#include "game/sailing/ProductSelector.h"
#include "game/save/PrefKeys.h"

static_assert(PlayerBoatChanger::BoatIndexKey == PrefKeys::currentBoat);

void PlayerBoatChanger::Start() {
    const int stored = engine::Preferences::GetInt(PrefKeys::currentBoat, 0);
    // The boat the learner chose in an earlier run is the current one from the start, even when nothing is
    // swapped (the scene put that boat on the water already): the courses keep their times by it.
    if (stored >= 0 && stored < static_cast<int>(playerBoatTemplates.size())) _currentBoatIndex = stored;
    if (!changeOnStart || playerBoatSelectors.empty()) return;
    // The index has to fit both lists here. With four templates and three selectors, a stored 3
    // stays the current index, but entry 0 is the one selected.
    const bool valid = stored >= 0 && stored < static_cast<int>(playerBoatTemplates.size()) &&
                       stored < static_cast<int>(playerBoatSelectors.size());
    ProductSelector* entry = playerBoatSelectors[valid ? static_cast<size_t>(stored) : 0].get();
    if (entry) entry->Select();
}

void PlayerBoatChanger::SetPlayerBoat(int index) {
    const int count = static_cast<int>(playerBoatTemplates.size());
    if (index < 0 || index >= count) {
        engine::Log::Error("The boat index " + std::to_string(index) + " is out of range: there are " +
                           std::to_string(count) + " boats to choose from");
        return;
    }
    _currentBoatIndex = index;
    engine::Preferences::SetInt(PrefKeys::currentBoat, index);
    NavBoatControl* boat = NavBoatControl::instance();
    if (!boat) {
        engine::Log::Info("No NavBoatControl in scene to change.");
        return;
    }
    // A choice made while a swap is waiting starts no second coroutine. The waiting one reads the
    // index when it resumes, so picking 1 and then 2 during a sinking brings boat 2.
    if (!updateBoatSequence) updateBoatSequence = StartCoroutine(UpdateBoat(boat));
}

engine::Coroutine PlayerBoatChanger::UpdateBoat(engine::Ref<NavBoatControl> boat) {
    while (boat && boat->isSinking()) co_await engine::NextFrame{};
    if (NavBoatControl* old = boat.get()) {
        const std::string& name = playerBoatTemplates[static_cast<size_t>(_currentBoatIndex)];
        engine::Transform& at = old->transform();
        // The scene's respawn point stays with the learner's boat; one the old boat made goes with it.
        engine::Transform* respawn = old->createdRespawnTransform ? nullptr : old->respawnTransform();
        engine::GameObject* made = engine::Templates::Instantiate(name, at.position(), at.rotation());
        if (made) {
            made->name = name;
            engine::Log::Info("Changing to boat " + name);
            if (respawn) {
                if (auto* control = made->GetComponent<NavBoatControl>())
                    control->SetRespawnTransform(respawn);
            }
            // The old boat goes only once its replacement exists; if the template yields nothing,
            // the learner keeps the old one.
            engine::Destroy(old->gameObject());
        }
    }
    updateBoatSequence.reset();
}

void PlayerBoatChanger::Inspect(engine::Inspector& inspector) const {
    inspector.Field("currentBoatIndex", _currentBoatIndex);
    inspector.Field("changeOnStart", changeOnStart);
    inspector.Field("playerBoatTemplates", playerBoatTemplates);
    inspector.Field("swapRunning", static_cast<bool>(updateBoatSequence));
}
