// The browser build calls the server from the game's own web origin: the configured origins get CORS
// answers and preflights, every other origin gets neither.

#include "ServerFixture.h"

namespace {

using server_tests::Json;
using server_tests::ServerTest;

class Cors : public ServerTest {
protected:
    void SetUp() override {
        bowline_server::ServerSettings settings = Unlimited();
        settings.allowedOrigins = {"https://play.example.org", "http://localhost:8000"};
        StartServer(settings);
    }
};

TEST_P(Cors, AnswersOnlyTheConfiguredOrigins) {
    struct Case {
        const char* origin;  // empty: no Origin header, as from the game itself
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.example.org", true},
        {"http://localhost:8000", true},
        {"", false},
        {"https://evil.example.org", false},
        {"https://play.example.org.evil.example", false},
        {"http://play.example.org", false},  // another scheme is another origin
        {"null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        httplib::Headers headers;
        if (*c.origin) headers.emplace("Origin", c.origin);

        const auto preflight = client->Options("/data", headers);
        ASSERT_TRUE(preflight);
        if (c.allowed) {
            EXPECT_EQ(preflight->status, 204);
            EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), c.origin);
            EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("POST"),
                      std::string::npos);
            const std::string allowedHeaders = preflight->get_header_value("Access-Control-Allow-Headers");
            EXPECT_NE(allowedHeaders.find("Content-Type"), std::string::npos);
            EXPECT_NE(allowedHeaders.find("Idempotency-Key"), std::string::npos);
        } else {
            EXPECT_EQ(preflight->status, 403);
            EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));
        }

        // Answers of every kind carry the header for an allowed origin: a page, an upload, a refusal.
        const auto name = client->Get("/", headers);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->status, 200);
        const auto upload =
            client->Post("/data", headers, server_tests::RunDocument("Harbor Tour", "Laser", 30).dump(),
                         "application/json");
        ASSERT_TRUE(upload);
        EXPECT_EQ(upload->status / 100, 2) << upload->body;
        const auto refused = client->Post("/data", headers, "{not json", "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400);
        for (const httplib::Result* answer : {&name, &upload, &refused}) {
            if (c.allowed)
                EXPECT_EQ((*answer)->get_header_value("Access-Control-Allow-Origin"), c.origin);
            else
                EXPECT_FALSE((*answer)->has_header("Access-Control-Allow-Origin"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, Cors, ::testing::Values("sqlite"), server_tests::Backends);

// Started without --allow-origin, the server answers no page of another origin.
class CorsOff : public ServerTest {};

TEST_P(CorsOff, NoOriginIsAllowedByDefault) {
    const httplib::Headers headers{{"Origin", "https://play.example.org"}};
    const auto preflight = client->Options("/data", headers);
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 403);
    const auto name = client->Get("/", headers);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->status, 200);
    EXPECT_FALSE(name->has_header("Access-Control-Allow-Origin"));
}

INSTANTIATE_TEST_SUITE_P(Storage, CorsOff, ::testing::Values("sqlite"), server_tests::Backends);

}  // namespace
