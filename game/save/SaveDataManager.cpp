#include "game/save/SaveDataManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "game/save/XsdValues.h"

namespace fs = std::filesystem;

namespace {

std::string VersionText(float version) {
    return xsd::FormatFloat(version);
}

// Writes, once, at the frame's end, the saves asked for while the frame ran.
class PendingSaveWriter : public engine::EngineModule {
public:
    engine::FramePhase phase() const override { return engine::FramePhase::EndOfFrame; }
    void Run(float) override {
        if (SaveDataManager* manager = SaveDataManager::existingInstance()) manager->WritePendingSave();
    }
};

}  // namespace

SaveDataManager& SaveDataManager::instance() {
    if (auto* live = _instance.get()) return *live;
    engine::Log::Info("creating instance of SaveDataManager");
    engine::GameObject& object = engine::GameObject::Create("SaveDataManager");
    SaveDataManager& manager = object.AddComponent<SaveDataManager>();
    // Inside a scene build the manager wakes later; it is the live one from now on all the same.
    if (!_instance) _instance = &manager;
    return manager;
}

std::string SaveDataManager::savePath() const {
    return (fs::path(engine::Application::persistentDataPath()) / saveFileName).string();
}

void SaveDataManager::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    engine::Engine::Get().Module<PendingSaveWriter>();
    if (!levelSaveData) Load();
}

void SaveDataManager::Load() {
    const std::string path = savePath();
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) {
        engine::Log::Info("No save file at " + path + " yet; starting a new one");
        CreateNewFile();
        return;
    }
    bool droppedContent = false;
    _writtenXml.clear();
    levelSaveData = LevelSaveData::Load(path, &droppedContent);
    if (!levelSaveData) {
        KeepReplacedFile("could not be read");
        CreateNewFile();
        return;
    }
    if (levelSaveData->saveFileVersion != currentSaveVersion) {
        // Files of other versions are not converted: their progress starts over.
        KeepReplacedFile("is of version " + VersionText(levelSaveData->saveFileVersion) + ", not " +
                         VersionText(currentSaveVersion));
        CreateNewFile();
        return;
    }
    levelSaveData->MatchAwardTable(&droppedContent);
    // Loading alone writes nothing; the file is kept when it is first rewritten.
    _keepFileBeforeSaving = droppedContent;
    // A file that already holds exactly what the next save would write is not rewritten for nothing.
    if (!droppedContent) {
        if (std::optional<std::string> text = ReadSmallFile(path); text && *text == levelSaveData->ToXml()) {
            _writtenXml = std::move(*text);
            _writtenStamp = StampOf(path);
        }
    }
}

void SaveDataManager::LoadIfLost() {
    if (!levelSaveData) Load();
}

std::string SaveDataManager::nextKeptPath() const {
    const std::string first = savePath() + replacedFileSuffix;
    auto isFree = [](const std::string& candidate) {
        std::error_code error;
        // A name that cannot even be looked at is not free either.
        return fs::symlink_status(candidate, error).type() == fs::file_type::not_found;
    };
    if (isFree(first)) return first;
    for (int number = 1; number <= maxKeptFileNumber; ++number) {
        std::string numbered = first + "." + std::to_string(number);
        if (isFree(numbered)) return numbered;
    }
    return {};
}

void SaveDataManager::KeepReplacedFile(const std::string& why) {
    const std::string path = savePath();
    if (!engine::DataFolder::ClaimForWriting()) {
        // The folder belongs to another copy of the game: the file is not ours to move, and nothing this
        // copy starts is saved anyway.
        engine::Log::Error("The save file " + path + " " + why +
                           "; it is left to the copy of the game that owns the folder");
        return;
    }
    const std::string kept = nextKeptPath();
    if (kept.empty()) {
        // Replacing it now would destroy it: it stays, and every save tries again to keep it first.
        engine::Log::Error("The save file " + path + " " + why + " and could not be kept: " + path +
                           replacedFileSuffix +
                           " and all its numbered copies exist; it is left as it is and a new start is not "
                           "saved until it can be kept");
        _keepFileBeforeSaving = true;
        return;
    }
    std::error_code error;
    fs::rename(path, kept, error);
    if (error) {
        engine::Log::Error("The save file " + path + " " + why + " and could not be kept as " + kept + " (" +
                           error.message() +
                           "); it is left as it is and a new start is not saved until it can be kept");
        _keepFileBeforeSaving = true;
        return;
    }
    engine::Log::Warning("The save file " + path + " " + why + "; it was kept as " + kept +
                         " and a new one is started");
}

void SaveDataManager::CreateNewFile() {
    levelSaveData.emplace();
    levelSaveData->saveFileVersion = currentSaveVersion;
    levelSaveData->levelData.clear();
    levelSaveData->awardData = LevelSaveData::defaultAwardData();
    SaveDataToFile();
}

bool SaveDataManager::KeepFileBeforeSaving() {
    const std::string path = savePath();
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) {
        _keepFileBeforeSaving = false;  // gone since it was read: there is nothing left to keep
        return true;
    }
    const std::string kept = nextKeptPath();
    if (!kept.empty()) fs::copy_file(path, kept, fs::copy_options::none, error);
    if (kept.empty() || error) {
        // Saving now would throw away what the file held; the progress stays in memory and the next save
        // tries again.
        engine::Log::Error("The save file " + path +
                           " holds things this game does not keep and could not be kept" +
                           (kept.empty() ? std::string(": all the names for kept files are taken")
                                         : " as " + kept + " (" + error.message() + ")") +
                           "; the progress is not saved");
        return false;
    }
    engine::Log::Warning("The save file " + path +
                         " held things this game does not keep (see the warnings when it was read); it was "
                         "kept as " +
                         kept + " before it is rewritten");
    _keepFileBeforeSaving = false;
    return true;
}

void SaveDataManager::SetSandboxed(bool sandboxed) {
    if (sandboxed == this->sandboxed()) return;
    if (sandboxed) {
        if (!levelSaveData) Load();
        _sandboxSnapshot = levelSaveData.value_or(LevelSaveData{});
        engine::Log::Info("A development scene is open: progress is not saved until a lesson scene loads");
        return;
    }
    levelSaveData = std::move(_sandboxSnapshot);
    _sandboxSnapshot.reset();
    engine::Log::Info("Back from a development scene: the learner's progress is as it was before");
}

void SaveDataManager::SaveDataToFile() {
    if (!levelSaveData) {
        engine::Log::Error("SaveDataToFile: there is no progress to save");
        return;
    }
    if (sandboxed()) return;
    // One write a frame at most: what changes while a frame runs is written when the frame ends, all at
    // once. A change made between frames (a tool, a test) is written at once.
    if (engine::Engine::Exists()) {
        if (engine::Engine::Get().inFrame()) {
            _writePending = true;
            return;
        }
    }
    WriteNow();
}

void SaveDataManager::WritePendingSave() {
    if (_writePending) WriteNow();
}

void SaveDataManager::WriteNow() {
    _writePending = false;
    if (!levelSaveData || sandboxed()) return;  // a development scene's progress is never written
    std::string xml = levelSaveData->ToXml();
    // The same bytes again change nothing on disk; skipping them spares the disk two flushes.
    if (!_writtenXml.empty() && xml == _writtenXml && !_keepFileBeforeSaving && FileIsAsWritten()) return;
    if (!engine::DataFolder::ClaimForWriting()) return;  // another copy of the game owns the folder
    if (_keepFileBeforeSaving && !KeepFileBeforeSaving()) {
        engine::DataFolder::ReportLostWrite(engine::DataFolder::Problem::Other);
        return;
    }
    const std::string path = savePath();
    std::error_code folderError;
    fs::create_directories(fs::path(path).parent_path(), folderError);
    engine::AtomicFile::Failure failure;
    if (!engine::AtomicFile::TryWrite(path, xml, failure)) {
        engine::Log::Error("Could not save the progress (" + failure.message +
                           "); the file keeps what it held before");
        engine::DataFolder::ReportLostWrite(engine::DataFolder::ProblemOf(failure.errorNumber));
        return;
    }
    _writtenXml = std::move(xml);
    _writtenStamp = StampOf(path);
    ++_filesWritten;
}

SaveDataManager::FileStamp SaveDataManager::StampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = fs::file_size(path, error);
    if (error) return {};
    stamp.modified = fs::last_write_time(path, error);
    if (error) return {};
    stamp.valid = true;
    return stamp;
}

bool SaveDataManager::FileIsAsWritten() const {
    // Someone may have removed or replaced the file since: then writing it again is not for nothing.
    const FileStamp now = StampOf(savePath());
    return now.valid && _writtenStamp.valid && now.size == _writtenStamp.size &&
           now.modified == _writtenStamp.modified;
}

void SaveDataManager::OnDestroy() {
    // The last change of the run's last frame still reaches the disk (a later copy never has any).
    WritePendingSave();
}

void SaveDataManager::ClearData() {
    CreateNewFile();
}

std::optional<std::string> SaveDataManager::ReadSmallFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(LevelSaveData::maxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::unique_ptr<BaseModuleSaveData> SaveDataManager::GetLevelSaveData(std::string_view levelID) {
    LoadIfLost();
    for (const auto& record : levelSaveData->levelData) {
        if (record && record->levelID == levelID) return record->DeepClone();
    }
    return nullptr;
}

void SaveDataManager::SetLevelSaveData(const BaseModuleSaveData& saveData) {
    LoadIfLost();
    auto& records = levelSaveData->levelData;
    auto stored = std::find_if(records.begin(), records.end(), [&](const auto& record) {
        return record && record->levelID == saveData.levelID;
    });
    if (stored != records.end()) {
        *stored = saveData.DeepClone();
    } else {
        records.push_back(saveData.DeepClone());
    }
    SaveDataToFile();
}

int SaveDataManager::GetAwardCount() {
    LoadIfLost();
    return static_cast<int>(levelSaveData->awardData.size());
}

int SaveDataManager::GetAwardsCompletedCount() {
    LoadIfLost();
    const auto& awards = levelSaveData->awardData;
    return static_cast<int>(
        std::count_if(awards.begin(), awards.end(), [](const AwardData& a) { return a.isComplete(); }));
}

std::optional<AwardData> SaveDataManager::GetAwardData(int awardIndex) {
    LoadIfLost();
    if (awardIndex < 0 || awardIndex >= GetAwardCount()) {
        engine::Log::Error("GetAwardData invalid awardIndex - " + std::to_string(awardIndex));
        return std::nullopt;
    }
    AwardData award = levelSaveData->awardData[awardIndex].DeepClone();
    // The texts always come from the game's own table, whatever an old file holds.
    const auto table = LevelSaveData::defaultAwardData();
    if (awardIndex < static_cast<int>(table.size())) {
        award.courseName = table[awardIndex].courseName;
        award.description = table[awardIndex].description;
        award.oneSignalTag = table[awardIndex].oneSignalTag;
    }
    return award;
}

void SaveDataManager::SetAwardDataStarCount(int awardIndex, int starCount) {
    LoadIfLost();
    if (awardIndex < 0 || awardIndex >= GetAwardCount()) {
        engine::Log::Error("SetAwardData invalid awardIndex - " + std::to_string(awardIndex));
        return;
    }
    if (starCount < 0) {
        engine::Log::Error("SetAwardData invalid starCount - " + std::to_string(starCount));
        return;
    }
    AwardData& award = levelSaveData->awardData[awardIndex];
    if (!award.isComplete() && starCount == award.totalStars) {
        engine::Log::Info("Award " + std::to_string(awardIndex) + " earned: " + award.description);
        QueueAwardNotification(awardIndex);
        SendAwardEarnedEvent(award.description);
    }
    award.currentStars = starCount;
    SaveDataToFile();
}

void SaveDataManager::Inspect(engine::Inspector& inspector) const {
    inspector.Field("sandboxed", sandboxed());
    if (!levelSaveData) return;
    inspector.Field("saveFileVersion", levelSaveData->saveFileVersion);
    inspector.Field("filesWritten", _filesWritten);
    inspector.Field("writePending", _writePending);
    inspector.Field("levelRecords", static_cast<int>(levelSaveData->levelData.size()));
    int completed =
        static_cast<int>(std::count_if(levelSaveData->awardData.begin(), levelSaveData->awardData.end(),
                                       [](const AwardData& a) { return a.isComplete(); }));
    inspector.Field("awardsCompleted", completed);
    std::vector<int> stars;
    stars.reserve(levelSaveData->awardData.size());
    for (const AwardData& award : levelSaveData->awardData) stars.push_back(award.currentStars);
    inspector.Field("currentStars", stars);
    std::vector<std::string> levelIDs;
    for (const auto& record : levelSaveData->levelData) {
        if (record) levelIDs.push_back(record->levelID);
    }
    inspector.Field("levelIDs", levelIDs);
}
