#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/save/AwardData.h"
#include "game/save/BaseModuleSaveData.h"
#include "game/save/LevelSaveData.h"

// Owns the learner's progress for the whole run: loads "level_save_data.xml" once, hands out copies of the
// lesson records and awards, takes changed ones back and rewrites the whole file after every change. Created
// on first use; survives scene loads.
class SaveDataManager : public engine::Behaviour {
public:
    static constexpr const char* saveFileName = "level_save_data.xml";
    static constexpr float currentSaveVersion = 1.1f;
    // A file that had to be replaced (unreadable, or of another version) is kept under this suffix.
    static constexpr const char* replacedFileSuffix = ".bak";

    // The progress in memory; none only until the first load.
    std::optional<LevelSaveData> levelSaveData;

    // The live manager, created (and loaded) on first use.
    static SaveDataManager& instance();
    // The live manager, or none when nobody has asked for one yet.
    static SaveDataManager* existingInstance() { return _instance.get(); }

    // The save file in the app's persistent data folder.
    std::string savePath() const;

    // A copy of the first record with exactly this levelID, or none.
    std::unique_ptr<BaseModuleSaveData> GetLevelSaveData(std::string_view levelID);
    // Stores a copy under saveData.levelID, replacing the first record with that ID or appending; then saves.
    void SetLevelSaveData(const BaseModuleSaveData& saveData);

    int GetAwardCount();
    int GetAwardsCompletedCount();
    // A copy of the award, its texts those of the award table; none (and an error logged) for a bad index.
    std::optional<AwardData> GetAwardData(int awardIndex);
    // Stores the star count; an award that becomes complete by it is announced. Saves.
    void SetAwardDataStarCount(int awardIndex, int starCount);

    void SaveDataToFile();
    // Back to a fresh start: no lesson records, every award at 0 stars. Saves.
    void ClearData();

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Load();
    void LoadIfLost();
    void CreateNewFile();
    void KeepReplacedFile(const std::string& why);

    // The calls out when an award becomes complete (SaveDataManagerCalls.cpp).
    void QueueAwardNotification(int awardIndex);
    void SendAwardEarnedEvent(const std::string& awardDescription);

    static inline engine::Ref<SaveDataManager> _instance;
};
