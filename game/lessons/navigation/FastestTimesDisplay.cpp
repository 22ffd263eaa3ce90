/*
 * Looks up the save record of levelID, picks the fastest time of the boat now chosen and writes it
 * to the label. OnEnable runs Refresh, so a change of boat or a new record is picked up the next
 * time the object is enabled.
 */
#include "game/lessons/navigation/FastestTimesDisplay.h"

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/sailing/PlayerBoatChanger.h"
#include "game/save/ModuleSaveData.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/ModuleSummary.h"

void FastestTimesDisplay::OnEnable() {
    Refresh();
}

void FastestTimesDisplay::Refresh() {
    std::unique_ptr<BaseModuleSaveData> record = SaveDataManager::instance().GetLevelSaveData(levelID);
    if (!record) {
        // Never sailed: the record does not exist before the course is first opened.
        if (engine::Text* text = timeText.get()) text->text = noEntryText;
        return;
    }
    // The cast pointer leads into record, which therefore has to live to the end of the method.
    // For a record of another type the label keeps its old text.
    const auto* course = dynamic_cast<const NavModuleSaveData*>(record.get());
    if (!course) {
        engine::Log::Error("LevelSaveData for levelID " + levelID +
                           " was found but is not a NavModuleSaveData.");
        return;
    }
    // An index outside the table counts as a time of 0, which shows as noEntryText, just like a
    // boat without a time.
    const int boat = PlayerBoatChanger::currentBoatIndex();
    const float time = boat >= 0 && boat < NavModuleSaveData::boatCount
                           ? course->fastestTimes[static_cast<size_t>(boat)]
                           : 0.0f;
    if (engine::Text* text = timeText.get()) {
        text->text = time > 0 ? ModuleSummary::SecondsToTimeText(time) : noEntryText;
    }
}

void FastestTimesDisplay::Inspect(engine::Inspector& inspector) const {
    inspector.Field("levelID", levelID);
    if (const engine::Text* text = timeText.get()) inspector.Field("timeText", text->text);
}
