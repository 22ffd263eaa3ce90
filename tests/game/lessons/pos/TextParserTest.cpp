/*
 * Checks how the term text becomes points of sail, one title and angle to a line with a comma
 * between them. ParseChecked hands back the points together with its error messages, while Parse
 * returns the points alone and logs the messages. In both, a bad line is dropped and the lines
 * after it are still read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/lessons/pos/POSModuleManager.h"
#include "game/lessons/pos/PointOfSailZones.h"

namespace {

using Parser = POSModuleManager::TextParser;

TEST(TextParserTest, TheShippedTermFileHoldsTheTenPointsInRingOrder) {
    const auto text = engine::Resources::LoadText("PointsOfSail/Terms");
    ASSERT_TRUE(text.has_value());
    const Parser::Result result = Parser::ParseChecked(*text);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_EQ(result.points.size(), kPointOfSailZones.size());
    for (size_t i = 0; i < result.points.size(); ++i) {
        // The file's titles are written with bars, so they are turned into display names before
        // the comparison with the zone at the same index.
        EXPECT_EQ(POSModuleManager::TitleAsDisplayName(result.points[i].sailTitle),
                  kPointOfSailZones[i].displayName);
        EXPECT_EQ(result.points[i].angle, kPointOfSailZones[i].heading);
    }
}

// The angle -180 must stay negative and not become 180. 44.5 has an exact float value, so
// comparing with == is sound here.
TEST(TextParserTest, TitlesKeepTheirBarsAndAnglesTheirDecimals) {
    const auto points = Parser::Parse("Close|Hauled|Port|Tack,44.5\nRun,-180");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (POSModuleManager::PointOfSail{"Close|Hauled|Port|Tack", 44.5f}));
    EXPECT_EQ(points[1], (POSModuleManager::PointOfSail{"Run", -180}));
}

// A newline at the end must not count as an empty third line, and neither a carriage return nor a
// space before the number may spoil the angle.
TEST(TextParserTest, AFinalNewlineAndWindowsLineEndsAreFine) {
    for (const char* text : {"In|Irons,0\nRun,180\n", "In|Irons,0\r\nRun,180\r\n", "In|Irons, 0\nRun,180"}) {
        const Parser::Result result = Parser::ParseChecked(text);
        EXPECT_TRUE(result.errors.empty()) << text;
        EXPECT_EQ(result.points.size(), 2u) << text;
    }
}

TEST(TextParserTest, BadLinesAreNamedAndLeftOutWhileTheGoodOnesStay) {
    struct Case {
        const char* line;
        const char* message;
    };
    // An empty line between others is an error, unlike the newline that ends the text. The title
    // is checked as well as the angle: 'Running|Free,180' has a good number and still fails.
    const Case cases[] = {
        {"Run180", "term file line 2 has no comma: 'Run180'"},
        {"Run,fast", "term file line 2 has no decimal angle after its comma: 'Run,fast'"},
        {"Run,", "term file line 2 has no decimal angle after its comma: 'Run,'"},
        {"Run,18x", "term file line 2 has no decimal angle after its comma: 'Run,18x'"},
        {"Running|Free,180", "term file line 2 names no point of sail: 'Running|Free'"},
        {"In Irons Port,0", "term file line 2 names no point of sail: 'In Irons Port'"},
        {"", "term file line 2 is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = std::string("In|Irons,0\n") + c.line + "\nRun,180";
        const Parser::Result result = Parser::ParseChecked(text);
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_EQ(result.errors[0], c.message);
        ASSERT_EQ(result.points.size(), 2u);
        EXPECT_EQ(result.points[1].sailTitle, "Run");
    }
}

TEST(TextParserTest, ParseLogsEveryBadLineAsAnError) {
    // Clears lines logged by earlier tests, which could otherwise satisfy the Contains checks
    // below.
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    const auto points = Parser::Parse("nonsense\nRun,180\nBeam|Reach,90");
    EXPECT_EQ(points.size(), 1u);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "term file line 1 has no comma: 'nonsense'"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "term file line 3 names no point of sail: 'Beam|Reach'"));
    EXPECT_TRUE(Parser::Parse("").empty());
}

}  // namespace
