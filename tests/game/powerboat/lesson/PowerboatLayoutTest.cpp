// The lesson's layout file: the shipped one reads cleanly, and every kind of mistake is named and leaves the
// standard value in its place.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/lessons/powerboat/PowerboatLayout.h"

namespace {

TEST(PowerboatLayout, TheShippedLayoutReadsWithoutAProblem) {
    std::ifstream in(std::string(BOWLINE_SOURCE_DIR) + "/assets/levels/powerboat.json");
    std::stringstream text;
    text << in.rdbuf();
    const PowerboatLayoutResult result = ParsePowerboatLayout(text.str(), "levels/powerboat");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    EXPECT_EQ(result.layout.exercises.size(), 7u);
    EXPECT_EQ(result.layout.exercises.front(), "throttles");
}

TEST(PowerboatLayout, TheOrderAndCountsComeFromTheFile) {
    const PowerboatLayoutResult r = ParsePowerboatLayout(
        R"({"exercises": ["mooring", "throttles"], "testCounts": {"curve": 5}, "mooringBuoy": [3, 4]})", "t");
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(r.layout.exercises, (std::vector<std::string>{"mooring", "throttles"}));
    EXPECT_EQ(r.layout.curveTests, 5);
    // The text doesn't mention this count, so it keeps its standard value of 3. Naming one entry
    // of testCounts leaves the others alone.
    EXPECT_EQ(r.layout.standingTurnTests, 3);
    // A position is written as two numbers, and the second one is z, not y.
    EXPECT_FLOAT_EQ(r.layout.mooringBuoy.z, 4);
}

TEST(PowerboatLayout, MistakesAreNamedAndKeepTheStandardValues) {
    struct Case {
        const char* text;
        const char* mentions;
        bool standardOrder = true;  // a repeated name keeps the rest of the file's order
    };
    // Each text holds one mistake, because only the first problem is looked at. Counts of 0 and
    // 2.5 get the same message, so a count must be a whole number as well as in range. Three
    // slalom points fail because one is left without a partner.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"exercises": ["sailing"]})", "is not an exercise"},
        {R"({"exercises": ["docking", "docking"]})", "listed twice", false},
        {R"({"exercises": "docking"})", "not a list"},
        {R"({"exercises": []})", "names no exercise"},
        {R"({"testCounts": {"curve": 0}})", "from 1 to 50"},
        {R"({"testCounts": {"curve": 2.5}})", "from 1 to 50"},
        {R"({"spawn": {"position": [1]}})", "not a position"},
        {R"({"spawn": {"position": [1e9, 0]}})", "outside"},
        {R"({"pontoon": {"heading": "north"}})", "not a heading"},
        {R"({"slalom": [[0, 1], [2, 3], [4, 5]]})", "in pairs"},
        {R"({"harbour": 1})", "not a part of the powerboat layout"},
    };
    const PowerboatLayout standard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PowerboatLayoutResult r = ParsePowerboatLayout(c.text, "levels/powerboat");
        // This has to stop the test, since the next lines call front(), which is undefined on an
        // empty list.
        ASSERT_FALSE(r.problems.empty());
        EXPECT_NE(r.problems.front().find(c.mentions), std::string::npos) << r.problems.front();
        // The name passed to the parser must appear in the message, so that a reader knows which
        // file to correct.
        EXPECT_NE(r.problems.front().find("levels/powerboat"), std::string::npos);
        if (c.standardOrder) {
            EXPECT_EQ(r.layout.exercises, standard.exercises);
        } else {
            // A repeated name is reported but doesn't throw the list away: the first "docking"
            // stays and the second is dropped.
            EXPECT_EQ(r.layout.exercises, std::vector<std::string>{"docking"});
        }
        // These hold for every case, so a bad count or an odd slalom list must leave the standard
        // value whole and not half applied.
        EXPECT_EQ(r.layout.curveTests, standard.curveTests);
        EXPECT_EQ(r.layout.slalom.size(), standard.slalom.size());
    }
}

}  // namespace
