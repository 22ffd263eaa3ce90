#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/AwardData.h"
#include "game/save/BaseModuleSaveData.h"

// Everything the learner has achieved: one record per lesson and the awards, kept in
// "level_save_data.xml" (the layout is in SaveDataXml.cpp).
class LevelSaveData {
public:
    // Files larger than this are not save files of ours; reading them would only cost memory.
    static constexpr std::size_t maxFileBytes = 4 * 1024 * 1024;

    float saveFileVersion = 1.1f;
    std::vector<std::unique_ptr<BaseModuleSaveData>> levelData;  // one per lesson, keyed by levelID
    std::vector<AwardData> awardData = defaultAwardData();       // the position is the award's index

    LevelSaveData() = default;
    LevelSaveData(const LevelSaveData& other);
    LevelSaveData& operator=(const LevelSaveData& other);
    LevelSaveData(LevelSaveData&&) noexcept = default;
    LevelSaveData& operator=(LevelSaveData&&) noexcept = default;

    // A new table of the 36 awards at 0 stars on every call.
    static std::vector<AwardData> defaultAwardData();

    // None when there is no file at `path` or it is not a save file in our layout (the reason is logged).
    // `droppedContent`, when given, is set to true if the file held something the record cannot carry and
    // a save would therefore not write back (unknown or repeated elements, list items past the list's
    // length, values that had to be replaced); each such thing is logged.
    static std::optional<LevelSaveData> Load(const std::string& path, bool* droppedContent = nullptr);
    // The same for the text of a file.
    static std::optional<LevelSaveData> Parse(std::string_view xml, bool* droppedContent = nullptr);

    // Replaces the file at `path` as a whole: on failure the file keeps its old contents, `error` says why
    // and false is returned.
    bool Save(const std::string& path, std::string& error) const;
    // The text Save writes.
    std::string ToXml() const;

    // Brings a loaded award list back in line with the award table: missing awards are added at 0 stars,
    // awards past the table dropped, impossible star counts mended. Each change is logged; returns whether
    // anything changed. `droppedContent`, when given, is set to true if something read from the file was
    // dropped or replaced (adding the missing awards loses nothing).
    bool MatchAwardTable(bool* droppedContent = nullptr);
};
