/*
 * Reads argument lists with ParseCommandLine and script text with ParseScript, and checks both the
 * values they yield and the messages given for input they refuse. Both parsers work alike: the
 * object returned holds a result or, failing that, an error text, so the tests look at the result
 * first and print the error when it is missing. FormatCommand goes the other way, from a command
 * to its line, and its text is parsed again to show that nothing is lost.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Script.h"

using namespace bowline;

// The options are given in one call, so they must also agree with each other. The insets have to
// leave enough of the screen: 2340 - 132 - 132 is 2076 pixels across and 1080 - 63 is 1017 down,
// both well over the 64 that must remain.
TEST(CommandLineTest, ReadsEveryOption) {
    auto parsed = ParseCommandLine({"--headless",
                                    "--scene",
                                    "FreeSail",
                                    "--script",
                                    "s.txt",
                                    "--seconds",
                                    "2.5",
                                    "--dump",
                                    "d.json",
                                    "--screenshot",
                                    "p.png",
                                    "--size",
                                    "2340x1080",
                                    "--data-dir",
                                    "/tmp/x",
                                    "--language",
                                    "de",
                                    "--seed",
                                    "7",
                                    "--handheld",
                                    "--safe-insets",
                                    "132,0,132,63",
                                    "--server",
                                    "https://ghosts.example.org:8443",
                                    "--server-ca",
                                    "school.crt",
                                    "--real-time"});
    // The next line dereferences the optional, so the test has to stop here when parsing failed.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "FreeSail");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_FLOAT_EQ(o.seconds, 2.5f);
    EXPECT_EQ(o.width, 2340);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.language, "de");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.device, Options::Device::Handheld);
    ASSERT_TRUE(o.safeInsets);
    EXPECT_EQ(o.safeInsets->left, 132);
    EXPECT_EQ(o.safeInsets->top, 0);
    EXPECT_EQ(o.safeInsets->right, 132);
    EXPECT_EQ(o.safeInsets->bottom, 63);
    EXPECT_EQ(o.server, "https://ghosts.example.org:8443");
    EXPECT_EQ(o.serverCa, "school.crt");
    EXPECT_TRUE(o.realTime);
}

// An option does not take the next option as its value: after --dump, --headless leaves the file
// missing, whereas the -1 after --seconds is read as a value and refused as one. Insets need
// exactly four numbers, so three and five both fail, and 620 + 620 of 1280 leaves 40 pixels, under
// the 64 required.
TEST(CommandLineTest, BadArgumentsAreNamed) {
    struct {
        std::vector<std::string> args;
        // The --seconds cases fail for two reasons. 1e9 and 1e30 fit a float, so they are read and
        // then found longer than 3600; 1e39 lies above the largest float, about 3.4e38, and counts
        // as no number. A size can fail on one side alone: 1280x500 is wide enough but 40 pixels
        // too low.
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--seconds", "soon"}, "--seconds needs a number of seconds, not 'soon'"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds, not '-1'"},
        {{"--seed", "1.5"}, "--seed needs a whole number, not '1.5'"},
        {{"--size", "100"}, "--size needs WIDTHxHEIGHT (64 to 8192 each), not '100'"},
        {{"--language", "fr"}, "--language 'fr' is not one of en-us, de"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--dump", "--headless"}, "--dump needs a file"},
        {{"--safe-insets", "10,0,10"}, "--safe-insets needs LEFT,TOP,RIGHT,BOTTOM in pixels, not '10,0,10'"},
        {{"--safe-insets", "10,0,10,0,5"},
         "--safe-insets needs LEFT,TOP,RIGHT,BOTTOM in pixels, not '10,0,10,0,5'"},
        {{"--safe-insets", "10,-1,10,0"},
         "--safe-insets needs LEFT,TOP,RIGHT,BOTTOM in pixels, not '10,-1,10,0'"},
        {{"--handheld", "--desktop"}, "--desktop and --handheld cannot both be given"},
        {{"--safe-insets", "620,0,620,0"}, "--safe-insets leave less than 64 pixels of a 1280x720 screen"},
        {{"--size", "640x360"},
         "--size 640x360 is smaller than the smallest window the game draws for (960x540); a phone or tablet "
         "screen of that size needs --handheld"},
        {{"--desktop", "--size", "1280x500"},
         "--size 1280x500 is smaller than the smallest window the game draws for (960x540); a phone or "
         "tablet screen of that size needs --handheld"},
        // An empty name names nothing, and a run too long to ever end is no run.
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--script", ""}, "--script needs a file"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--dump", ""}, "--dump needs a file"},
        {{"--server"}, "--server needs an address (https://host:port)"},
        {{"--server", "ghosts.example.org"},
         "--server 'ghosts.example.org' is not an http:// or https:// address"},
        {{"--server-ca", ""}, "--server-ca needs a certificate file"},
        {{"--seconds", "1e9"}, "--seconds 1e9 is longer than the longest run (3600 seconds)"},
        {{"--seconds", "1e30"}, "--seconds 1e30 is longer than the longest run (3600 seconds)"},
        {{"--seconds", "1e39"}, "--seconds needs a number of seconds, not '1e39'"},
        {{"--port", "0"}, "--port needs a port number from 1 to 65535, not '0'"},
        {{"--port", "70000"}, "--port needs a port number from 1 to 65535, not '70000'"},
        {{"--race-join"}, "--race-join needs the host's address"},
        {{"--race-server", "--race-host"},
         "only one of --race-server, --race-host and --race-join can be given"},
        {{"--race-host", "--race-join", "10.0.0.2"},
         "only one of --race-server, --race-host and --race-join can be given"},
        {{"--race-server", "--scene", "FreeSail"},
         "--race-server runs no scene, script or screenshot of its own"},
        {{"--race-color", "9"}, "--race-color needs a colour number from 1 to 8, not '9'"},
        {{"--race-name", ""}, "--race-name needs a name"},
    };
    for (const auto& c : cases) {
        auto parsed = ParseCommandLine(c.args);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CommandLineTest, ReadsTheRaceOptions) {
    const auto server = ParseCommandLine({"--race-server", "--port", "47999", "--seconds", "30"});
    ASSERT_TRUE(server.options) << server.error;
    EXPECT_EQ(server.options->raceRole, "server");
    EXPECT_EQ(server.options->racePort, 47999);
    EXPECT_TRUE(server.options->headless) << "the dedicated server never opens a window";
    const auto join = ParseCommandLine({"--headless", "--race-join", "192.168.1.20", "--race-name", "Bo",
                                        "--race-color", "2", "--race-course", "levels/race_sprint.json"});
    ASSERT_TRUE(join.options) << join.error;
    EXPECT_EQ(join.options->raceRole, "join");
    EXPECT_EQ(join.options->raceAddress, "192.168.1.20");
    EXPECT_EQ(join.options->raceName, "Bo");
    EXPECT_EQ(join.options->raceColor, 2);
    EXPECT_EQ(join.options->raceCourse, "levels/race_sprint.json");
    // No --port was given here, so this is the default; the server above asked for 47999 instead.
    EXPECT_EQ(join.options->racePort, 47810);
}

// 960x540 is the exact lower limit and is itself allowed. With --handheld that limit does not
// apply: 640x360, refused without it in the test of bad arguments, passes here, and so does an
// upright screen.
TEST(CommandLineTest, TheSmallestWindowAndAnySizeOfHandheldScreenAreAccepted) {
    // The first list names its type because the element type of the range is deduced from it; the
    // bare braces after it have no type of their own.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--size", "960x540"},
                                                 {"--handheld", "--size", "640x360"},
                                                 {"--handheld", "--size", "1080x2340"}}) {
        auto parsed = ParseCommandLine(args);
        EXPECT_TRUE(parsed.options) << args[args.size() - 1] << ": " << parsed.error;
    }
}

// Of the 13 lines the comment and the blank one yield nothing, which leaves 11 commands. They come
// out sorted by time: the key at 0 stands third among the commands in the text and becomes c[0],
// ahead of the axis at 1.5.
TEST(ScriptTest, ParsesEveryCommandInTimeOrder) {
    auto parsed = ParseScript(
        "# a comment\n"
        "1.5 axis Horizontal -1\n"
        "1.6 axis Camera Rotation 0.5\n"
        "0 key Return down\n"
        "\n"
        "2 click HUD/BoomSlider\n"
        "2 pointer move 10 20\n"
        "3 touch 1 up 5 6   # trailing comment\n"
        "4 dump out.json\n"
        "4 screenshot out.png\n"
        "5 quit\n"
        "6 click Canvas/Dropdown List/Item 1: Deutsch  # a path with spaces\n"
        "6 screenshot shots/run#2.png\n");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& c = parsed.script->commands;
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Key);
    EXPECT_TRUE(c[0].down);
    EXPECT_EQ(c[1].kind, ScriptCommand::Kind::Axis);
    EXPECT_FLOAT_EQ(c[1].value, -1);
    // An axis name may hold spaces: the last word is the value, and what stands before it is the
    // name.
    EXPECT_EQ(c[2].name, "Camera Rotation");
    EXPECT_FLOAT_EQ(c[2].value, 0.5f);
    EXPECT_EQ(c[3].name, "HUD/BoomSlider");
    EXPECT_EQ(c[4].kind, ScriptCommand::Kind::Pointer);  // equal times keep their order
    EXPECT_EQ(c[5].id, 1);
    EXPECT_EQ(c[5].phase, ScriptCommand::Phase::Up);
    EXPECT_EQ(c[8].kind, ScriptCommand::Kind::Quit);
    EXPECT_EQ(c[8].line, 11);
    EXPECT_EQ(c[9].name, "Canvas/Dropdown List/Item 1: Deutsch");
    // A # in the middle of a word starts no comment and stays in the file name.
    EXPECT_EQ(c[10].name, "shots/run#2.png");
}

TEST(ScriptTest, EveryCommandWrittenOutReadsBackTheSame) {
    // These lines are spelled exactly as FormatCommand writes them, since the text has to match
    // character by character. 3600 is the longest time allowed and still passes, and 0.33333334
    // has enough digits to bring back the float nearest to a third.
    const char* lines[] = {
        "0.18333334 axis Left Throttle -0.77",
        "0.1 axis Horizontal 0.33333334",
        "3600 axis Wheel 1e-07",
        "2 key Space down",
        "2 key W up",
        "1.5 click Canvas/Dropdown List/Item 1: Deutsch",
        "4 pointer down 12.5 700",
        "4 touch 3 move 0.25 -1",
        "5 dump shots/end 2.json",
        "5 screenshot run#2.png",
        "225.56668 quit",
    };
    for (const char* line : lines) {
        auto parsed = ParseScript(line);
        ASSERT_TRUE(parsed.script) << line << ": " << parsed.error;
        const ScriptCommand& c = parsed.script->commands.at(0);
        EXPECT_EQ(FormatCommand(c), line);
        auto again = ParseScript(FormatCommand(c));
        ASSERT_TRUE(again.script) << line;
        const ScriptCommand& d = again.script->commands.at(0);
        EXPECT_EQ(d.kind, c.kind) << line;
        // Times and values must come back unchanged, so these are exact comparisons and not
        // EXPECT_FLOAT_EQ, which tolerates a little rounding.
        EXPECT_EQ(d.time, c.time) << line;
        EXPECT_EQ(d.name, c.name) << line;
        EXPECT_EQ(d.value, c.value) << line;
        EXPECT_EQ(d.down, c.down) << line;
        EXPECT_EQ(d.phase, c.phase) << line;
        EXPECT_EQ(d.id, c.id) << line;
        EXPECT_EQ(d.x, c.x) << line;
        EXPECT_EQ(d.y, c.y) << line;
    }
    // A time late in a long run, with every one of its digits, comes back to the bit.
    float now = 0;
    // Adds up the time frame by frame, so the sum, about 225.6 seconds, carries the rounding of
    // thousands of additions and is no neat decimal.
    for (int frame = 0; frame < 13537; ++frame) now += 1.0f / 60.0f;
    ScriptCommand quit;
    quit.time = now;
    auto parsed = ParseScript(FormatCommand(quit));
    ASSERT_TRUE(parsed.script);
    EXPECT_EQ(parsed.script->commands.at(0).time, now);
}

TEST(ScriptTest, BadLinesAreNamedByNumber) {
    struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"x axis Horizontal 1", "script line 1: 'x' is not a time in seconds"},
        {"1 fly away", "script line 1: unknown command 'fly'"},
        {"\n1 axis Horizontal", "script line 2: 'axis' takes NAME VALUE"},
        {"1 key Return sideways", "script line 1: key state 'sideways' is not down or up"},
        {"1 pointer press 1 2", "script line 1: pointer phase 'press' is not down, move or up"},
        {"1 touch one down 1 2", "script line 1: touch id 'one' is not a whole number"},
        {"1 touch 1e20 down 1 2", "script line 1: touch id '1e20' is not a whole number"},
        {"1 quit now", "script line 1: 'quit' takes no arguments"},
        {"1 click   # nothing to click", "script line 1: 'click' takes PATH"},
        {"1 dump", "script line 1: 'dump' takes FILE"},
        {"-1 quit", "script line 1: '-1' is not a time in seconds"},
        {"1", "script line 1: expected '<seconds> <command> <arguments>'"},
        {"1e9 quit", "script line 1: the time 1e9 lies past the longest run (3600 seconds)"},
        {"0 quit\n1e30 dump x.json", "script line 2: the time 1e30 lies past the longest run (3600 seconds)"},
    };
    for (const auto& c : cases) {
        auto parsed = ParseScript(c.text);
        EXPECT_FALSE(parsed.script) << c.text;
        EXPECT_EQ(parsed.error, c.error);
    }
}
