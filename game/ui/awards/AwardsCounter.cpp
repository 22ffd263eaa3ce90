/*
 * Writes the completed and total award counts from the save data into two texts whenever the
 * component is enabled. The numbers are not refreshed while it stays enabled, and a text that is
 * not set is skipped.
 */
#include "game/ui/awards/AwardsCounter.h"

#include <string>

#include "engine/core/Inspector.h"
#include "engine/ui/Text.h"
#include "game/save/SaveDataManager.h"

void AwardsCounter::OnEnable() {
    SaveDataManager& save = SaveDataManager::instance();
    if (engine::Text* text = currentAwardsText.get())
        text->text = std::to_string(save.GetAwardsCompletedCount());
    if (engine::Text* text = totalAwardsText.get()) text->text = std::to_string(save.GetAwardCount());
}

void AwardsCounter::Inspect(engine::Inspector& out) const {
    if (const engine::Text* text = currentAwardsText.get()) out.Field("currentAwardsText", text->text);
    if (const engine::Text* text = totalAwardsText.get()) out.Field("totalAwardsText", text->text);
}
