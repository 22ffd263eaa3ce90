#pragma once

#include <cstdint>
#include <filesystem>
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
    // A file that had to be replaced (unreadable, of another version, or holding things this game does not
    // keep) is kept under this suffix; a kept file is never overwritten: later ones are numbered
    // (".bak.1", ".bak.2", ...).
    static constexpr const char* replacedFileSuffix = ".bak";
    // Numbered kept files go up to this; past it a file that would need keeping is left where it is.
    static constexpr int maxKeptFileNumber = 999;

    // The progress in memory; none only until the first load.
    std::optional<LevelSaveData> levelSaveData;

    // The live manager, created (and loaded) on first use.
    static SaveDataManager& instance();
    // The live manager, or none when nobody has asked for one yet.
    static SaveDataManager* existingInstance() { return _instance.get(); }

    // The save file in the app's persistent data folder.
    std::string savePath() const;
    // Where the save file would be kept next: the first of ".bak", ".bak.1", ... that does not exist yet;
    // empty when all are taken.
    std::string nextKeptPath() const;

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

    // Writes the progress to the file, unless the file already holds exactly that. While a frame runs the
    // write waits for the frame's end, so however many changes a frame makes, the file is written once,
    // with all of them (and when the manager goes, at the latest).
    void SaveDataToFile();

    // While sandboxed (a development scene is open) the progress changes in memory only: nothing is
    // written, and ending the sandbox puts back the progress as it was when it began.
    void SetSandboxed(bool sandboxed);
    bool sandboxed() const { return _sandboxSnapshot.has_value(); }
    // Writes a save that was left for the end of the frame; the frame loop calls it.
    void WritePendingSave();
    // Saves this manager has written to disk in this run.
    int filesWritten() const { return _filesWritten; }
    // Back to a fresh start: no lesson records, every award at 0 stars. Saves.
    void ClearData();

    void Awake() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Load();
    void LoadIfLost();
    void CreateNewFile();
    void KeepReplacedFile(const std::string& why);
    bool KeepFileBeforeSaving();
    void WriteNow();
    static std::optional<std::string> ReadSmallFile(const std::string& path);
    struct FileStamp {
        bool valid = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified{};
    };
    static FileStamp StampOf(const std::string& path);
    bool FileIsAsWritten() const;

    // The calls out when an award becomes complete (SaveDataManagerCalls.cpp).
    void QueueAwardNotification(int awardIndex);
    void SendAwardEarnedEvent(const std::string& awardDescription);

    // The file read held something the progress in memory cannot carry: keep a copy before it is rewritten.
    bool _keepFileBeforeSaving = false;
    std::optional<LevelSaveData> _sandboxSnapshot;
    // What the file holds as far as this run knows (empty: not known), to skip writing the same again.
    std::string _writtenXml;
    FileStamp _writtenStamp;
    bool _writePending = false;
    int _filesWritten = 0;

    static inline engine::Ref<SaveDataManager> _instance;
};
