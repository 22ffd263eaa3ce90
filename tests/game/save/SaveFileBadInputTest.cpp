// Save files that are broken, hostile or just odd: none of them may crash the game, and each gets a log line
// saying what was wrong.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SaveFixtures.h"
#include "SaveTestLog.h"
#include "game/save/LevelSaveData.h"
#include "game/save/ModuleSaveData.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;

// Wraps the fields in a single record, so in log messages their path begins with
// root/levels/posModuleSaveData[0].
std::string InPos(const std::string& fields) {
    return "<root><levels><posModuleSaveData>" + fields + "</posModuleSaveData></levels></root>";
}

// These tests call LevelSaveData directly, without a manager. A failed read therefore shows as an
// empty result and a log line, with nothing kept aside or replaced.
class SaveFileBadInput : public ::testing::Test {
protected:
    void SetUp() override { save_test::QuietLog(); }
};

// Each of these is no save file of ours: reading gives none and an error names the trouble.
TEST_F(SaveFileBadInput, FilesThatCannotBeReadGiveNoneAndAnError) {
    std::string fixture = save_test::StandardFixture();
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // One bad value anywhere refuses the whole file, even when the rest is sound. 99999999999 is
    // past the int limit of 2147483647, and 1e999 is past the largest float, about 3.4e38. The
    // binary case gives its length, 5, because a string made from the literal alone would end at
    // its first zero byte and be empty.
    const Case cases[] = {
        {"empty", "", "not readable as XML"},
        {"only white space", " \r\n\t ", "not readable as XML"},
        {"not XML", "level=3, stars=7", "not readable as XML"},
        {"binary", std::string("\x00\xff\x13\x37\x00", 5), "not readable as XML"},
        {"truncated", fixture.substr(0, fixture.size() / 2), "not readable as XML"},
        {"cut after the root's start", fixture.substr(0, fixture.find("<saveFileVersion>")), "not readable"},
        {"other root", "<levelSaveData><saveFileVersion>1.1</saveFileVersion></levelSaveData>",
         "\"levelSaveData\""},
        {"root in a namespace", "<root xmlns=\"urn:other\"/>", "not a save file's"},
        {"prefixed root", "<a:root xmlns:a=\"urn:a\"/>", "\"a:root\""},
        {"abc for a float", InPos("<basicModeBestTime>abc</basicModeBestTime>"),
         "\"abc\" in root/levels/posModuleSaveData[0]/basicModeBestTime is not a float"},
        {"abc for the version", "<root><saveFileVersion>abc</saveFileVersion></root>",
         "root/saveFileVersion is not a float"},
        {"yes for a bool", InPos("<completedLearnMode>yes</completedLearnMode>"), "is not a boolean"},
        {"empty bool", InPos("<completedLearnMode />"), "is not a boolean"},
        {"fraction for stars",
         "<root><awards><award><currentStars>1.5</currentStars></award></awards></root>",
         "root/awards/award[0]/currentStars is not an int"},
        {"stars past 32 bits",
         "<root><awards><award><totalStars>99999999999</totalStars></award></awards></root>",
         "is not an int"},
        {"float too large", InPos("<basicModeBestTime>1e999</basicModeBestTime>"), "is not a float"},
        {"bad array item",
         "<root><levels><navModuleSaveData><fastestTimes><float>12</float><float>x</float></fastestTimes>"
         "</navModuleSaveData></levels></root>",
         "fastestTimes/float[1] is not a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases expect the same words, so a line left over from the last case would let
        // this one pass wrongly.
        engine::Log::Clear();
        EXPECT_FALSE(LevelSaveData::Parse(c.text).has_value());
        EXPECT_TRUE(save_test::Logged(LogLevel::Error, c.logged));
    }
}

// Unlike text that is no number at all, NaN does not refuse the file. Only that field returns to
// its default, which differs between fields: infinity for the best tack time and 0 for the basic
// mode time. The second value also shows that spaces around it do not matter.
TEST_F(SaveFileBadInput, ANaNValueFallsBackToTheFieldsDefault) {
    auto data = LevelSaveData::Parse(
        "<root><levels><tackJibeModuleSaveData><bestTackCompletionTime>NaN</bestTackCompletionTime>"
        "</tackJibeModuleSaveData><posModuleSaveData><basicModeBestTime> NaN </basicModeBestTime>"
        "</posModuleSaveData></levels></root>");
    ASSERT_TRUE(data);
    // ModuleSaveDataAs takes over the record it is given. The clone gives it one of its own and
    // leaves data whole.
    auto tackJibe = ModuleSaveDataAs<TackJibeModuleSaveData>(data->levelData.at(0)->DeepClone());
    ASSERT_TRUE(tackJibe);
    EXPECT_TRUE(std::isinf(tackJibe->bestTackCompletionTime));
    auto pos = ModuleSaveDataAs<POSModuleSaveData>(data->levelData.at(1)->DeepClone());
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->basicModeBestTime, 0);
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning,
                                  "NaN in root/levels/tackJibeModuleSaveData[0]/bestTackCompletionTime"));
    // The index counts all records under levels and not those of one kind: the only
    // posModuleSaveData is number 1 because it follows the tackJibe record.
    EXPECT_TRUE(
        save_test::Logged(LogLevel::Warning, "NaN in root/levels/posModuleSaveData[1]/basicModeBestTime"));
}

// A list of the wrong length is mended with a warning and does not refuse the file. Short lists
// are filled up with defaults, long ones lose the items past the end.
TEST_F(SaveFileBadInput, FixedListsKeepTheirLength) {
    auto data = LevelSaveData::Parse(
        "<root><levels>"
        "<rowModuleSaveData><completedScenarios><boolean>true</boolean><boolean>true</boolean>"
        "</completedScenarios><perfectScenarios /></rowModuleSaveData>"
        "<rowModuleSaveData><perfectScenarios><boolean>true</boolean><boolean>1</boolean><boolean>0</boolean>"
        "<boolean>true</boolean><boolean>true</boolean><boolean>true</boolean><boolean>true</boolean>"
        "</perfectScenarios></rowModuleSaveData>"
        "<navModuleSaveData><fastestTimes><float>5</float></fastestTimes></navModuleSaveData>"
        "</levels></root>");
    ASSERT_TRUE(data);
    auto shortRow = ModuleSaveDataAs<RoWModuleSaveData>(data->levelData.at(0)->DeepClone());
    ASSERT_TRUE(shortRow);
    // Two items were read, both true, and the other three are filled up with false.
    EXPECT_EQ(shortRow->completedScenarios, (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(shortRow->perfectScenarios, (std::array<bool, 5>{}));
    auto longRow = ModuleSaveDataAs<RoWModuleSaveData>(data->levelData.at(1)->DeepClone());
    ASSERT_TRUE(longRow);
    // The first five of the seven items stay: true, 1, 0, true, true. It also shows that 1 and 0
    // are read as booleans.
    EXPECT_EQ(longRow->perfectScenarios, (std::array<bool, 5>{true, true, false, true, true}));
    auto nav = ModuleSaveDataAs<NavModuleSaveData>(data->levelData.at(2)->DeepClone());
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->fastestTimes, (std::array<float, 3>{5, 0, 0}));
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "completedScenarios holds 2 items instead of 5"));
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "perfectScenarios holds 7 items instead of 5"));
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "fastestTimes holds 1 items instead of 3"));
}

TEST_F(SaveFileBadInput, DeepNestingNeitherCrashesNorConfuses) {
    // Deep enough that code calling itself once per level would risk running out of stack, both
    // while reading and while freeing the tree.
    constexpr int depth = 200000;
    std::string deep;
    for (int i = 0; i < depth; ++i) deep += "<a>";
    for (int i = 0; i < depth; ++i) deep += "</a>";

    // Nested junk inside a save file is skipped as one unknown element.
    auto data = LevelSaveData::Parse("<root>" + deep + "<levels><moduleSaveData><levelID>" + deep +
                                     "x</levelID></moduleSaveData></levels></root>");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->levelData.size(), 1u);
    // Only the element's own text makes up the ID; the nested elements in front of the x add
    // nothing.
    EXPECT_EQ(data->levelData[0]->levelID, "x");
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "unknown element root/a"));

    // Nested junk alone is no save file.
    EXPECT_FALSE(LevelSaveData::Parse(deep));
    // Nested junk that never closes is not even XML.
    EXPECT_FALSE(LevelSaveData::Parse("<root>" + deep.substr(0, deep.size() / 2)));
}

// Unknown elements do not refuse the file, but 5000 of them must not flood the log. The 25 lines
// allowed include the closing one that says the listing has stopped.
TEST_F(SaveFileBadInput, ManyProblemsMakeABoundedNumberOfLogLines) {
    std::string junk = "<root>";
    for (int i = 0; i < 5000; ++i) junk += "<junk" + std::to_string(i) + "/>";
    junk += "</root>";
    ASSERT_TRUE(LevelSaveData::Parse(junk));
    EXPECT_LE(engine::Log::Lines().size(), 25u);
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "further problems are not listed"));
}

// A name from the file can end up in the log from several places: as the root, right under it, as
// a field, in the awards or levels, and as a list item. Each must cut it.
TEST_F(SaveFileBadInput, AHugeElementNameIsCutInTheLog) {
    const std::string name(100000, 'x');
    for (const std::string& text :
         {"<root><" + name + "/></root>", "<" + name + "/>", InPos("<" + name + "/>"),
          "<root><awards><" + name + "/></awards><levels><" + name + "/></levels></root>",
          InPos("<fastestTimes><" + name + "/></fastestTimes>")}) {
        engine::Log::Clear();
        // The result is left alone, as some of these texts give data and others none; only the log
        // matters here.
        LevelSaveData::Parse(text);
        // Without this check the loop below would pass on an empty log without testing a thing.
        EXPECT_FALSE(engine::Log::Lines().empty());
        for (const auto& line : engine::Log::Lines())
            EXPECT_LT(line.text.size(), 300u) << line.text.substr(0, 80);
    }
}

// The file is sound XML, a root holding one long comment, so its size is the only ground for
// refusing it.
TEST_F(SaveFileBadInput, AHugeFileIsRefusedUnread) {
    testing_support::TempDir dir;
    {
        // The inner block closes the stream at its end, so all bytes are in the file before Load
        // opens it.
        std::ofstream out(dir / "level_save_data.xml", std::ios::binary);
        out << "<root><!--";
        std::string chunk(64 * 1024, 'x');
        // The loop runs on while written equals the limit, so the comment alone ends up larger
        // than maxFileBytes.
        for (std::size_t written = 0; written <= LevelSaveData::maxFileBytes; written += chunk.size())
            out << chunk;
        out << "--></root>";
    }
    EXPECT_FALSE(LevelSaveData::Load((dir / "level_save_data.xml").string()));
    EXPECT_TRUE(save_test::Logged(LogLevel::Error, "larger than any save file"));
}

// The counterpart to the refused file: 5000 records must stay below the size limit and come
// through writing and reading in full and in order.
TEST_F(SaveFileBadInput, ALargeButGenuineFileReads) {
    LevelSaveData data;
    for (int i = 0; i < 5000; ++i) {
        data.levelData.push_back(
            std::make_unique<NavModuleSaveData>(3, "course" + std::to_string(i), "Course"));
    }
    std::string text = data.ToXml();
    // Checked first, so that a text over the limit is not mistaken for a reading error.
    ASSERT_LT(text.size(), LevelSaveData::maxFileBytes);
    auto back = LevelSaveData::Parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->levelData.size(), 5000u);
    EXPECT_EQ(back->levelData.back()->levelID, "course4999");
}

// Load gives none for a missing file and for a broken one, so only the log tells them apart:
// silence for the first, an error for the second.
TEST_F(SaveFileBadInput, LoadTellsAMissingFileFromABrokenOne) {
    testing_support::TempDir dir;
    EXPECT_FALSE(LevelSaveData::Load((dir / "level_save_data.xml").string()));
    EXPECT_TRUE(engine::Log::Lines().empty()) << "a first run is no error";

    // A folder under the save file's name exists but cannot be read, so it counts as broken and
    // not as missing.
    std::filesystem::create_directory(dir / "level_save_data.xml");
    EXPECT_FALSE(LevelSaveData::Load((dir / "level_save_data.xml").string()));
    EXPECT_TRUE(save_test::Logged(LogLevel::Error, "is not a file"));

    dir.Write("broken.xml", "<root><levels>");
    EXPECT_FALSE(LevelSaveData::Load((dir / "broken.xml").string()));
    EXPECT_TRUE(save_test::Logged(LogLevel::Error, "not readable as XML"));

    dir.Write("good.xml", save_test::StandardFixture());
    auto good = LevelSaveData::Load((dir / "good.xml").string());
    ASSERT_TRUE(good);
    EXPECT_EQ(good->levelData.size(), 8u);
}

// Parse keeps the awards as the file has them, and MatchAwardTable then brings them to the 36 of
// the table and returns whether it had to change something. With 2 awards, numbers 2 to 35 are
// added; with 40, the last 4 are dropped.
TEST_F(SaveFileBadInput, AwardListsAreBroughtBackToTheTable) {
    struct Case {
        const char* name;
        std::string awards;
        std::size_t readCount;
        const char* logged;
    };
    std::string oneAward = "<award><totalStars>1</totalStars><currentStars>1</currentStars></award>";
    std::string fortyAwards;
    for (int i = 0; i < 40; ++i) fortyAwards += oneAward;
    const Case cases[] = {
        {"too few", oneAward + oneAward, 2, "awards 2 to 35 were missing and start at 0 stars"},
        {"past the table", fortyAwards, 40, "4 awards past the award table were dropped"},
        {"negative stars", "<award><totalStars>1</totalStars><currentStars>-3</currentStars></award>", 1,
         "award 0 had -3 stars; it has 0 now"},
        {"no stars needed", "<award><totalStars>0</totalStars></award>", 1,
         "award 0 needed 0 stars; it needs 1 again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        auto data = LevelSaveData::Parse("<root><awards>" + c.awards + "</awards></root>");
        ASSERT_TRUE(data);
        // Must be checked before MatchAwardTable, which changes the length.
        EXPECT_EQ(data->awardData.size(), c.readCount);
        EXPECT_TRUE(data->MatchAwardTable());
        EXPECT_TRUE(save_test::Logged(LogLevel::Warning, c.logged));
        ASSERT_EQ(data->awardData.size(), 36u);
        for (const AwardData& award : data->awardData) {
            EXPECT_GE(award.currentStars, 0);
            EXPECT_GE(award.totalStars, 1);
        }
        EXPECT_EQ(data->awardData[35].totalStars, 1);
        // With fewer than 36 awards read, number 35 can only come from the table. With 40 it comes
        // from the file and holds a star, so it differs from the default.
        if (c.readCount < 36) {
            EXPECT_EQ(data->awardData[35], LevelSaveData::defaultAwardData()[35]);
        }
    }
    // New data already fits the table, so the call reports no change and logs nothing.
    LevelSaveData fresh;
    engine::Log::Clear();
    EXPECT_FALSE(fresh.MatchAwardTable());
    EXPECT_TRUE(engine::Log::Lines().empty());
}

}  // namespace
