#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/save/BaseModuleSaveData.h"

// The base of every lesson ("module") manager. It registers as the scene's lesson manager, fetches the
// lesson's record from the save data when the scene starts (creating and storing it when missing), then
// calls LevelDataLoaded, where the lesson begins. It writes the record back on request and reports leaving
// the lesson to analytics when the scene goes.
class BaseLevelManager : public engine::Behaviour {
public:
    // The lesson's key in the save data; empty for a lesson that keeps no record.
    std::string levelID;
    // The lesson's name for analytics.
    std::string levelName;
    // The current sub-mode for analytics ("Learning", "Basic"...), written by the lessons.
    std::string modeName;

    // The manager of the most recently created lesson scene; not cleared when that scene ends.
    static BaseLevelManager* instance() { return _instance.get(); }

    // The course type a base record gets in the scene of that name.
    static BaseModuleSaveData::ModuleType CourseTypeForScene(const std::string& sceneName);

    void LoadMainMenu();

    const BaseModuleSaveData* saveData() const { return levelSaveData.get(); }
    void Inspect(engine::Inspector& inspector) const override;

protected:
    void Awake() override;
    void Start() override;
    // Fetches or creates the record, then calls LevelDataLoaded. Lessons with their own record type
    // override it with the same shape.
    virtual void LoadLevelSaveData();
    // Where the lesson begins, once its record is available.
    virtual void LevelDataLoaded() {}
    // Writes the record into the save data (nothing without a levelID).
    virtual void SaveLevelSaveData();
    void OnDestroy() override;

    // The lesson's own record: the stored one, or a new one stored at once. A stored record of another kind
    // is left as it is in the save, and the lesson then keeps no results (said in the log) rather than
    // overwriting it. `leading` are the record's constructor arguments before the level's id and scene name;
    // `kind` names the record for that message ("a docking record").
    template <class Record, class... Leading>
    std::unique_ptr<Record> FetchOrCreateRecord(std::string_view kind, Leading&&... leading) {
        if (std::unique_ptr<BaseModuleSaveData> stored = StoredRecord()) {
            std::unique_ptr<Record> record = ModuleSaveDataAs<Record>(std::move(stored));
            if (!record) WarnRecordOfAnotherKind(kind);
            return record;
        }
        auto record = std::make_unique<Record>(std::forward<Leading>(leading)..., levelID, ActiveSceneName());
        StoreRecord(*record);
        return record;
    }

    std::unique_ptr<BaseModuleSaveData> levelSaveData;

private:
    std::unique_ptr<BaseModuleSaveData> StoredRecord() const;
    void StoreRecord(const BaseModuleSaveData& record) const;
    void WarnRecordOfAnotherKind(std::string_view kind) const;
    static std::string ActiveSceneName();

    static inline engine::Ref<BaseLevelManager> _instance;
};
