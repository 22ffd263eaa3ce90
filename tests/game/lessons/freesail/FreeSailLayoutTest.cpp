// The free-sailing layout file: the shipped file reads cleanly, and every kind of bad input gives a line
// that names the place and a harbour that still works.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "game/lessons/freesail/FreeSailLayout.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace freesail_test {
namespace {

using engine::Vector3;

// Matches on a substring, so an expected text can leave out the start or the end of the line it
// looks for. It stops at the first hit and says nothing about how many lines match.
bool Mentions(const FreeSailLayoutResult& result, const std::string& text) {
    for (const std::string& line : result.problems) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Joins the lines for failure messages, so a failed check shows what the parser did report. Gives
// an empty string when there were no problems.
std::string Problems(const FreeSailLayoutResult& result) {
    std::string all;
    for (const std::string& line : result.problems) all += line + "\n";
    return all;
}

// Opens the file in the source tree directly and hands its text to ParseFreeSailLayout, so the
// result doesn't depend on where BOWLINE_ASSETS points.
TEST(FreeSailLayoutFile, TheShippedLayoutReadsWithoutAProblem) {
    std::ifstream file(std::string(BOWLINE_SOURCE_DIR) + "/assets/levels/freesail.json");
    // Stops the test here: an unopened file would otherwise be parsed as empty text and fail as a
    // bad layout, hiding the real cause.
    ASSERT_TRUE(file) << "assets/levels/freesail.json is missing";
    std::stringstream text;
    text << file.rdbuf();
    const FreeSailLayoutResult result = ParseFreeSailLayout(text.str());
    EXPECT_TRUE(result.problems.empty()) << Problems(result);
    EXPECT_FALSE(result.usedOpenWater);
    const FreeSailLayout& l = result.layout;
    // The counts are lower bounds, so islands, boats or marks can be added to the shipped file
    // without touching this test.
    EXPECT_GE(l.islands.size(), 2u);
    EXPECT_GE(l.pontoons.size(), 1u);
    EXPECT_GE(l.mooredBoats.size(), 3u);
    EXPECT_GE(l.marks.size(), 6u);
    EXPECT_TRUE(l.boundary.Contains(l.spawn.position));
    // Centre plus half the size is the corner of the boundary with the largest coordinates, so the
    // world edge has to reach at least that far on each axis.
    EXPECT_TRUE(l.worldEdge.Contains(l.boundary.center + l.boundary.size * 0.5f));
}

TEST(FreeSailLayoutFile, AnEmptyLayoutIsOpenWaterToSail) {
    // An object with no keys is still a layout, so the parser goes through its sections and
    // reports them separately, unlike text that can't be read as an object at all.
    const FreeSailLayoutResult reread = ParseFreeSailLayout("{}");
    // An empty file is told about section by section, and sails open water: no second harbour hides in
    // the code.
    EXPECT_TRUE(Mentions(reread, "islands: missing; none are placed"));
    EXPECT_TRUE(Mentions(reread, "marks: missing; none are placed"));
    EXPECT_TRUE(Mentions(reread, "spawn: missing; the boat starts in the middle of the sailing area"));
    const FreeSailLayout& l = reread.layout;
    EXPECT_TRUE(l.islands.empty());
    EXPECT_TRUE(l.pontoons.empty());
    EXPECT_TRUE(l.mooredBoats.empty());
    EXPECT_TRUE(l.marks.empty());
    EXPECT_TRUE(l.boundary.Contains(l.spawn.position));
    EXPECT_TRUE(l.worldEdge.Contains(l.boundary.center + l.boundary.size * 0.5f));
    // The shore lies towards larger z, so a start with z below quayZ - 3 is more than 3 units out
    // from the quay on the water side.
    EXPECT_LT(l.spawn.position.z, l.town.quayZ - 3) << "the boat starts afloat, off the quay";
    // The default-constructed layout has to keep the same two rules without the parser's help,
    // because its values are what bad sections fall back to.
    const FreeSailLayout plain;
    EXPECT_TRUE(plain.boundary.Contains(plain.spawn.position));
    EXPECT_TRUE(plain.worldEdge.Contains(plain.boundary.center + plain.boundary.size * 0.5f));
}

TEST(FreeSailLayoutFile, AFileThatIsNotALayoutIsNamedAndGivesOpenWater) {
    // Two ways to fail: the empty, cut-off and wrongly bracketed texts are not JSON, while the
    // list, the string and null are valid JSON whose top level is not an object. Both have to end
    // in the same single line.
    for (const char* text :
         {"", "{ \"spawn\": ", "[1, 2, 3]", "\"harbour\"", "null", "{ \"islands\": [ } ]"}) {
        SCOPED_TRACE(text);
        const FreeSailLayoutResult result = ParseFreeSailLayout(text, "test.json");
        EXPECT_TRUE(result.usedOpenWater);
        // An assertion rather than an expectation, because the next checks index problems[0].
        ASSERT_EQ(result.problems.size(), 1u);
        // A search with rfind from position 0 can match only at the very start, so this checks
        // that the line begins with the name passed to the parser.
        EXPECT_EQ(result.problems[0].rfind("test.json: ", 0), 0u) << result.problems[0];
        EXPECT_NE(result.problems[0].find("open water without a harbour is sailed instead"),
                  std::string::npos);
        EXPECT_TRUE(result.layout.marks.empty());
        EXPECT_TRUE(result.layout.boundary.Contains(result.layout.spawn.position));
    }
}

// One text mixes good and bad entries in each list, to show that a bad entry costs only itself.
// Problem lines count entries as they stand in the file, while the layout's lists close up over
// the gaps, so the two indices can differ.
TEST(FreeSailLayoutFile, ABadEntryIsLeftOutAndTheRestKept) {
    const FreeSailLayoutResult result = ParseFreeSailLayout(R"({
        "spawn": {"position": [0, -50], "heading": 90},
        "islands": [
            {"name": "Good", "position": [200, -100], "radius": 30, "seed": 3},
            {"name": "NoPlace", "radius": 30},
            {"name": "Huge", "position": [0, 0, -400], "radius": 4000},
            {"name": "NotANumber", "position": ["x", 0], "radius": 10},
            "just a word"
        ],
        "pontoons": [{"name": "P", "position": [10, 120], "heading": 180, "segments": 4, "fingers": [1, 9]}],
        "mooredBoats": [{"type": "Submarine", "position": [0, 0]}, {"type": "Catamaran", "position": [70, 60]}],
        "marks": [
            {"type": "port", "position": [-30, 30]},
            {"type": "purple", "position": [0, 0]},
            {"type": "race", "position": [5, 5], "color": "orange"},
            {"type": "race", "position": [5, 6], "color": "#FF8014", "lantern": false},
            {"type": "starboard", "position": [1, 2, 3, 4]}
        ]
    })");
    // Built once, as most checks below print the whole list when they fail.
    const std::string all = Problems(result);
    EXPECT_FALSE(result.usedOpenWater);
    // Of five entries only "Good" survives: the others lack a position, have a radius over 400,
    // have a word for a coordinate, or are not an object. The size is asserted because element 0
    // is read next.
    ASSERT_EQ(result.layout.islands.size(), 1u) << all;
    EXPECT_EQ(result.layout.islands[0].name, "Good");
    EXPECT_TRUE(Mentions(result, "islands[1]: has no \"position\"")) << all;
    EXPECT_TRUE(Mentions(result, "islands[2].radius: 4000 is outside 3 .. 400")) << all;
    EXPECT_TRUE(Mentions(result, "islands[3].position[0]: \"x\" is not a number")) << all;
    EXPECT_TRUE(Mentions(result, "islands[4]: \"just a word\" is not an object; left out")) << all;
    ASSERT_EQ(result.layout.pontoons.size(), 1u);
    // Four segments are numbered 0 to 3, so finger 1 stays and finger 9 goes. The pontoon itself
    // is kept: a bad finger doesn't cost the whole entry.
    EXPECT_EQ(result.layout.pontoons[0].fingers, std::vector<int>{1});
    EXPECT_TRUE(Mentions(result, "pontoons[0].fingers[1]: 9 is not a section of this pontoon (0 .. 3)"))
        << all;
    ASSERT_EQ(result.layout.mooredBoats.size(), 1u);
    EXPECT_TRUE(Mentions(result, "mooredBoats[0].type: \"Submarine\" is not a boat type")) << all;
    // The port mark and the lanternless race mark remain. The latter is marks[3] in the file but
    // element 1 here, since "purple" and "orange" were dropped before it.
    ASSERT_EQ(result.layout.marks.size(), 2u) << all;
    EXPECT_EQ(result.layout.marks[1].type, "race");
    EXPECT_FALSE(result.layout.marks[1].lantern);
    // The red part of "#FF8014" is FF, 255 of 255, which reads as 1.0.
    EXPECT_NEAR(result.layout.marks[1].color.r, 1.0f, 1e-3f);
    EXPECT_TRUE(Mentions(result, "marks[1].type: \"purple\" is not a mark type")) << all;
    EXPECT_TRUE(Mentions(result, "marks[2].color: \"orange\" is not a colour like \"#FF8014\"")) << all;
    EXPECT_TRUE(Mentions(result, "marks[4].position: [1,2,3,4] is not a position")) << all;
    // A position of two numbers is x and z with the height at 0, so [0, -50] becomes (0, 0, -50).
    // The island "Huge" uses the three-number form, and it is its radius that is refused.
    EXPECT_EQ(result.layout.spawn.position, Vector3(0, 0, -50));
    EXPECT_FLOAT_EQ(result.layout.spawn.heading, 90);
}

// Each start is unusable for a different reason, and each has to give its own reason and put the
// boat at the centre of the boundary.
TEST(FreeSailLayoutFile, AStartThatIsNoPlaceToSailFromFallsBack) {
    struct Case {
        // The JSON value spliced in after "spawn" in the text built below.
        const char* spawn;
        // A fragment of the expected problem line, enough to tell the cases apart.
        const char* why;
    };
    const Case cases[] = {
        {R"({"position": [5000, 0]})", "outside the boundary"},
        {R"({"position": [200, -100]})", "on the island \"Rock\""},
        {R"({"position": [0, 130]})", "ashore behind the quay"},
        {R"({"heading": 90})", "has no \"position\""},
        {R"({"position": [0, 0], "heading": "north"})", "spawn.heading: \"north\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawn);
        // The island "Rock" is in the text for every case, though only the start at [200, -100],
        // its exact centre, runs into it.
        const std::string text =
            std::string(R"({"islands": [{"name": "Rock", "position": [200, -100], "radius": 30}],
                                                  "spawn": )") +
            c.spawn + "}";
        const FreeSailLayoutResult result = ParseFreeSailLayout(text);
        EXPECT_TRUE(Mentions(result, c.why)) << Problems(result);
        EXPECT_TRUE(result.layout.boundary.Contains(result.layout.spawn.position));
        // Compared with the centre from the parsed result rather than with fixed numbers, so the
        // check holds if the default boundary moves.
        EXPECT_EQ(result.layout.spawn.position, result.layout.boundary.center);
    }
}

// Here whole sections have the wrong shape or size, rather than single list entries. A section
// with a default takes it, a list section ends up with nothing placed, and an unknown key is
// reported and ignored.
TEST(FreeSailLayoutFile, BadSectionsFallBackToTheirDefaults) {
    const FreeSailLayoutResult result = ParseFreeSailLayout(R"({
        "boundary": {"center": [0, 0], "size": [5, 5]},
        "town": {"quayZ": "far", "lighthouse": {"position": [0, 0]}},
        "islands": {"name": "Oops"},
        "marks": 7,
        "harbor": {}
    })");
    // Fallback values are compared with a fresh layout, so changing a default needs no change
    // here.
    const FreeSailLayout defaults;
    const std::string all = Problems(result);
    EXPECT_TRUE(Mentions(result, "boundary.size: [5,5] is too small to sail in")) << all;
    EXPECT_EQ(result.layout.boundary.size, defaults.boundary.size);
    EXPECT_TRUE(Mentions(result, "town.quayZ: \"far\" is not a number")) << all;
    // One bad value gives up the whole town: the lighthouse in the same object has a readable
    // position, yet the report says the default town is used.
    EXPECT_TRUE(Mentions(result, "town: the default town is used")) << all;
    EXPECT_FLOAT_EQ(result.layout.town.quayZ, defaults.town.quayZ);
    EXPECT_TRUE(Mentions(result, "islands: is not a list; none are placed")) << all;
    EXPECT_TRUE(result.layout.islands.empty());
    EXPECT_TRUE(Mentions(result, "marks: is not a list; none are placed")) << all;
    EXPECT_TRUE(Mentions(result, "harbor: is not a layout setting; ignored")) << all;
}

// The edge given here, 300 across, is smaller than the boundary of 400, so the parser has to
// report it and widen it.
TEST(FreeSailLayoutFile, TheWorldEdgeAlwaysLiesBeyondTheBoundary) {
    const FreeSailLayoutResult result = ParseFreeSailLayout(R"({
        "boundary": {"center": [0, 0, 0], "size": [400, 60, 400]},
        "worldEdge": {"center": [0, 0, 0], "size": [300, 60, 300]},
        "spawn": {"position": [0, -50], "heading": 0}
    })");
    EXPECT_TRUE(Mentions(result, "worldEdge: does not reach 40 m beyond the boundary")) << Problems(result);
    // 40 m beyond the boundary on both sides makes 400 + 2 * 40 = 480 at least. Only the two
    // directions across the water are checked, not the height.
    EXPECT_GE(result.layout.worldEdge.size.x, 480);
    EXPECT_GE(result.layout.worldEdge.size.z, 480);
}

using FreeSailLayoutLoad = testing_support::EngineTest;

// Goes through LoadFreeSailLayout, which finds the file by name and logs problems, where the tests
// above hand text straight to the parser.
TEST_F(FreeSailLayoutLoad, AMissingOrBrokenFileIsAnErrorNamingItAndOpenWaterIsSailed) {
    testing_support::TempDir assets;
    const char* shipped = std::getenv("BOWLINE_ASSETS");
    // Copied into a string before the variable is changed, because the pointer from getenv may no
    // longer be valid after setenv.
    const std::string restore = shipped ? shipped : "";
    ::setenv("BOWLINE_ASSETS", assets.path().string().c_str(), 1);
    assets.Write("broken.json", "{ not json");
    // The name is given without its extension: "broken" finds broken.json in the folder
    // BOWLINE_ASSETS names.
    const FreeSailLayout broken = LoadFreeSailLayout("broken");
    const FreeSailLayout missing = LoadFreeSailLayout("levels/nothing-here");
    // The environment belongs to the whole process, so it is put back before the checks, and later
    // tests in the same run look for their assets in the usual place.
    if (restore.empty()) {
        ::unsetenv("BOWLINE_ASSETS");
    } else {
        ::setenv("BOWLINE_ASSETS", restore.c_str(), 1);
    }
    EXPECT_TRUE(broken.islands.empty());
    EXPECT_TRUE(missing.marks.empty());
    EXPECT_TRUE(missing.boundary.Contains(missing.spawn.position));
    // Exactly one such line: the broken file must not be reported twice, nor passed over.
    EXPECT_EQ(
        testing_support::CountLogLinesStartingWith(engine::LogLevel::Error, "broken: not a JSON document"),
        1);
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error,
        "Free sailing layout \"levels/nothing-here\" could not be read; open water without a harbour is "
        "sailed instead"));
}

// Layouts built to hurt whatever walks them: each gives the built-in harbour and one short line, never a
// crash or a copy of the file in the log.
TEST(FreeSailLayoutHostile, DeepOrHugeFilesAreRefusedWithAShortLine) {
    // The brackets balance, so the nesting depth is what is tested here and not a syntax error.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The same depth made of objects, {"a":{"a": ... 1 ... }}, as a parser may treat lists and
    // objects by separate paths.
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += "{\"a\":";
        text += "1";
        text += std::string(100000, '}');
        return text;
    }();
    // The deep value is put in a list entry, under an unknown key, in a known section and at the
    // top level, so no place in the document escapes the limit. The last text is flat and well
    // formed, and is refused for its size.
    const std::pair<const char*, std::string> cases[] = {
        {"a deep list as an island", R"({"islands": [)" + deep + "]}"},
        {"a deep value under an unknown key", R"({"colour": )" + deep + "}"},
        {"a deep object as the spawn", R"({"spawn": )" + deepObject + "}"},
        {"a deep document", deep},
        {"two megabytes", R"({"islands": [{"name": ")" + std::string(2 * 1024 * 1024, 'x') + R"("}]})"},
    };
    for (const auto& [what, text] : cases) {
        const FreeSailLayoutResult result = ParseFreeSailLayout(text, "hostile");
        // The whole file is refused, even when the deep value sits under a key that would
        // otherwise just be ignored.
        EXPECT_TRUE(result.usedOpenWater) << what;
        EXPECT_TRUE(result.layout.islands.empty()) << what;
        ASSERT_EQ(result.problems.size(), 1u) << what;
        // The texts are 200,000 characters or longer, so a line under 400 can't be quoting them in
        // full.
        EXPECT_LT(result.problems[0].size(), 400u) << what;
    }
}

// A long value in a file that is still accepted: the fault stays with its entry, and the line
// about it must shorten what it quotes.
TEST(FreeSailLayoutHostile, ALongValueIsQuotedShort) {
    const FreeSailLayoutResult result = ParseFreeSailLayout(R"({"islands": [{"name": 5, "position": [")" +
                                                            std::string(100000, 'x') + R"(", 1]}]})");
    EXPECT_FALSE(result.usedOpenWater);
    // The failure message is cut to 80 characters too, so a failing run doesn't print the 100,000
    // it complains about.
    for (const std::string& line : result.problems) EXPECT_LT(line.size(), 400u) << line.substr(0, 80);
}

TEST(FreeSailLayoutFile, DolphinWaypointsAreOptionalAndBadPointsLeftOut) {
    struct Case {
        const char* text;
        // How many waypoints are left once bad ones are dropped.
        size_t points;
        const char* problem;  // empty for none
    };
    // In the last case [10, -20] is kept, while the word and the four-number point are dropped,
    // leaving 1. In the first, [30, 4, -60] counts as a good point but loses its height of 4.
    for (const Case c : {
             Case{R"({"dolphinWaypoints": [[10, -20], [30, 4, -60]]})", 2, ""},
             Case{R"({})", 0, ""},
             Case{R"({"dolphinWaypoints": "round the bay"})", 0,
                  "dolphinWaypoints: is not a list of positions; no dolphins swim here"},
             Case{R"({"dolphinWaypoints": [[10, -20], "here", [1, 2, 3, 4]]})", 1, "dolphinWaypoints[1]"},
         }) {
        SCOPED_TRACE(c.text);
        const FreeSailLayoutResult result = ParseFreeSailLayout(c.text);
        EXPECT_EQ(result.layout.dolphinWaypoints.size(), c.points);
        // The pod swims at its own depth: only where across the water a point lies counts.
        for (const auto& p : result.layout.dolphinWaypoints) EXPECT_EQ(p.y, 0.0f);
        // Counts only lines about dolphins, because these texts lack the other sections and so
        // bring reports of their own. Each comparison adds 0 or 1.
        int mentions = 0;
        for (const std::string& line : result.problems) mentions += line.find("dolphin") != std::string::npos;
        // The first character of an empty text is the terminating zero, so this is false for the
        // cases that expect no report.
        if (*c.problem) {
            EXPECT_TRUE(Mentions(result, c.problem)) << Problems(result);
        } else {
            EXPECT_EQ(mentions, 0) << Problems(result);
        }
    }
}

}  // namespace

}  // namespace freesail_test
