/*
 * Copies the save record, moves it between memory and disk, and mends its award list. Load checks
 * the file's kind and size before reading it and leaves the meaning of the text to Parse; Save
 * hands the text of ToXml to an atomic write. MatchAwardTable is a separate step that Load does
 * not take itself, so the caller runs it on the loaded record.
 */
#include "game/save/LevelSaveData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace fs = std::filesystem;

// The records are held by unique_ptr, so each must be cloned; the virtual DeepClone keeps the
// lesson's own type. Empty pointers are skipped, which can make the copy's list shorter than the
// source's.
LevelSaveData::LevelSaveData(const LevelSaveData& other)
    : saveFileVersion(other.saveFileVersion), awardData(other.awardData) {
    levelData.reserve(other.levelData.size());
    for (const auto& record : other.levelData) {
        if (record) levelData.push_back(record->DeepClone());
    }
}

LevelSaveData& LevelSaveData::operator=(const LevelSaveData& other) {
    // The full copy is built before the move assignment takes it over, so an exception while
    // cloning leaves this record as it was.
    if (this != &other) *this = LevelSaveData(other);
    return *this;
}

std::optional<LevelSaveData> LevelSaveData::Load(const std::string& path, bool* droppedContent) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    // No file is an ordinary case, so nothing is logged here.
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) {
        engine::Log::Error("Save file: " + path + " is not a file");
        return std::nullopt;
    }
    std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        engine::Log::Error("Save file: cannot read " + path + ": " + error.message());
        return std::nullopt;
    }
    if (size > maxFileBytes) {
        engine::Log::Error("Save file: " + path + " is " + std::to_string(size) +
                           " bytes long, larger than any save file (at most " + std::to_string(maxFileBytes) +
                           ")");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // One byte more than the limit tells a file that grew since it was measured.
    std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxFileBytes)) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Asking for one byte more than the measured size makes a normal read end at end of file with
    // the stream in a failed state. Only a failure without end of file is an error: a 1000-byte
    // file fills 1000 of 1001 bytes and passes.
    if (in.bad() || (!in && !in.eof())) {
        engine::Log::Error("Save file: cannot read " + path);
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxFileBytes) {
        engine::Log::Error("Save file: " + path + " is larger than any save file");
        return std::nullopt;
    }
    return Parse(text, droppedContent);
}

bool LevelSaveData::Save(const std::string& path, std::string& error) const {
    return engine::AtomicFile::TryWrite(path, ToXml(), error);
}

// Awards are matched by position alone. The length is settled first so that table[i] exists for
// each award in the loop below.
bool LevelSaveData::MatchAwardTable(bool* droppedContent) {
    const std::vector<AwardData> table = defaultAwardData();
    bool changed = false;
    bool dropped = false;
    if (awardData.size() > table.size()) {
        engine::Log::Warning("Save file: " + std::to_string(awardData.size() - table.size()) +
                             " awards past the award table were dropped");
        awardData.resize(table.size());
        changed = dropped = true;
    }
    if (awardData.size() < table.size()) {
        engine::Log::Warning("Save file: awards " + std::to_string(awardData.size()) + " to " +
                             std::to_string(table.size() - 1) + " were missing and start at 0 stars");
        // With 30 awards loaded and 36 in the table, entries 30 to 35 are appended and the first
        // 30 stay untouched.
        awardData.insert(awardData.end(), table.begin() + static_cast<std::ptrdiff_t>(awardData.size()),
                         table.end());
        changed = true;
    }
    for (std::size_t i = 0; i < awardData.size(); ++i) {
        AwardData& award = awardData[i];
        // A total of 0 would make isComplete true with no stars earned. A total of 1 or more is
        // kept even where it differs from the table.
        if (award.totalStars < 1) {
            engine::Log::Warning("Save file: award " + std::to_string(i) + " needed " +
                                 std::to_string(award.totalStars) + " stars; it needs " +
                                 std::to_string(table[i].totalStars) + " again");
            award.totalStars = table[i].totalStars;
            changed = dropped = true;
        }
        if (award.currentStars < 0) {
            engine::Log::Warning("Save file: award " + std::to_string(i) + " had " +
                                 std::to_string(award.currentStars) + " stars; it has 0 now");
            award.currentStars = 0;
            changed = dropped = true;
        }
    }
    // The flag is only ever raised here, so a caller can pass the one it gave to Load and keep
    // what that reported.
    if (droppedContent && dropped) *droppedContent = true;
    return changed;
}
