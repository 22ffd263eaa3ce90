// The whole road of a ghost run: the real bowline-server on 127.0.0.1, the real game run headless on the
// free-sailing harbour with the server set. The first run is recorded and uploaded and appears on the
// leaderboard page; a second run fetches it and races it as a ghost.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunningServer.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// One headless run of the game on `scene`, sailed by `script` (the free-sailing one when empty); its dump.
Json RunGame(const testing_support::TempDir& folder, const std::string& server, const std::string& name,
             float seconds, const std::string& scene = "FreeSail", std::string script = {}) {
    if (script.empty()) {
        folder.Write("sail.txt", "1 click HUD/Instructions/Panel/StartButton\n1 axis Horizontal 0.3\n");
        script = (folder / "sail.txt").string();
    }
    const std::string dump = (folder / (name + ".json")).string();
    const std::string command = std::string(BOWLINE_EXECUTABLE) + " --headless --scene " + scene +
                                " --data-dir " + (folder / "data").string() + " --server " + server +
                                " --script " + script + " --seconds " + std::to_string(seconds) + " --dump " +
                                dump + " > " + (folder / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << folder.Read(name + ".log");
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

Json Fields(const Json& dump, const std::string& path, const std::string& component) {
    for (const Json& object : dump.value("objects", Json::array()))
        if (object.value("path", "") == path) return object["fields"].value(component, Json::object());
    return Json::object();
}

TEST(GhostRaceEndToEnd, ARunGoesUpShowsOnTheLeaderboardAndIsRacedAsAGhost) {
    testing_support::RunningServer server;
    testing_support::TempDir folder;

    const Json first = RunGame(folder, server.url(), "first", 24);
    const Json run = Fields(first, "GhostRun", "GhostRun");
    ASSERT_EQ(run.value("finished", false), true) << first.dump().substr(0, 2000);
    EXPECT_EQ(run.value("uploadQueued", false), true);
    EXPECT_EQ(run.value("ghostLoaded", true), false) << "no ghost before the first run";

    std::vector<std::string> courses = server.storage().Courses();
    ASSERT_EQ(courses, std::vector<std::string>{"Free Sailing"});
    const std::vector<bowline_server::StoredPath> board = server.storage().FastestPerBoat("Free Sailing");
    ASSERT_EQ(board.size(), 1u);
    const Json path = Json::parse(board[0].document);
    EXPECT_EQ(path["frames"].size(), static_cast<std::size_t>(run["samples"].get<int>()));
    EXPECT_NEAR(board[0].seconds, 20, 0.1);

    httplib::Client client("127.0.0.1", server.port());
    const auto page = client.Get("/leaderboard/Free%20Sailing");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    EXPECT_NE(page->body.find(">" + board[0].boat + "<"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("<polyline"), std::string::npos);

    // A headless run outpaces the clock, and the ghost is fetched over a real connection: the second run
    // waits at the start panel for 15 s of game time (a good part of a real second) before casting off.
    folder.Write("sail-later.txt", "15 click HUD/Instructions/Panel/StartButton\n15 axis Horizontal 0.3\n");
    const Json second =
        RunGame(folder, server.url(), "second", 27, "FreeSail", (folder / "sail-later.txt").string());
    const Json race = Fields(second, "GhostRun", "GhostRun");
    const Json ghost = Fields(second, "Ghost", "TestLerp");
    EXPECT_EQ(race.value("ghostLoaded", false), true);
    EXPECT_EQ(ghost.value("samples", 0), static_cast<int>(path["frames"].size()));
    EXPECT_EQ(ghost.value("isMoving", false), true);
    EXPECT_GT(ghost.value("segmentsPlayed", 0), 10) << "the ghost sails along with the learner";
}

// The harbour tour sailed by its recorded scenario: the finished run goes up with its course time and
// marks, shows on the course's leaderboard, and the next run races it twice over: as the course's fastest
// from the server and as the learner's own best kept on the device.
TEST(GhostRaceEndToEnd, ACourseRunGoesUpWithItsMarksAndIsRacedByTheNextRun) {
    testing_support::RunningServer server;
    testing_support::TempDir folder;
    const std::string script = std::string(BOWLINE_SOURCE_DIR) + "/tests/scenarios/nav001_harbour_tour.txt";

    const Json first = RunGame(folder, server.url(), "course1", 128, "HarborTour", script);
    const Json course = Fields(first, "NavManager", "NavManager");
    const Json run = Fields(first, "GhostRun", "GhostRun");
    ASSERT_EQ(course.value("completedCourse", false), true) << folder.Read("course1.log");
    ASSERT_EQ(run.value("finished", false), true);
    EXPECT_EQ(run.value("uploadQueued", false), true);
    EXPECT_FLOAT_EQ(run.value("time", 0.0f), course.value("elapsedTime", -1.0f)) << "the course's own time";
    EXPECT_EQ(run.value("ghostLoaded", true), false);
    EXPECT_EQ(run.value("ownGhostLoaded", true), false);

    const std::vector<bowline_server::StoredPath> board = server.storage().FastestPerBoat("Harbor Tour");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_NEAR(board[0].seconds, course.value("elapsedTime", 0.0), 0.01);
    EXPECT_EQ(Json::parse(board[0].document)["frames"].size(),
              static_cast<std::size_t>(run["samples"].get<int>()));
    const std::optional<std::string> marks = server.storage().CourseMarks("Harbor Tour");
    ASSERT_TRUE(marks.has_value());
    EXPECT_EQ(Json::parse(*marks).size(), static_cast<std::size_t>(run["marks"].get<int>()));

    httplib::Client client("127.0.0.1", server.port());
    const auto page = client.Get("/leaderboard/Harbor%20Tour");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    EXPECT_NE(page->body.find(">" + board[0].boat + "<"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("<polyline"), std::string::npos);

    // A short second run is enough to see both ghosts under way beside the learner.
    const Json second = RunGame(folder, server.url(), "course2", 30, "HarborTour", script);
    const Json race = Fields(second, "GhostRun", "GhostRun");
    EXPECT_EQ(race.value("ghostLoaded", false), true) << folder.Read("course2.log");
    EXPECT_EQ(race.value("ownGhostLoaded", false), true);
    for (const char* name : {"Ghost", "OwnGhost"}) {
        SCOPED_TRACE(name);
        const Json ghost = Fields(second, name, "TestLerp");
        EXPECT_EQ(ghost.value("samples", 0), run["samples"].get<int>());
        EXPECT_EQ(ghost.value("isMoving", false), true);
        EXPECT_GT(ghost.value("segmentsPlayed", 0), 40) << "the ghost sails along with the learner";
    }
}

}  // namespace
