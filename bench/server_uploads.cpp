// bowline-server under a class of learners: 100 clients on loopback uploading finished runs at once, on
// SQLite and on PostgreSQL. Reports uploads per second and the 99th-percentile latency, and checks that
// every answered upload can be read back.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/Server.h"
#include "support/TempDir.h"
#include "support/ThrowawayPostgres.h"

namespace {

// One iteration therefore makes 100 x 10 = 1000 uploads, and the three iterations of a run 3000.
constexpr int kClients = 100;
constexpr int kUploadsPerClient = 10;

// A minute of sailing at four samples a second.
std::string RunBody(int upload) {
    nlohmann::json frames = nlohmann::json::array();
    // The heading wraps to stay below 360: sample 52 gives 364 % 360 = 4.
    for (int i = 0; i < 240; ++i)
        frames.push_back({{"posV", {{"x", i * 0.5}, {"y", 0.0}, {"z", i * 1.5}}}, {"yRot", (i * 7) % 360}});
    // Only the time tells the bodies apart: upload 0 has 60.00, upload 9 has 60.09.
    return nlohmann::json{
        {"frames", frames}, {"course", "Harbour Tour"}, {"boat", "Laser"}, {"time", 60.0 + upload * 0.01}}
        .dump();
}

// Both storage kinds run through here. The server is set up once, outside the timed loop, and
// keeps its data between iterations, so the third starts with up to 2000 earlier uploads stored.
void Uploads(benchmark::State& state, bool postgres) {
    testing_support::TempDir folder;
    // Static, so that repeated calls share one cluster, while each call still creates a database
    // of its own in it.
    static testing_support::ThrowawayPostgres* cluster = nullptr;
    bowline_server::ServerSettings settings;
    settings.port = 0;
    settings.dataDir = folder.path().string();
    settings.logRequests = false;
    settings.requestsPerSecond = 0;
    settings.threads = 16;
    if (postgres) {
        if (!cluster) cluster = new testing_support::ThrowawayPostgres();  // lives for the program
        if (!cluster->running()) {
            state.SkipWithError(("PostgreSQL unavailable: " + cluster->whyNot()).c_str());
            return;
        }
        settings.database = cluster->CreateDatabase();
    }
    bowline_server::BowlineServer server(settings, bowline_server::OpenStorage(settings));
    // Port 0 leaves the choice to the system, so the clients must use the number Bind returns.
    const int port = server.Bind();
    server.Start();
    std::vector<std::string> bodies;
    // Built before the clock starts, so that making the JSON is not measured; the client threads
    // only read them.
    for (int u = 0; u < kUploadsPerClient; ++u) bodies.push_back(RunBody(u));

    std::vector<double> latencies;
    // Gathers over all iterations for the check at the end, whereas latencies is cleared each
    // time, so the percentile describes the last iteration alone.
    std::vector<std::int64_t> ids;
    std::atomic<int> failures = 0;
    double seconds = 0;
    for (auto _ : state) {
        latencies.clear();
        std::mutex mutex;
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&] {
                httplib::Client client("127.0.0.1", port);
                client.set_read_timeout(60);
                for (int u = 0; u < kUploadsPerClient; ++u) {
                    const auto sent = std::chrono::steady_clock::now();
                    const auto answer =
                        client.Post("/data", bodies[static_cast<std::size_t>(u)], "application/json");
                    const double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                            .count();
                    // A transport error leaves no answer at all, so that is tested before the
                    // status is read.
                    if (!answer || answer->status != 201) {
                        if (failures == 0)
                            std::fprintf(stderr, "first failure: %s\n",
                                         answer ? std::to_string(answer->status).c_str()
                                                : httplib::to_string(answer.error()).c_str());
                        ++failures;
                        continue;
                    }
                    // Taken after the latency is measured, so waiting for other clients here does
                    // not count in it.
                    std::lock_guard lock(mutex);
                    latencies.push_back(ms);
                    ids.push_back(nlohmann::json::parse(answer->body)["id"].get<std::int64_t>());
                }
            });
        // After the joins no thread touches the shared vectors, so the code below reads them
        // without the lock.
        for (auto& client : clients) client.join();
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += elapsed;
        // The benchmarks are registered with manual time, so each iteration has to report its own.
        state.SetIterationTime(elapsed);
    }
    // Nothing lost: every answered upload is there to read.
    int missing = 0;
    // Asks the storage directly rather than over HTTP, after the timing is done.
    for (const std::int64_t id : ids)
        if (!server.storage().PathDocument(id)) ++missing;
    std::sort(latencies.begin(), latencies.end());
    const double uploads = static_cast<double>(ids.size());
    state.counters["uploads_per_s"] = uploads / std::max(seconds, 1e-9);
    // With 1000 latencies this is index 990 of the sorted list; the rounding down keeps the index
    // below the size.
    state.counters["p99_ms"] = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];
    state.counters["failed"] = failures.load();
    state.counters["lost"] = missing;
    if (missing > 0 || failures > 0) state.SkipWithError("uploads failed or were lost");
}

void SqliteUploads(benchmark::State& state) {
    Uploads(state, false);
}
void PostgresUploads(benchmark::State& state) {
    Uploads(state, true);
}

}  // namespace

BENCHMARK(SqliteUploads)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PostgresUploads)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
