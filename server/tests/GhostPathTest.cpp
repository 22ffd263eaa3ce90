/*
 * Follows a sailed path over HTTP: uploaded to /data, fetched by id, ranked by course and boat,
 * and drawn on the leaderboard page. PathDocument supplies a bare list of frames, and RunDocument
 * adds the course, boat and time that ranking needs. The tests of refused uploads look at the
 * storage or the fastest run afterwards, to show that a refusal leaves the stored data alone. A
 * test starts with an empty store, which the checks on ids and courses rely on.
 */
#include "ServerFixture.h"

namespace server_tests {
namespace {

class GhostPaths : public ServerTest {};

TEST_P(GhostPaths, AnswersWithItsNameAndVersion) {
    const auto answer = client->Get("/");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, std::string("bowline-server ") + BOWLINE_SERVER_VERSION + "\n");
}

TEST_P(GhostPaths, BarePathGoesUpAndComesBackAsSent) {
    const Json path = PathDocument(3, 2.5);
    const auto stored = PostJson("/data", path);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->status, 201) << stored->body;
    const std::int64_t id = Json::parse(stored->body).at("id").get<std::int64_t>();
    const auto fetched = client->Get(("/data/" + std::to_string(id)).c_str());
    ASSERT_TRUE(fetched);
    ASSERT_EQ(fetched->status, 200);
    // Compares parsed values, not text, so key order and spacing do not matter. The three frames
    // have z 0, 2.5 and 5.
    EXPECT_EQ(Json::parse(fetched->body), path);
    EXPECT_EQ(client->Get("/data/999999")->status, 404);
    // Twenty digits exceed the range of a 64-bit id. The answer must still be not found, neither a
    // server error nor a number cut down to an id that exists.
    EXPECT_EQ(client->Get("/data/99999999999999999999")->status, 404);
}

TEST_P(GhostPaths, ResentUploadIsStoredOnce) {
    const httplib::Headers id{{"Idempotency-Key", "run-7f3a"}};
    const auto first = PostJson("/data", RunDocument("Harbour Tour", "Laser", 81.5), id);
    const auto again = PostJson("/data", RunDocument("Harbour Tour", "Laser", 81.5), id);
    ASSERT_TRUE(first && again);
    ASSERT_EQ(first->status, 201);
    ASSERT_EQ(again->status, 201);
    EXPECT_EQ(Json::parse(first->body)["id"], Json::parse(again->body)["id"]);
    // The same document without a key is a new run: the key marks a resend, equal content does
    // not.
    const auto other = PostJson("/data", RunDocument("Harbour Tour", "Laser", 81.5));
    EXPECT_NE(Json::parse(other->body)["id"], Json::parse(first->body)["id"]);
    EXPECT_EQ(PostJson("/data", PathDocument(2), {{"Idempotency-Key", "no spaces allowed"}})->status, 400);
}

TEST_P(GhostPaths, FastestRunPerCourseAndBoat) {
    // The Laser's best time is neither first nor last, and the Catamaran's 60 and the other
    // course's 10 are lower still. An answer of 75.25 therefore needs both filters as well as the
    // minimum.
    for (const auto& [boat, seconds] : std::vector<std::pair<std::string, double>>{
             {"Laser", 90}, {"Laser", 75.25}, {"Catamaran", 60}, {"Laser", 80}})
        ASSERT_EQ(PostJson("/data", RunDocument("Harbour Tour", boat, seconds))->status, 201);
    ASSERT_EQ(PostJson("/data", RunDocument("Island Hop", "Laser", 10))->status, 201);

    const auto fastest = client->Get("/ghosts/fastest?course=Harbour%20Tour&boat=Laser");
    ASSERT_TRUE(fastest);
    ASSERT_EQ(fastest->status, 200) << fastest->body;
    const Json answer = Json::parse(fastest->body);
    EXPECT_DOUBLE_EQ(answer["time"].get<double>(), 75.25);
    EXPECT_EQ(answer["path"]["boat"], "Laser");
    EXPECT_EQ(answer["path"]["frames"].size(), 5u);
    EXPECT_EQ(client->Get("/ghosts/fastest?course=Harbour%20Tour&boat=Keelboat")->status, 404);
    EXPECT_EQ(client->Get("/ghosts/fastest?course=Harbour%20Tour")->status, 400);
}

TEST_P(GhostPaths, LeaderboardShowsFastestTimePerBoatWithTracksOverTheMarks) {
    Json run = RunDocument("Harbour Tour", "Laser", 65.9);
    run["marks"] = Json::array({{{"x", 10}, {"z", 20}}, {{"x", -10}, {"z", 40}}});
    ASSERT_EQ(PostJson("/data", run)->status, 201);
    ASSERT_EQ(PostJson("/data", RunDocument("Harbour Tour", "Laser", 99))->status, 201);
    ASSERT_EQ(PostJson("/data", RunDocument("Harbour Tour", "<script>alert(1)</script>", 70))->status, 201);

    const auto page = client->Get("/leaderboard/Harbour%20Tour");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
    const std::string& html = page->body;
    // 65.9 seconds is shown as 1 minute 5 seconds: the fraction is cut, not rounded up to 06. The
    // minute and second signs appear as HTML entities. The slower run of 99 seconds would read 01
    // and 39.
    EXPECT_NE(html.find("01&#39;05&quot;"), std::string::npos) << html;
    EXPECT_EQ(html.find("01&#39;39"), std::string::npos) << "only the fastest run per boat is listed";
    EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_EQ(std::count(html.begin(), html.end(), '\n') > 0, true);
    std::size_t tracks = 0, marks = 0;
    for (std::size_t at = html.find("<polyline"); at != std::string::npos;
         at = html.find("<polyline", at + 1))
        ++tracks;
    for (std::size_t at = html.find("class=\"mark\""); at != std::string::npos;
         at = html.find("class=\"mark\"", at + 1))
        ++marks;
    // Two boats give two tracks although three runs were stored. Both marks come from the first
    // Laser run, the only upload here that has any.
    EXPECT_EQ(tracks, 2u);
    EXPECT_EQ(marks, 2u);
    EXPECT_LT(html.find(">Laser<"), html.find("&lt;script&gt;")) << "fastest first";

    const auto list = client->Get("/leaderboard");
    ASSERT_TRUE(list);
    EXPECT_NE(list->body.find("href=\"/leaderboard/Harbour%20Tour\""), std::string::npos);
    EXPECT_EQ(client->Get("/leaderboard/Nowhere")->status, 404);
}

TEST_P(GhostPaths, RefusesWhatIsNotAPathWithAReason) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* reason;
    };
    // A valid frame, so that in the rows that use it only the course, boat or time can be at
    // fault.
    const std::string frame = R"({"posV":{"x":1,"y":0,"z":2},"yRot":10})";
    const std::vector<Case> cases = {
        {"malformed JSON", R"({"frames":[)", 400, "not valid JSON"},
        {"not an object", "[1,2]", 400, "JSON object"},
        {"no frames", R"({"course":"A"})", 400, "\"frames\""},
        {"empty frames", R"({"frames":[]})", 400, "empty"},
        {"frame without heading", R"({"frames":[{"posV":{"x":1,"y":0,"z":2}}]})", 400, "yRot"},
        {"heading out of range", R"({"frames":[{"posV":{"x":1,"y":0,"z":2},"yRot":361}]})", 400, "yRot"},
        {"position as text", R"({"frames":[{"posV":{"x":"1","y":0,"z":2},"yRot":1}]})", 400, "\"x\""},
        {"course without time", R"({"frames":[)" + frame + R"(],"course":"A","boat":"B"})", 400, "together"},
        {"negative time", R"({"frames":[)" + frame + R"(],"course":"A","boat":"B","time":-1})", 400, "time"},
        {"control character in boat",
         R"({"frames":[)" + frame + R"(],"course":"A","boat":"B\u0001","time":1})", 400, "boat"},
        {"over-long course",
         R"({"frames":[)" + frame + R"(],"course":")" + std::string(65, 'c') + R"(","boat":"B","time":1})",
         400, "course"},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']'), 400, "nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = PostText("/data", c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_NE(Json::parse(answer->body, nullptr, false).value("error", "").find(c.reason),
                  std::string::npos)
            << answer->body;
    }
    // Some refused bodies name a course, so an empty list shows that they were turned away before
    // anything was stored.
    EXPECT_TRUE(server->storage().Courses().empty());
}

TEST_P(GhostPaths, OversizedUploadsAreRefusedAndNothingStoredIsLost) {
    ASSERT_EQ(PostJson("/data", RunDocument("Harbour Tour", "Laser", 70))->status, 201);

    // 100 MB: refused from its length before it is read.
    const auto huge = PostText("/data", std::string(100u << 20, ' '));
    // The server may refuse and close while the client is still sending, and then the client has
    // no answer. Both outcomes pass, but an answer that does arrive has to be 413.
    if (huge) {
        EXPECT_EQ(huge->status, 413);
    }
    // Ten million frames: far past the size cap.
    std::string manyFrames = "{\"frames\":[";
    manyFrames.reserve(30'000'000);
    for (int i = 0; i < 10'000'000; ++i) manyFrames += i ? ",{}" : "{}";
    manyFrames += "]}";
    const auto many = PostText("/data", manyFrames);
    if (many) {
        EXPECT_EQ(many->status, 413);
    }
    // Under the size cap, past the frame cap.
    const auto tooLong = PostJson("/data", PathDocument(20001));
    // One frame over the limit of 20000. This body is small enough to be read whole, so here an
    // answer is required.
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(tooLong->status, 413);
    EXPECT_NE(tooLong->body.find("20000 frames"), std::string::npos);

    // Shows both that the server still runs after the refusals and that the run stored first
    // survived.
    const auto fastest = client->Get("/ghosts/fastest?course=Harbour%20Tour&boat=Laser");
    ASSERT_TRUE(fastest);
    EXPECT_EQ(fastest->status, 200);
}

TEST_P(GhostPaths, SqlMetacharactersAreStoredAsText) {
    // Holds a quote that would end an SQL string, a comment mark, a double quote, a backslash and
    // both LIKE wildcards.
    const std::string nasty = "x'); DROP TABLE paths; --\"\\%_";
    Json run = RunDocument(nasty, nasty, 42);
    const auto stored = PostJson("/data", run);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->status, 201) << stored->body;
    httplib::Params query{{"course", nasty}, {"boat", nasty}};
    const auto fastest = client->Get("/ghosts/fastest", query, {});
    ASSERT_TRUE(fastest);
    ASSERT_EQ(fastest->status, 200) << fastest->body;
    EXPECT_EQ(Json::parse(fastest->body)["path"]["course"], nasty);
    // A wildcard must not match other courses.
    EXPECT_EQ(client->Get("/ghosts/fastest", httplib::Params{{"course", "%"}, {"boat", "%"}}, {})->status,
              404);
    // Equality with a one-element list shows that the name came back unchanged and that no other
    // course exists.
    EXPECT_EQ(server->storage().Courses(), std::vector<std::string>{nasty});
}

INSTANTIATE_TEST_SUITE_P(Storage, GhostPaths, ::testing::Values("sqlite", "postgresql"), Backends);

}  // namespace
}  // namespace server_tests
