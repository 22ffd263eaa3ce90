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

// One headless run of the game; its dump.
Json RunGame(const testing_support::TempDir& folder, const std::string& server, const std::string& name,
             float seconds) {
    folder.Write("sail.txt", "1 click HUD/Instructions/Panel/StartButton\n1 axis Horizontal 0.3\n");
    const std::string dump = (folder / (name + ".json")).string();
    const std::string command = std::string(BOWLINE_EXECUTABLE) + " --headless --scene FreeSail --data-dir " +
                                (folder / "data").string() + " --server " + server + " --script " +
                                (folder / "sail.txt").string() + " --seconds " + std::to_string(seconds) +
                                " --dump " + dump + " > " + (folder / (name + ".log")).string() + " 2>&1";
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

    const Json second = RunGame(folder, server.url(), "second", 12);
    const Json race = Fields(second, "GhostRun", "GhostRun");
    const Json ghost = Fields(second, "Ghost", "TestLerp");
    EXPECT_EQ(race.value("ghostLoaded", false), true);
    EXPECT_EQ(ghost.value("samples", 0), static_cast<int>(path["frames"].size()));
    EXPECT_EQ(ghost.value("isMoving", false), true);
    EXPECT_GT(ghost.value("segmentsPlayed", 0), 10) << "the ghost sails along with the learner";
}

}  // namespace
