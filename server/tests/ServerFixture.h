#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/Server.h"
#include "support/TempDir.h"
#include "support/ThrowawayPostgres.h"

namespace server_tests {

using Json = nlohmann::json;

// The one PostgreSQL cluster of this test program, started on first use.
inline testing_support::ThrowawayPostgres& Postgres() {
    static testing_support::ThrowawayPostgres postgres;
    return postgres;
}

// A real bowline-server on 127.0.0.1 with a fresh store, SQLite in a temporary folder or a fresh PostgreSQL
// database, and an HTTP client talking to it.
class ServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { StartServer(); }

    // The tests' own requests come quickly from one address, so only the rate limit's own test keeps it on.
    static bowline_server::ServerSettings Unlimited() {
        bowline_server::ServerSettings settings;
        settings.requestsPerSecond = 0;
        return settings;
    }

    void StartServer(bowline_server::ServerSettings settings = Unlimited()) {
        settings.port = 0;
        settings.dataDir = folder.path().string();
        settings.logRequests = false;
        if (GetParam() == "postgresql") {
            if (!Postgres().running()) GTEST_SKIP() << "PostgreSQL tests skipped: " << Postgres().whyNot();
            if (database.empty()) database = Postgres().CreateDatabase();
            ASSERT_FALSE(database.empty()) << "createdb failed";
            settings.database = database;
        }
        server.reset();
        server =
            std::make_unique<bowline_server::BowlineServer>(settings, bowline_server::OpenStorage(settings));
        server->Bind();
        server->Start();
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_read_timeout(30);
    }

    httplib::Result PostJson(const std::string& path, const Json& body,
                             const httplib::Headers& headers = {}) {
        return client->Post(path.c_str(), headers, body.dump(), "application/json");
    }
    httplib::Result PostText(const std::string& path, const std::string& body) {
        return client->Post(path.c_str(), body, "application/json");
    }

    testing_support::TempDir folder;
    std::string database;
    std::unique_ptr<bowline_server::BowlineServer> server;
    std::unique_ptr<httplib::Client> client;
};

// A path of `count` samples along +z, heading 0.
inline Json PathDocument(int count, double step = 1.0) {
    Json frames = Json::array();
    for (int i = 0; i < count; ++i)
        frames.push_back({{"posV", {{"x", 0.0}, {"y", 0.0}, {"z", i * step}}}, {"yRot", 0.0}});
    return Json{{"frames", frames}};
}

inline Json RunDocument(const std::string& course, const std::string& boat, double seconds, int count = 5) {
    Json run = PathDocument(count);
    run["course"] = course;
    run["boat"] = boat;
    run["time"] = seconds;
    return run;
}

inline std::string Backends(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace server_tests
