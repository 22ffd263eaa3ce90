/*
 * Drives a running server over HTTP through its account, push, newsletter and analytics routes,
 * then looks behind the answers at what was kept. The fixture gives a test its own data folder,
 * server and client before the body runs, so no test relies on another's rows. Outcomes are judged
 * by status and body first, then through server->storage() or the raw database file. Accounts runs
 * on both storage backends, SqliteFile on SQLite alone.
 */
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "ServerFixture.h"
#include "support/FullDisk.h"

namespace server_tests {
namespace {

class Accounts : public ServerTest {};

TEST_P(Accounts, RegistrationKeepsOnlyAnArgon2idHash) {
    const std::string password = "correct horse battery";
    const auto registered = PostJson("/register", {{"email", "skipper@example.org"}, {"password", password}});
    ASSERT_TRUE(registered);
    ASSERT_EQ(registered->status, 201) << registered->body;
    const std::optional<std::string> hash = server->storage().PasswordHash("skipper@example.org");
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u) << *hash;
    EXPECT_EQ(hash->find(password), std::string::npos);

    // The second attempt uses a different password, so an overwritten row would show as a changed
    // hash, and the login cases below would no longer accept the first password.
    const auto again =
        PostJson("/register", {{"email", "skipper@example.org"}, {"password", "another one!"}});
    EXPECT_EQ(again->status, 409);
    EXPECT_EQ(server->storage().PasswordHash("skipper@example.org"), hash)
        << "a second registration changes nothing";

    struct Case {
        const char* what;
        Json body;
        int status;
    };
    // The wrong password is the right one plus one character, so accepting a mere prefix would be
    // caught. A wrong password and an unknown address both give 401, so the status does not tell
    // which addresses are registered.
    const std::vector<Case> cases = {
        {"right password", {{"email", "skipper@example.org"}, {"password", password}}, 200},
        {"wrong password", {{"email", "skipper@example.org"}, {"password", "correct horse battery!"}}, 401},
        {"unknown address", {{"email", "crew@example.org"}, {"password", password}}, 401},
        {"SQL in the address", {{"email", "' OR '1'='1"}, {"password", "' OR '1'='1"}}, 401},
        {"password missing", {{"email", "skipper@example.org"}}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = PostJson("/login", c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << answer->body;
    }
}

TEST_P(Accounts, RefusesRegistrationsThatCannotBeKept) {
    struct Case {
        const char* what;
        Json body;
        const char* reason;
    };
    // The reason is the name of the field at fault and must appear in the answer. 12345678 has
    // eight digits but is a JSON number, so it must be refused for its type.
    const std::vector<Case> cases = {
        {"no address", {{"password", "long enough"}}, "email"},
        {"address without domain", {{"email", "skipper"}, {"password", "long enough"}}, "email"},
        {"short password", {{"email", "a@example.org"}, {"password", "short"}}, "password"},
        {"password not text", {{"email", "a@example.org"}, {"password", 12345678}}, "password"},
        {"huge password", {{"email", "a@example.org"}, {"password", std::string(2000, 'p')}}, "password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = PostJson("/register", c.body);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400);
        EXPECT_NE(answer->body.find(c.reason), std::string::npos) << answer->body;
    }
}

TEST_P(Accounts, PushSubscriptionKeepsPermissionAndTagsPerInstall) {
    const Json tags = {
        {"award_earned-count", "3"}, {"module_played_module 1", "true"}, {"x'; --", "\"quoted\""}};
    ASSERT_EQ(
        PostJson("/push/subscriptions",
                 {{"installId", "install-1"}, {"permission", true}, {"subscribed", true}, {"tags", tags}})
            ->status,
        200);
    // This report leaves the tags out and turns subscribed off. A merge with the first report
    // would keep its three tags; replacing it leaves an empty object.
    ASSERT_EQ(PostJson("/push/subscriptions",
                       {{"installId", "install-1"}, {"permission", true}, {"subscribed", false}})
                  ->status,
              200);
    const auto stored = client->Get("/push/subscriptions/install-1");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->status, 200);
    const Json answer = Json::parse(stored->body);
    EXPECT_EQ(answer["subscribed"], false);
    EXPECT_EQ(answer["tags"], Json::object()) << "each report replaces the last";
    EXPECT_EQ(client->Get("/push/subscriptions/install-2")->status, 404);

    const std::vector<Json> refused = {
        {{"installId", "has space"}, {"permission", true}, {"subscribed", true}},
        {{"installId", "i"}, {"permission", "yes"}, {"subscribed", true}},
        {{"installId", "i"}, {"permission", true}, {"subscribed", true}, {"tags", {{"a", 1}}}},
        {{"installId", "i"},
         {"permission", true},
         {"subscribed", true},
         {"tags", {{"a", std::string(300, 'v')}}}},
    };
    for (const Json& body : refused) EXPECT_EQ(PostJson("/push/subscriptions", body)->status, 400) << body;
}

TEST_P(Accounts, NewsletterAddressAnswersAcceptedOrRefused) {
    const auto accepted =
        PostJson("/push/email", {{"installId", "install-1"}, {"email", "learner@example.org"}});
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200);
    EXPECT_EQ(Json::parse(accepted->body)["accepted"], true);
    PostJson("/push/email", {{"installId", "install-1"}, {"email", "learner@example.org"}});
    EXPECT_EQ(server->storage().NewsletterAddressCount("learner@example.org"), 1);

    const auto refused = PostJson("/push/email", {{"installId", "install-1"}, {"email", "no-domain"}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(Json::parse(refused->body)["accepted"], false);
}

TEST_P(Accounts, AnalyticsBatchResentAfterALostReplyCountsOnce) {
    const Json batch = {
        {"installId", "install-1"},
        {"events",
         {{{"name", "apparent_wind_completed"}, {"parameters", {{"duration", 95.5}}}},
          {{"name", "award_earned"}, {"parameters", {{"award_description", "First tack"}}}}}}};
    const httplib::Headers id{{"Idempotency-Key", "batch-1"}};
    // Both sends carry the same key and body, as when a client never saw the first reply. The
    // repeat is answered like the first, with 2 stored, but adds nothing: the event count
    // afterwards is 1, not 2.
    for (int send = 0; send < 2; ++send) {
        const auto answer = PostJson("/analytics/events", batch, id);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << answer->body;
        EXPECT_EQ(Json::parse(answer->body)["stored"], 2);
    }
    EXPECT_EQ(server->storage().EventCount("apparent_wind_completed"), 1);
    const std::vector<Json> refused = {
        {{"installId", "install-1"}},
        {{"installId", "install-1"}, {"events", {{{"parameters", Json::object()}}}}},
        {{"installId", "install-1"}, {"events", {{{"name", "x"}, {"parameters", {{"nested", {{"a", 1}}}}}}}}},
    };
    for (const Json& body : refused) EXPECT_EQ(PostJson("/analytics/events", body)->status, 400) << body;
}

TEST_P(Accounts, OneClientSendingTooFastIsSlowedDown) {
    bowline_server::ServerSettings settings;
    settings.requestsPerSecond = 1;
    settings.requestBurst = 5;
    // Replaces the unlimited server that SetUp started. The data folder and any PostgreSQL
    // database stay the same; only the settings differ.
    StartServer(settings);
    int refused = 0;
    for (int i = 0; i < 8; ++i) {
        const auto answer = client->Get("/");
        ASSERT_TRUE(answer);
        if (answer->status == 429) {
            ++refused;
            EXPECT_EQ(answer->get_header_value("Retry-After"), "1");
        }
    }
    // The burst lets 5 of the 8 requests through, which leaves 3 refusals when the loop is quick.
    // The bound is 2 so that one request regained during a loop of about a second does not fail
    // the test.
    EXPECT_GE(refused, 2);
}

// The value reaches StartServer through GetParam and selects the storage. Where PostgreSQL is not
// running, the fixture skips those runs instead of failing them.
INSTANTIATE_TEST_SUITE_P(Storage, Accounts, ::testing::Values("sqlite", "postgresql"), Backends);

// What only the SQLite file can show: the file itself.
class SqliteFile : public ServerTest {};

TEST_P(SqliteFile, IsOneWalFileAndNeverHoldsAPassword) {
    PostJson("/register", {{"email", "skipper@example.org"}, {"password", "a secret password"}});
    const std::filesystem::path file = folder / "bowline.sqlite";
    ASSERT_TRUE(std::filesystem::exists(file));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // WAL mode is recorded in the database file, so a second connection can read it back while the
    // server is running.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    // SQLite checkpoints the log when the last connection closes. This handle has to go first so
    // that the server's own close is the last one.
    sqlite3_close(db);
    server.reset();  // checkpoints the log into the file
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str().find("a secret password"), std::string::npos);
    // Finding the hash shows that the account row did reach the file, so the missing password
    // above is not just missing data.
    EXPECT_NE(bytes.str().find("$argon2id$"), std::string::npos);
}

TEST_P(SqliteFile, FullDiskRefusesTheUploadAndKeepsEveryStoredRun) {
    const auto stored = PostJson("/data", RunDocument("Harbour Tour", "Laser", 70));
    ASSERT_EQ(stored->status, 201);
    {
        // The refused run has 4000 frames and a time of 60, faster than the stored 70. Had it been
        // kept, the query after this block would answer 60. The block also ends the FullDisk
        // object's life before the last upload needs room.
        testing_support::FullDisk full(1);
        const auto refused = PostJson("/data", RunDocument("Harbour Tour", "Laser", 60, 4000));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 503);
        EXPECT_NE(refused->body.find("try again later"), std::string::npos);
    }
    const auto fastest = client->Get("/ghosts/fastest?course=Harbour%20Tour&boat=Laser");
    ASSERT_TRUE(fastest);
    ASSERT_EQ(fastest->status, 200);
    EXPECT_DOUBLE_EQ(Json::parse(fastest->body)["time"].get<double>(), 70);
    EXPECT_EQ(PostJson("/data", RunDocument("Harbour Tour", "Laser", 60))->status, 201)
        << "room again, stored again";
}

INSTANTIATE_TEST_SUITE_P(Storage, SqliteFile, ::testing::Values("sqlite"), Backends);

}  // namespace
}  // namespace server_tests
