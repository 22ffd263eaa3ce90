/*
 * Runs the server as a separate program, to test what an in-process server cannot: sudden death
 * and the command line. ServerProcess starts the executable, waits until it answers and reaps it
 * when killed. The first test kills it under load, restarts it on the same folder and port, and
 * asks for the runs it had confirmed.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "ServerFixture.h"

namespace server_tests {
namespace {

// The real bowline-server program, started and killed like a school's machine would.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& dataDir, int port) {
        _pid = fork();
        if (_pid == 0) {
            const std::string portText = std::to_string(port);
            execl(BOWLINE_SERVER_EXECUTABLE, BOWLINE_SERVER_EXECUTABLE, "--port", portText.c_str(),
                  "--data-dir", dataDir.c_str(), "--quiet", "--rate-limit", "0", static_cast<char*>(nullptr));
            // Reached only if execl failed. _exit ends the child without running the exit handlers
            // or flushing the buffers it copied from the test program.
            _exit(127);
        }
        httplib::Client client("127.0.0.1", port);
        // Polls until the server answers, with at most 200 pauses of 25 ms, about 5 seconds. After
        // that the constructor returns anyway, and the caller's own requests show the failure.
        for (int tries = 0; tries < 200 && !client.Get("/"); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ~ServerProcess() { Kill(SIGTERM); }
    int Kill(int signal) {
        // Makes a second call harmless, as when the destructor follows an explicit Kill. It also
        // keeps -1 away from kill(), which would signal all processes the user may signal.
        if (_pid <= 0) return -1;
        kill(_pid, signal);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return status;
    }

private:
    pid_t _pid = -1;
};

TEST(ServerProgram, KilledDuringUploadsKeepsEveryAnsweredRun) {
    testing_support::TempDir folder;
    const int port = testing_support::FreeLoopbackPort();
    auto process = std::make_unique<ServerProcess>(folder.path(), port);

    std::mutex mutex;
    std::vector<std::int64_t> answered;
    std::atomic<bool> stop = false;
    std::vector<std::thread> uploaders;
    for (int t = 0; t < 4; ++t)
        uploaders.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port);
            for (int i = 0; !stop; ++i) {
                const auto answer =
                    client.Post("/data", RunDocument("Harbour Tour", "Laser", 50 + t + i * 0.01, 200).dump(),
                                "application/json");
                if (!answer) return;  // the server is gone
                if (answer->status == 201) {
                    std::lock_guard lock(mutex);
                    answered.push_back(Json::parse(answer->body)["id"].get<std::int64_t>());
                }
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const int status = process->Kill(SIGKILL);
    // Set after the kill, so uploads are in progress when the server dies. Once the threads are
    // joined, the list can be read without the mutex.
    stop = true;
    for (auto& uploader : uploaders) uploader.join();
    EXPECT_TRUE(WIFSIGNALED(status));
    // With no confirmed runs, the loop below would pass without checking anything.
    ASSERT_FALSE(answered.empty());

    // The new process starts before the old object is destroyed; that is harmless because Kill has
    // already reset the old pid.
    process = std::make_unique<ServerProcess>(folder.path(), port);
    httplib::Client client("127.0.0.1", port);
    for (const std::int64_t id : answered) {
        const auto fetched = client.Get(("/data/" + std::to_string(id)).c_str());
        ASSERT_TRUE(fetched);
        ASSERT_EQ(fetched->status, 200) << "run " << id << " was answered but is gone";
        EXPECT_EQ(Json::parse(fetched->body)["frames"].size(), 200u);
    }
    EXPECT_EQ(
        client.Post("/data", RunDocument("Harbour Tour", "Laser", 1).dump(), "application/json")->status,
        201);
}

TEST(ServerProgram, RefusesBadOptionsWithUsage) {
    for (const char* option : {"--port=abc", "--port", "--allow-origin play.example.org", "--allow-origin"}) {
        SCOPED_TRACE(option);
        // popen runs the command through a shell, which splits the option from its value and sends
        // stderr, too, into the pipe.
        const std::string command = std::string(BOWLINE_SERVER_EXECUTABLE) + " " + option + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_NE(output.find("usage: bowline-server"), std::string::npos) << output;
    }
}

}  // namespace
}  // namespace server_tests
