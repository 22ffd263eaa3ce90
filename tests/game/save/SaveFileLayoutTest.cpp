// The save file's layout: element names, order and value forms, and reading files in the layout of the
// standard XML object serializer the game's files have always been written with.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "SaveFixtures.h"
#include "SaveTestLog.h"
#include "game/save/LevelSaveData.h"
#include "game/save/ModuleSaveData.h"
#include "game/save/XsdValues.h"

namespace {

using engine::LogLevel;

// Checks the XML text that LevelSaveData::ToXml produces and what LevelSaveData::Parse makes of
// such text. Some tests build records in memory and inspect the output, either as one string or
// through pugixml as a second reader; others hand Parse a fixture or a short literal and look at
// the records it returns, and the round-trip tests join both directions. ChildNames serves the
// order checks: it lists element children in document order and passes over text and comments, so
// one vector comparison covers names, order and count. The log is shared state that SetUp
// prepares, and tests about skipped content read its warnings after parsing.
std::vector<std::string> ChildNames(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) names.emplace_back(child.name());
    }
    return names;
}

class SaveFileLayout : public ::testing::Test {
protected:
    void SetUp() override { save_test::QuietLog(); }
};

// Compares the whole text, so indentation, line ends, the form of an empty element and the final
// newline count as well. The tests that go through a parser cannot see any of these.
TEST_F(SaveFileLayout, WritesTheSerializerLayoutExactly) {
    LevelSaveData data;
    // One derived record with names and one default base record put both filled and empty strings
    // into the text. The two times are never set, so INF in the expected text is how a fresh
    // record's infinity is written.
    data.levelData.push_back(std::make_unique<TackJibeModuleSaveData>("tackjibe", "TackingJibing"));
    data.levelData.push_back(std::make_unique<BaseModuleSaveData>());
    // A single award keeps the expected text short. Entry 3 is a useful one because its
    // description contains a less-than sign, which must come out escaped.
    data.awardData = {LevelSaveData::defaultAwardData()[3]};
    data.awardData[0].currentStars = 1;

    const char* expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <saveFileVersion>1.1</saveFileVersion>\n"
        "  <levels>\n"
        "    <tackJibeModuleSaveData>\n"
        "      <levelID>tackjibe</levelID>\n"
        "      <levelName>TackingJibing</levelName>\n"
        "      <completedTackCourse>false</completedTackCourse>\n"
        "      <completedTackCourseInTime>false</completedTackCourseInTime>\n"
        "      <bestTackCompletionTime>INF</bestTackCompletionTime>\n"
        "      <completedJibeCourse>false</completedJibeCourse>\n"
        "      <completedJibeCourseInTime>false</completedJibeCourseInTime>\n"
        "      <bestJibeCompletionTime>INF</bestJibeCompletionTime>\n"
        "    </tackJibeModuleSaveData>\n"
        "    <moduleSaveData>\n"
        "      <levelID />\n"
        "      <levelName />\n"
        "    </moduleSaveData>\n"
        "  </levels>\n"
        "  <awards>\n"
        "    <award>\n"
        "      <courseName>Points of Sail</courseName>\n"
        "      <description>Complete EASY with no mistakes in &lt; 40 seconds</description>\n"
        "      <oneSignalTag>award_earned-learning-point_of_sail-04</oneSignalTag>\n"
        "      <totalStars>1</totalStars>\n"
        "      <currentStars>1</currentStars>\n"
        "    </award>\n"
        "  </awards>\n"
        "</root>\n";
    EXPECT_EQ(data.ToXml(), expected);
}

// Saves one record of each kind in a single file, then compares element names and field lists by
// position. Swapped fields fail just like missing ones, because the lists are compared as vectors.
TEST_F(SaveFileLayout, EveryRecordKindHasItsElementAndFieldOrder) {
    struct Case {
        std::unique_ptr<BaseModuleSaveData> record;
        const char* element;
        std::vector<std::string> fields;
    };
    // The unique_ptr makes Case movable but not copyable. The cases are therefore pushed one by
    // one; a braced list for the vector would have to copy its elements.
    std::vector<Case> cases;
    // A base record with a course type set still gets the plain element name, and no child element
    // carries the type.
    cases.push_back({std::make_unique<BaseModuleSaveData>(BaseModuleSaveData::ModuleType::Dock),
                     "moduleSaveData",
                     {"levelID", "levelName"}});
    // The names are compared letter for letter, completedAdancedPerfect included. A name is the
    // key by which a stored value is found again, so a changed spelling would leave the value in
    // existing files unread and the field at its default.
    cases.push_back({std::make_unique<POSModuleSaveData>(),
                     "posModuleSaveData",
                     {"levelID", "levelName", "completedLearnMode", "completedBasicMode",
                      "completedBasicPerfect", "completedBasicInTime", "completedAdvancedMode",
                      "completedAdancedPerfect", "completedAdvancedInTime", "basicModeBestTime",
                      "basicModeBestAccuracy", "advancedModeBestTime", "advancedModeBestAccuracy"}});
    cases.push_back({std::make_unique<TrimModuleSaveData>(),
                     "trimModuleSaveData",
                     {"levelID", "levelName", "completedLearnMode", "highestAccuracy", "fastestTime"}});
    cases.push_back({std::make_unique<TackJibeModuleSaveData>(),
                     "tackJibeModuleSaveData",
                     {"levelID", "levelName", "completedTackCourse", "completedTackCourseInTime",
                      "bestTackCompletionTime", "completedJibeCourse", "completedJibeCourseInTime",
                      "bestJibeCompletionTime"}});
    cases.push_back({std::make_unique<RoWModuleSaveData>(),
                     "rowModuleSaveData",
                     {"levelID", "levelName", "completedScenarios", "perfectScenarios"}});
    cases.push_back({std::make_unique<DockingModuleSaveData>(),
                     "dockingModuleSaveData",
                     {"levelID", "levelName", "completedWindward", "completedCrosswind",
                      "completedWindwardPerfect", "completedCrosswindPerfect"}});
    // The argument is the number of inGameStars. It does not show in the field list, because
    // ChildNames looks only one level down; ArraysHoldBooleanAndFloatItems checks the items.
    cases.push_back({std::make_unique<NavModuleSaveData>(2),
                     "navModuleSaveData",
                     {"levelID", "levelName", "inGameStars", "fastestTimes", "fewestTacks"}});
    cases.push_back({std::make_unique<ApparentWindModuleSaveData>(),
                     "appWindModuleSaveData",
                     {"levelID", "levelName", "readAllInstructions", "clickedAllPointsOfSailLightWind",
                      "clickedAllPointsOfSailHeavyWind"}});

    LevelSaveData data;
    // Storing clones also tests DeepClone: a clone that lost its derived class would be written as
    // moduleSaveData and fail the name check below.
    for (auto& c : cases) data.levelData.push_back(c.record->DeepClone());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(data.ToXml().c_str()));
    pugi::xml_node root = document.child("root");
    EXPECT_STREQ(root.attribute("xmlns:xsi").value(), "http://www.w3.org/2001/XMLSchema-instance");
    EXPECT_STREQ(root.attribute("xmlns:xsd").value(), "http://www.w3.org/2001/XMLSchema");
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"saveFileVersion", "levels", "awards"}));
    EXPECT_STREQ(root.child_value("saveFileVersion"), "1.1");

    std::vector<pugi::xml_node> records;
    for (pugi::xml_node record : root.child("levels").children()) records.push_back(record);
    // This has to stop the test on a mismatch, because the loop below indexes records by the
    // number of cases and would read past the end if one were missing.
    ASSERT_EQ(records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_STREQ(records[i].name(), cases[i].element);
        EXPECT_EQ(ChildNames(records[i]), cases[i].fields) << cases[i].element;
    }

    std::vector<pugi::xml_node> awards;
    for (pugi::xml_node award : root.child("awards").children()) awards.push_back(award);
    // The test adds no awards itself. A new LevelSaveData starts with the 36 entries of the
    // default table, and all of them are written even with no star earned.
    ASSERT_EQ(awards.size(), 36u);
    EXPECT_STREQ(awards[0].name(), "award");
    EXPECT_EQ(ChildNames(awards[0]), (std::vector<std::string>{"courseName", "description", "oneSignalTag",
                                                               "totalStars", "currentStars"}));
}

// An array is written as one element named after the field, with a child for each item named after
// the item's type.
TEST_F(SaveFileLayout, ArraysHoldBooleanAndFloatItems) {
    LevelSaveData data;
    auto nav = std::make_unique<NavModuleSaveData>(3, "marina_tour", "MarinaTour");
    nav->inGameStars[1] = true;
    // These values have exact binary forms, so the expected text 118.75 does not depend on how the
    // writer rounds.
    nav->fastestTimes = {118.75f, 0, 97.5f};
    data.levelData.push_back(std::move(nav));
    auto row = std::make_unique<RoWModuleSaveData>();
    row->completedScenarios[0] = true;
    data.levelData.push_back(std::move(row));

    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(data.ToXml().c_str()));
    pugi::xml_node navElement = document.child("root").child("levels").child("navModuleSaveData");
    // Three stars come from the constructor argument 3, while fastestTimes is a fixed array of
    // three whatever the argument is.
    EXPECT_EQ(ChildNames(navElement.child("inGameStars")), (std::vector<std::string>(3, "boolean")));
    EXPECT_EQ(ChildNames(navElement.child("fastestTimes")), (std::vector<std::string>(3, "float")));
    EXPECT_STREQ(navElement.child("inGameStars").first_child().child_value(), "false");
    EXPECT_STREQ(navElement.child("inGameStars").first_child().next_sibling().child_value(), "true");
    EXPECT_STREQ(navElement.child("fastestTimes").first_child().child_value(), "118.75");
    // The test never sets fewestTacks, so this is its default: the largest 32-bit signed integer,
    // which no stored count can exceed.
    EXPECT_STREQ(navElement.child_value("fewestTacks"), "2147483647");
    pugi::xml_node rowElement = document.child("root").child("levels").child("rowModuleSaveData");
    // Nothing touched perfectScenarios, yet all five items are present: default values are written
    // out, not left away.
    EXPECT_EQ(ChildNames(rowElement.child("perfectScenarios")), (std::vector<std::string>(5, "boolean")));
    EXPECT_STREQ(rowElement.child("completedScenarios").first_child().child_value(), "true");
}

// Infinity must pass through the text form and also through the range check on reading, which
// refuses INF for other times such as basicModeBestTime.
TEST_F(SaveFileLayout, AFreshTackJibeRecordKeepsItsInfiniteTimes) {
    LevelSaveData data;
    data.levelData.push_back(std::make_unique<TackJibeModuleSaveData>("tj", "TackingJibing"));
    auto back = LevelSaveData::Parse(data.ToXml());
    ASSERT_TRUE(back);
    // The record is handed over here, so its slot in levelData must not be used afterwards.
    auto tackJibe = ModuleSaveDataAs<TackJibeModuleSaveData>(std::move(back->levelData.at(0)));
    ASSERT_TRUE(tackJibe);
    // std::isinf is also true for negative infinity, hence the separate check of the sign.
    EXPECT_TRUE(std::isinf(tackJibe->bestTackCompletionTime) && tackJibe->bestTackCompletionTime > 0);
    EXPECT_TRUE(std::isinf(tackJibe->bestJibeCompletionTime) && tackJibe->bestJibeCompletionTime > 0);
}

// The fixture holds one record of each of the eight kinds at a known position, so the blocks below
// can address them by index.
TEST_F(SaveFileLayout, ReadsAFileOfTheStandardSerializer) {
    // Byte-order mark, declared encoding, both namespace declarations, CR LF line ends, "1E-05", INF.
    std::string fixture = save_test::ReadFixture("standard_serializer_layout.xml");
    // ReadFixture gives an empty string when the file cannot be opened. Stopping here shows that
    // cause instead of a parse failure further down.
    ASSERT_FALSE(fixture.empty());
    auto data = LevelSaveData::Parse(fixture);
    ASSERT_TRUE(data);
    // Skipped content is logged as a warning, so a count of zero shows that the file was taken in
    // whole and not merely accepted.
    EXPECT_EQ(save_test::CountAt(LogLevel::Warning) + save_test::CountAt(LogLevel::Error), 0);
    // The f suffix matters: 1.1 has no exact binary form, and the nearest float differs from the
    // nearest double, so comparing with plain 1.1 would fail.
    EXPECT_EQ(data->saveFileVersion, 1.1f);
    ASSERT_EQ(data->levelData.size(), 8u);

    // Each block works on a clone, which leaves the list in data complete for the blocks after it.
    auto pos = ModuleSaveDataAs<POSModuleSaveData>(data->levelData[0]->DeepClone());
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->levelID, "pos");
    EXPECT_EQ(pos->levelName, "PointsOfSail");
    EXPECT_TRUE(pos->completedLearnMode && pos->completedBasicMode && pos->completedBasicInTime);
    EXPECT_FALSE(pos->completedBasicPerfect || pos->completedAdancedPerfect);
    EXPECT_EQ(pos->basicModeBestTime, 37.25f);
    EXPECT_EQ(pos->basicModeBestAccuracy, 0.9f);

    const BaseModuleSaveData& plain = *data->levelData[1];
    // For a reference to a polymorphic object typeid gives the actual class. This proves that the
    // record is exactly the base class, where a dynamic_cast would accept a derived record too.
    EXPECT_EQ(typeid(plain), typeid(BaseModuleSaveData));
    EXPECT_EQ(plain.levelID, "docking_intro");
    EXPECT_EQ(plain.levelName, "");

    auto trim = ModuleSaveDataAs<TrimModuleSaveData>(data->levelData[2]->DeepClone());
    ASSERT_TRUE(trim);
    EXPECT_EQ(trim->highestAccuracy, 0.875f);
    EXPECT_EQ(trim->fastestTime, 101.5f);

    auto tackJibe = ModuleSaveDataAs<TackJibeModuleSaveData>(data->levelData[3]->DeepClone());
    ASSERT_TRUE(tackJibe);
    // 52.4 cannot be held exactly either. Equality holds only if the reader rounds to the same
    // nearest float as the literal.
    EXPECT_EQ(tackJibe->bestTackCompletionTime, 52.4f);
    EXPECT_TRUE(std::isinf(tackJibe->bestJibeCompletionTime));
    // The course type is not among the written fields; the class chosen from the element name
    // supplies it.
    EXPECT_EQ(tackJibe->CourseType(), BaseModuleSaveData::ModuleType::TackJibe);

    auto row = ModuleSaveDataAs<RoWModuleSaveData>(data->levelData[4]->DeepClone());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->completedScenarios, (std::array<bool, 5>{true, true, false, true, false}));
    EXPECT_EQ(row->perfectScenarios, (std::array<bool, 5>{true, false, false, false, false}));

    auto docking = ModuleSaveDataAs<DockingModuleSaveData>(data->levelData[5]->DeepClone());
    ASSERT_TRUE(docking);
    EXPECT_TRUE(docking->completedWindward && docking->completedWindwardPerfect);
    EXPECT_FALSE(docking->completedCrosswind || docking->completedCrosswindPerfect);

    auto nav = ModuleSaveDataAs<NavModuleSaveData>(data->levelData[6]->DeepClone());
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->inGameStars, (std::vector<bool>{true, false, true}));
    // Exact comparison on the third item pins the reading of exponent notation; a reader that
    // stopped at the E would return 1.
    EXPECT_EQ(nav->fastestTimes, (std::array<float, 3>{118.75f, 0, 1e-5f}));
    EXPECT_EQ(nav->fewestTacks, 2147483647);

    auto appWind = ModuleSaveDataAs<ApparentWindModuleSaveData>(data->levelData[7]->DeepClone());
    ASSERT_TRUE(appWind);
    EXPECT_TRUE(appWind->readAllInstructions && appWind->clickedAllPointsOfSailLightWind);
    EXPECT_FALSE(appWind->clickedAllPointsOfSailHeavyWind);
    // The name is compared as it stands in the file, since reading carries levelName over letter
    // by letter.
    EXPECT_EQ(appWind->levelName, "ApparentlWind");

    // The loop below indexes both lists up to 36, so a shorter list must end the test here.
    ASSERT_EQ(data->awardData.size(), 36u);
    // The award texts in the file must match the built-in table entry by entry, while currentStars
    // is the part that holds progress. It is checked apart: entries 0, 19 and 22 have earned
    // stars, entry 1 has none.
    auto table = LevelSaveData::defaultAwardData();
    for (std::size_t i = 0; i < 36; ++i) {
        EXPECT_EQ(data->awardData[i].courseName, table[i].courseName) << i;
        EXPECT_EQ(data->awardData[i].description, table[i].description) << i;
        EXPECT_EQ(data->awardData[i].oneSignalTag, table[i].oneSignalTag) << i;
        EXPECT_EQ(data->awardData[i].totalStars, table[i].totalStars) << i;
    }
    EXPECT_EQ(data->awardData[0].currentStars, 1);
    EXPECT_EQ(data->awardData[19].currentStars, 2);
    EXPECT_EQ(data->awardData[22].currentStars, 3);
    EXPECT_EQ(data->awardData[1].currentStars, 0);
}

// Compares the second output with the first and not with the fixture, because ToXml writes neither
// the byte-order mark nor the CR LF line ends that the fixture has.
TEST_F(SaveFileLayout, TheSerializerFileSurvivesARoundTrip) {
    auto first = LevelSaveData::Parse(save_test::ReadFixture("standard_serializer_layout.xml"));
    ASSERT_TRUE(first);
    std::string written = first->ToXml();
    auto second = LevelSaveData::Parse(written);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ToXml(), written);
    // Equal texts alone would also result if the first reading had lost records, since both
    // outputs would then lack them. The count rules that out.
    EXPECT_EQ(second->levelData.size(), 8u);
}

// Builds a little-endian UTF-16 copy of the fixture: the mark FF FE, then each character as its
// byte followed by a zero byte, so the letter A becomes 41 00.
TEST_F(SaveFileLayout, ReadsAFileSavedAsUtf16) {
    // The UTF-8 mark is three bytes long. With an empty string, as after a failed read, substr
    // would throw std::out_of_range.
    std::string utf8 =
        save_test::ReadFixture("standard_serializer_layout.xml").substr(3);  // without its mark
    std::string utf16 = "\xFF\xFE";
    for (char c : utf8) {
        // Adding a zero byte is a correct conversion only for ASCII. The cast is needed because
        // char may be signed: a byte such as C3 would then be negative and pass the comparison.
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "the fixture is plain ASCII";
        utf16 += c;
        // The zero is appended as a single char. As a string literal it would count as empty text
        // and add nothing.
        utf16 += '\0';
    }
    auto data = LevelSaveData::Parse(utf16);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->levelData.size(), 8u);
    // This description holds an escaped character, so it shows that escapes are still resolved
    // after the change of encoding.
    EXPECT_EQ(data->awardData[3].description, "Complete EASY with no mistakes in < 40 seconds");
}

// The element name alone decides which class is created. Both records have the same single field,
// so nothing else could tell them apart.
TEST_F(SaveFileLayout, RecordKindsAreToldApartByElementName) {
    auto data = LevelSaveData::Parse(
        "<root><levels>"
        "<posModuleSaveData><levelID>pos</levelID></posModuleSaveData>"
        "<moduleSaveData><levelID>base</levelID></moduleSaveData>"
        "</levels></root>");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->levelData.size(), 2u);
    const BaseModuleSaveData& first = *data->levelData[0];
    const BaseModuleSaveData& second = *data->levelData[1];
    EXPECT_EQ(typeid(first), typeid(POSModuleSaveData));
    EXPECT_EQ(data->levelData[0]->CourseType(), BaseModuleSaveData::ModuleType::POS);
    EXPECT_EQ(typeid(second), typeid(BaseModuleSaveData));
    // A plain record has no element for its course type, so after reading it is _notSet.
    EXPECT_EQ(data->levelData[1]->CourseType(), BaseModuleSaveData::ModuleType::_notSet);
    EXPECT_EQ(data->levelData[1]->levelID, "base");
}

// A field without an element keeps what the record's constructor gave it. The position among
// siblings does not matter either: completedJibeCourse stands before levelID here, the reverse of
// the written order.
TEST_F(SaveFileLayout, MissingElementsKeepTheDefaultsAndAnyOrderReads) {
    auto data = LevelSaveData::Parse(
        "<root><levels>"
        "<tackJibeModuleSaveData><completedJibeCourse>true</completedJibeCourse><levelID>tj</levelID>"
        "</tackJibeModuleSaveData>"
        "<navModuleSaveData><fewestTacks>7</fewestTacks></navModuleSaveData>"
        "</levels></root>");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->saveFileVersion, 1.1f);
    // A file without an awards element gets the whole default table. One that has the element gets
    // just the awards listed in it, as the next test shows with a single award.
    EXPECT_EQ(data->awardData, LevelSaveData::defaultAwardData());
    auto tackJibe = ModuleSaveDataAs<TackJibeModuleSaveData>(std::move(data->levelData.at(0)));
    ASSERT_TRUE(tackJibe);
    EXPECT_EQ(tackJibe->levelID, "tj");
    EXPECT_TRUE(tackJibe->completedJibeCourse);
    EXPECT_TRUE(std::isinf(tackJibe->bestTackCompletionTime));
    auto nav = ModuleSaveDataAs<NavModuleSaveData>(std::move(data->levelData.at(1)));
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->fewestTacks, 7);
    // The number of stars is not fixed by the class, so a record whose file names none has an
    // empty list, while fastestTimes still has its three zeros.
    EXPECT_TRUE(nav->inGameStars.empty());
    EXPECT_EQ(nav->fastestTimes, (std::array<float, 3>{0, 0, 0}));

    // A root without children still gives usable data, with version and award table both taken
    // from the defaults.
    auto bare = LevelSaveData::Parse("<root/>");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->saveFileVersion, 1.1f);
    EXPECT_EQ(bare->awardData.size(), 36u);
}

// Content the reader does not know costs only itself: its neighbours are still read, and a warning
// gives the path of what was passed over.
TEST_F(SaveFileLayout, UnknownAndRepeatedElementsAreSkippedAndNamed) {
    auto data = LevelSaveData::Parse(
        "<root><saveFileVersion>1.1</saveFileVersion><weather>fog</weather>"
        "<levels><sonarModuleSaveData><levelID>x</levelID></sonarModuleSaveData>"
        "<trimModuleSaveData><levelID>first</levelID><levelID>second</levelID><colour>red</colour>"
        "</trimModuleSaveData></levels>"
        "<awards><medal/><award><currentStars>1</currentStars></award></awards></root>");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->levelData.size(), 1u);
    // When an element is repeated the first one counts, and the second is only reported.
    EXPECT_EQ(data->levelData[0]->levelID, "first");
    // The skipped medal takes no place in the list, so the award after it becomes entry 0.
    ASSERT_EQ(data->awardData.size(), 1u);
    EXPECT_EQ(data->awardData[0].currentStars, 1);
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "root/weather"));
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "unknown record root/levels/sonarModuleSaveData"));
    // The number in brackets belongs to the path in the file and is not an index into levelData:
    // the path says 1, but the record is levelData[0].
    EXPECT_TRUE(
        save_test::Logged(LogLevel::Warning, "repeated element root/levels/trimModuleSaveData[1]/levelID"));
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "trimModuleSaveData[1]/colour"));
    EXPECT_TRUE(save_test::Logged(LogLevel::Warning, "root/awards/medal"));
}

TEST_F(SaveFileLayout, TextsOfEveryKindReadBack) {
    LevelSaveData data;
    auto record = std::make_unique<BaseModuleSaveData>();
    // Covers the five characters for which XML has predefined entities: ampersand, both angle
    // brackets and both kinds of quote.
    record->levelID = "a&b <c> \"d\" 'e'";
    // Written raw, this text would not come back: XML readers turn CR LF into a single LF, and XML
    // 1.0 does not allow the character 01. The space after the hex escape must stay, because the c
    // of the next word is a hex digit and would be drawn into the escape.
    record->levelName = "  two\r\nlines\tand \x01 control  ";
    data.levelData.push_back(std::move(record));
    // Text made only of blanks is easily lost, since XML readers may drop it between tags; pugixml
    // does so with its default options. The other name covers characters outside ASCII.
    data.levelData.push_back(
        std::make_unique<BaseModuleSaveData>(BaseModuleSaveData::ModuleType::Nav, "Überfahrt", "   "));
    auto back = LevelSaveData::Parse(data.ToXml());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->levelData[0]->levelID, "a&b <c> \"d\" 'e'");
    EXPECT_EQ(back->levelData[0]->levelName, "  two\r\nlines\tand \x01 control  ");
    EXPECT_EQ(back->levelData[1]->levelID, "Überfahrt");
    EXPECT_EQ(back->levelData[1]->levelName, "   ");
}

TEST_F(SaveFileLayout, EveryFloatFormSurvivesARoundTrip) {
    LevelSaveData data;
    auto pos = std::make_unique<POSModuleSaveData>();
    pos->basicModeBestTime = 1e-7f;
    // Negative zero compares equal to zero, so only the std::signbit check after reading can tell
    // whether the sign was kept.
    pos->basicModeBestAccuracy = -0.0f;
    pos->advancedModeBestTime = 1.0e6f;  // the longest time a record keeps
    pos->advancedModeBestAccuracy = 1;
    data.levelData.push_back(std::move(pos));
    auto tackJibe = std::make_unique<TackJibeModuleSaveData>();
    // Floats just below 60 are about 0.0000038 apart, and this is the last one before 60. A writer
    // limited to six significant digits would turn it into 60.
    tackJibe->bestJibeCompletionTime = 59.999996f;
    data.levelData.push_back(std::move(tackJibe));
    auto back = LevelSaveData::Parse(data.ToXml());
    ASSERT_TRUE(back);
    auto read = ModuleSaveDataAs<POSModuleSaveData>(std::move(back->levelData.at(0)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->basicModeBestTime, 1e-7f);
    EXPECT_TRUE(std::signbit(read->basicModeBestAccuracy));
    EXPECT_EQ(read->advancedModeBestTime, 1.0e6f);
    EXPECT_EQ(read->advancedModeBestAccuracy, 1);
    auto readTackJibe = ModuleSaveDataAs<TackJibeModuleSaveData>(std::move(back->levelData.at(1)));
    ASSERT_TRUE(readTackJibe);
    EXPECT_TRUE(std::isinf(readTackJibe->bestTackCompletionTime));
    EXPECT_EQ(readTackJibe->bestJibeCompletionTime, 59.999996f);
    // The lexical forms themselves hold every float, also those no record may keep.
    for (float value : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::denorm_min(), -0.0f}) {
        auto parsed = xsd::ParseFloat(xsd::FormatFloat(value));
        ASSERT_TRUE(parsed) << value;
        EXPECT_EQ(*parsed, value);
        EXPECT_EQ(std::signbit(*parsed), std::signbit(value));
    }
}

}  // namespace
