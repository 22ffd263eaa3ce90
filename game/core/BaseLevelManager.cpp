/*
 * Connects a lesson scene with its entry in the save data. Awake registers the manager, and Start
 * loads or creates the record and then lets the lesson begin. The manager owns the record it works
 * on, so results reach the save data only when SaveLevelSaveData hands them back.
 */
#include "game/core/BaseLevelManager.h"

#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/save/SaveDataManager.h"
#include "game/services/AnalyticsHelper.h"

BaseModuleSaveData::ModuleType BaseLevelManager::CourseTypeForScene(const std::string& sceneName) {
    using Type = BaseModuleSaveData::ModuleType;
    // Names are compared letter for letter, so a renamed scene falls through to _notSet.
    if (sceneName == "ApparentlWind") return Type::AppWind;
    if (sceneName == "Docking") return Type::Dock;
    return Type::_notSet;
}

void BaseLevelManager::Awake() {
    _instance = this;
}

void BaseLevelManager::Start() {
    LoadLevelSaveData();
}

void BaseLevelManager::LoadLevelSaveData() {
    if (!levelID.empty()) {
        levelSaveData = StoredRecord();
        if (!levelSaveData) {
            const std::string sceneName = ActiveSceneName();
            levelSaveData =
                std::make_unique<BaseModuleSaveData>(CourseTypeForScene(sceneName), levelID, sceneName);
            StoreRecord(*levelSaveData);
        }
    }
    // This runs with an empty levelID too, and levelSaveData is then null; an override must allow
    // for that.
    LevelDataLoaded();
}

std::unique_ptr<BaseModuleSaveData> BaseLevelManager::StoredRecord() const {
    return SaveDataManager::instance().GetLevelSaveData(levelID);
}

void BaseLevelManager::StoreRecord(const BaseModuleSaveData& record) const {
    SaveDataManager::instance().SetLevelSaveData(record);
}

void BaseLevelManager::WarnRecordOfAnotherKind(std::string_view kind) const {
    engine::Log::Warning("The record '" + levelID + "' is not " + std::string(kind) +
                         "; this lesson's results are not kept");
}

std::string BaseLevelManager::ActiveSceneName() {
    return engine::SceneManager::GetActiveScene().name();
}

void BaseLevelManager::SaveLevelSaveData() {
    // Saving is skipped without a live save manager, a key or a record, so lessons can call this
    // without checking first.
    SaveDataManager* saves = SaveDataManager::existingInstance();
    if (!saves || levelID.empty() || !levelSaveData) return;
    saves->SetLevelSaveData(*levelSaveData);
}

void BaseLevelManager::OnDestroy() {
    // Analytics may be absent by the time the scene is torn down, hence the test before the quit
    // event.
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) analytics->SendLevelQuitEvent(levelName);
}

void BaseLevelManager::LoadMainMenu() {
    GameManager::instance().LoadMainMenu();
}

void BaseLevelManager::Inspect(engine::Inspector& inspector) const {
    inspector.Field("levelID", levelID);
    inspector.Field("levelName", levelName);
    inspector.Field("modeName", modeName);
    inspector.Field("hasSaveData", levelSaveData != nullptr);
}
