/*
 * Holds the phrase key tables and the language numbering to values written out by hand, so a
 * renamed, reordered, added or repeated key fails here. The LKeys entries are compared one by one
 * and by field name, and the TextKeys are then checked against them for clashes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/localization/LKeys.h"
#include "game/localization/Language.h"
#include "game/localization/TextKeys.h"

namespace {

// The groups add up to 13 + 19 + 4 + 3 + 5 + 5 + 3 + 5 + 1 = 58 keys. A new key must be added here
// at the same place as in the table.
TEST(LKeysTest, HoldsTheFiftyEightKeysInDeclarationOrder) {
    std::vector<std::string> expected = {
        "gInIrons",      "gCloseHauled",   "gCloseReach", "gBeamReach",   "gBroadReach",      "gRun",
        "gPortTack",     "gStarboardTack", "gLanguage",   "gSelLanguage", "gExitApplication", "gReturntoMain",
        "gRestartModule"};
    // The shorter prefix from 10 on keeps the number at three digits: awah009 is followed by
    // awah010.
    for (int i = 1; i <= 19; ++i) expected.push_back((i < 10 ? "awah00" : "awah0") + std::to_string(i));
    for (int i = 1; i <= 4; ++i) expected.push_back("awgm00" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) expected.push_back("posmm00" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) expected.push_back("rowm00" + std::to_string(i));
    for (const char* key :
         {"Harbor Tour", "Night Course", "Island Tour", "BVI Tour", "TackingMasterCourse"}) {
        expected.push_back(key);
    }
    for (int i = 1; i <= 3; ++i) expected.push_back("sc00" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) expected.push_back("sh00" + std::to_string(i));
    expected.push_back("tkm001");

    // An assertion rather than an expectation, because the loop below indexes both lists with the
    // same counter.
    ASSERT_EQ(LKeys::All().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(LKeys::All()[i].key, expected[i]) << "entry " << i;
}

TEST(LKeysTest, KeyEqualsFieldNameExceptTheSixNamedOnes) {
    const std::set<std::string> renamed = {"gReturnToMain", "HarborTour", "NightCourse", "IslandTour",
                                           "BVITour"};
    std::set<std::string_view> fields;
    for (const auto& entry : LKeys::All()) {
        // insert reports false in its second member when the field was already in the set.
        EXPECT_TRUE(fields.insert(entry.field).second) << "field listed twice: " << entry.field;
        if (renamed.count(std::string(entry.field))) {
            EXPECT_NE(entry.field, entry.key);
        } else {
            EXPECT_EQ(entry.field, entry.key);
        }
    }
    EXPECT_EQ(LKeys::gReturnToMain, "gReturntoMain");
    EXPECT_EQ(LKeys::BVITour, "BVI Tour");
}

TEST(TextKeysTest, KeysAreUniqueAndNeverClashWithCodeKeys) {
    std::set<std::string_view> keys;
    // The code keys go in first, so a failed insert below means either a clash with one of them or
    // a text key listed twice.
    for (const auto& entry : LKeys::All()) keys.insert(entry.key);
    for (std::string_view key : TextKeys::All()) {
        EXPECT_FALSE(key.empty());
        EXPECT_TRUE(keys.insert(key).second) << "key used twice: " << key;
    }
}

// The numbers are fixed because reordering the enumerators would give stored values another
// meaning.
TEST(LanguageTest, EnumeratorsHaveTheirStoredValues) {
    EXPECT_EQ(static_cast<int>(Language::en_us), 0);
    EXPECT_EQ(static_cast<int>(Language::de_de), 1);
    EXPECT_EQ(LanguageCount, 2);
}

}  // namespace
