// Numbers in a save file that no lesson could have written: each is skipped like any other content the
// game cannot carry (the field keeps its default, the log says so, the file is kept before it is
// rewritten), so a best time of 1e30 can neither show as garbage nor stand unbeaten for ever.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SaveTestLog.h"
#include "engine/platform/Application.h"
#include "game/save/LevelSaveData.h"
#include "game/save/ModuleSaveData.h"
#include "game/save/SaveDataManager.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;

// Feeds LevelSaveData::Parse files that hold a single number and checks whether it is kept or
// skipped. Cases is the table; for each row FileWith builds the text, Parse reads it, and FieldOf
// finds the value in the record by field name. A refused value is compared with the same field of
// a record read from an empty element, so the table need not state defaults. The last test follows
// one such value through SaveDataManager, from the file on disk to the copy kept before the
// rewrite.
struct RangeCase {
    const char* record;  // element name of the record
    const char* field;
    const char* text;  // as it stands in the file
    bool kept;         // whether the value is in range and read as it stands
};

// The float the record holds in `field` after reading.
float FieldOf(const BaseModuleSaveData& record, const std::string& field) {
    // NaN stands for a field that was not found. It equals nothing, not even itself, so a misspelt
    // name in the table fails both kinds of comparison instead of passing unnoticed.
    float found = std::nanf("");
    // The lambda is generic because VisitFields is called on the concrete record class, which is
    // known only after one of the casts below succeeds.
    auto look = [&](const auto& typed) {
        using Type = std::remove_cvref_t<decltype(typed)>;
        Type::VisitFields(typed, [&](const char* name, const auto& value) {
            // VisitFields passes fields of several types. With if constexpr the assignments are
            // compiled only for float and for the array of three floats; strings and flags fall
            // through.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, float>) {
                if (field == name) found = value;
            } else if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::array<float, 3>>) {
                // Only the first item is looked at, because that is the one FileWith writes.
                if (field == name) found = value[0];
            }
        });
    };
    // These are the four kinds that occur in the table. A record of another kind matches no cast
    // and gives NaN, so a new kind in the table needs a line here.
    if (auto* pos = dynamic_cast<const POSModuleSaveData*>(&record)) look(*pos);
    if (auto* trim = dynamic_cast<const TrimModuleSaveData*>(&record)) look(*trim);
    if (auto* tackJibe = dynamic_cast<const TackJibeModuleSaveData*>(&record)) look(*tackJibe);
    if (auto* nav = dynamic_cast<const NavModuleSaveData*>(&record)) look(*nav);
    return found;
}

std::string FileWith(const RangeCase& c) {
    std::string value = std::string("<") + c.field + ">" + c.text + "</" + c.field + ">";
    // The array field needs its number inside a float child, so the plain form built above is
    // replaced.
    if (std::string(c.field) == "fastestTimes")
        value = "<fastestTimes><float>" + std::string(c.text) + "</float></fastestTimes>";
    return "<root><saveFileVersion>1.1</saveFileVersion><levels><" + std::string(c.record) + ">" + value +
           "</" + c.record + "></levels></root>";
}

const std::vector<RangeCase>& Cases() {
    // The rows sit on both sides of a limit where they can. Accuracies are fractions, for example:
    // 1 is kept, while 1.01 and a percentage such as 100 are refused.
    static const std::vector<RangeCase> cases{
        {"posModuleSaveData", "basicModeBestTime", "1e30", false},
        {"posModuleSaveData", "basicModeBestTime", "-1", false},
        {"posModuleSaveData", "basicModeBestTime", "INF", false},
        {"posModuleSaveData", "basicModeBestTime", "31.5", true},
        {"posModuleSaveData", "advancedModeBestTime", "3.4028235E+38", false},
        {"posModuleSaveData", "basicModeBestAccuracy", "1e30", false},
        {"posModuleSaveData", "basicModeBestAccuracy", "1.01", false},
        {"posModuleSaveData", "advancedModeBestAccuracy", "-0.5", false},
        {"posModuleSaveData", "advancedModeBestAccuracy", "-INF", false},
        {"posModuleSaveData", "advancedModeBestAccuracy", "1", true},
        {"trimModuleSaveData", "highestAccuracy", "100", false},
        {"trimModuleSaveData", "fastestTime", "-INF", false},
        {"trimModuleSaveData", "fastestTime", "88.5", true},
        // The tacking and jibing records hold "never finished" as positive infinity.
        {"tackJibeModuleSaveData", "bestTackCompletionTime", "INF", true},
        {"tackJibeModuleSaveData", "bestTackCompletionTime", "-INF", false},
        {"tackJibeModuleSaveData", "bestJibeCompletionTime", "1e30", false},
        {"tackJibeModuleSaveData", "bestJibeCompletionTime", "74", true},
        {"navModuleSaveData", "fastestTimes", "1e30", false},
        {"navModuleSaveData", "fastestTimes", "-3", false},
        {"navModuleSaveData", "fastestTimes", "118", true},
    };
    return cases;
}

class SaveFileRange : public ::testing::Test {
protected:
    void SetUp() override { save_test::QuietLog(); }
};

TEST_F(SaveFileRange, ValuesOutOfRangeAreSkippedAndNamed) {
    for (const RangeCase& c : Cases()) {
        // Without this, a warning from an earlier row would satisfy the Logged check of a later
        // one.
        engine::Log::Clear();
        bool dropped = false;
        auto data = LevelSaveData::Parse(FileWith(c), &dropped);
        ASSERT_TRUE(data) << c.field << " " << c.text;
        ASSERT_EQ(data->levelData.size(), 1u);
        const float read = FieldOf(*data->levelData[0], c.field);
        if (c.kept) {
            EXPECT_FALSE(dropped) << c.field << " " << c.text;
            // The expected number is taken from the row's own text, so the table needs no second
            // column for it.
            EXPECT_EQ(read, std::stof(std::string(c.text) == "INF" ? "inf" : c.text)) << c.field;
        } else {
            EXPECT_TRUE(dropped) << c.field << " " << c.text << " must be kept before the rewrite";
            EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "is outside")) << c.field << " " << c.text;
            // The field keeps the default of a fresh record.
            const auto fresh =
                LevelSaveData::Parse("<root><levels><" + std::string(c.record) + "/></levels></root>");
            EXPECT_EQ(read, FieldOf(*fresh->levelData[0], c.field)) << c.field << " " << c.text;
        }
    }
}

class SaveFileRangeManager : public testing_support::EngineTest {
protected:
    // Members are constructed before the constructor body runs, so dir already exists here
    // although it is declared below. The path is set before the test body first asks for the
    // manager.
    SaveFileRangeManager() { engine::Application::SetPersistentDataPath(dir.path().string()); }
    testing_support::TempDir dir;
};

TEST_F(SaveFileRangeManager, AFileWithAnOutOfRangeValueIsKeptBeforeItIsRewritten) {
    const std::string file =
        "<root><saveFileVersion>1.1</saveFileVersion><levels><posModuleSaveData><levelID>pos</levelID>"
        "<basicModeBestTime>1e30</basicModeBestTime><basicModeBestAccuracy>0.5</basicModeBestAccuracy>"
        "</posModuleSaveData></levels></root>";
    // The file must be in place before the manager is first asked for, so that it starts from this
    // content.
    dir.Write("level_save_data.xml", file);
    SaveDataManager& manager = SaveDataManager::instance();
    auto pos = ModuleSaveDataAs<POSModuleSaveData>(manager.GetLevelSaveData("pos"));
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->basicModeBestTime, 0) << "1e30 is no time; the lesson sees none yet";
    // The valid accuracy beside the refused time is still read: one bad number does not cost the
    // rest of the record.
    EXPECT_EQ(pos->basicModeBestAccuracy, 0.5f);
    // An unrelated change is enough to make the manager rewrite the file, and the unaltered
    // original must be kept before that happens.
    manager.SetAwardDataStarCount(0, 1);
    EXPECT_EQ(dir.Read("level_save_data.xml.bak"), file);
    // Loads from disk without the manager, so the check sees what was written and not what is held
    // in memory.
    auto back = LevelSaveData::Load((dir / "level_save_data.xml").string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->awardData[0].currentStars, 1);
}

}  // namespace
