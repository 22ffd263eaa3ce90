// The real game, killed at any moment while it saves, never loses or tears progress: the points-of-sail
// quiz is played again and again on one data folder, each run a little faster so that every run has a new
// best time to save, and each run is killed with SIGKILL, at a random moment or the instant a temporary
// save file appears (between its creation and its rename). After every kill the save must read, hold every
// award, and keep every star, flag, best time and best accuracy that an earlier run wrote. Then two and
// six copies play on one folder at once: the first keeps the folder, the others run without saving, and
// nothing is lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/save/LevelSaveData.h"
#include "game/save/ModuleSaveData.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSaveName = "level_save_data.xml";
constexpr auto kKillCyclesFor = std::chrono::seconds(40);

fs::path GameProgram() {
    return fs::path(BOWLINE_BUILD_DIR) / "app" / "bowline";
}

// The basic quiz of tests/scenarios, every time multiplied by `pace` (below 1: faster, so a new best).
std::string QuizScript(double pace) {
    std::ifstream in(fs::path(BOWLINE_SOURCE_DIR) / "tests" / "scenarios" / "pos_basic_quiz.txt");
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        out << std::stod(line.substr(0, space)) * pace << line.substr(space) << "\n";
    }
    return out.str();
}

// One run of the game on `folder`, its output thrown away.
pid_t StartGame(const fs::path& folder, const fs::path& script) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        const std::string program = GameProgram().string(), data = folder.string(), file = script.string();
        ::execl(program.c_str(), program.c_str(), "--headless", "--scene", "POS", "--seed", "7", "--data-dir",
                data.c_str(), "--script", file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

bool IsTemporary(const std::string& name) {
    return engine::AtomicFile::IsTemporaryFor(kSaveName, name);
}

// Kills the game the moment a temporary save file is created in the folder; false when the run ended first.
bool KillAtNextTemporaryFile(pid_t pid, int watch, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    alignas(inotify_event) char buffer[4096];
    while (Clock::now() < end) {
        pollfd wait{watch, POLLIN, 0};
        if (::poll(&wait, 1, 5) > 0) {
            const ssize_t got = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && IsTemporary(event->name)) {
                    ::kill(pid, SIGKILL);
                    return true;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return false;
    }
    ::kill(pid, SIGKILL);
    return false;
}

// What a save holds that may only ever grow: stars, flags, best times (lower is better; 0 is none) and
// best accuracies.
struct Progress {
    std::vector<int> stars;
    std::optional<POSModuleSaveData> pos;
};

Progress ProgressOf(const LevelSaveData& data) {
    Progress progress;
    for (const AwardData& award : data.awardData) progress.stars.push_back(award.currentStars);
    for (const auto& record : data.levelData) {
        if (auto* pos = dynamic_cast<const POSModuleSaveData*>(record.get())) progress.pos = *pos;
    }
    return progress;
}

// Empty when `now` keeps everything `before` held; otherwise what went backwards.
std::string WentBackwards(const Progress& before, const Progress& now) {
    std::ostringstream out;
    for (size_t i = 0; i < before.stars.size() && i < now.stars.size(); ++i) {
        if (now.stars[i] < before.stars[i]) out << "award " << i << " lost stars; ";
    }
    if (before.pos && !now.pos) return "the points-of-sail record is gone";
    if (before.pos && now.pos) {
        const POSModuleSaveData& b = *before.pos;
        const POSModuleSaveData& n = *now.pos;
        const std::pair<bool, bool> flags[] = {{b.completedLearnMode, n.completedLearnMode},
                                               {b.completedBasicMode, n.completedBasicMode},
                                               {b.completedBasicPerfect, n.completedBasicPerfect},
                                               {b.completedBasicInTime, n.completedBasicInTime},
                                               {b.completedAdvancedMode, n.completedAdvancedMode},
                                               {b.completedAdancedPerfect, n.completedAdancedPerfect},
                                               {b.completedAdvancedInTime, n.completedAdvancedInTime}};
        for (const auto& [was, is] : flags) {
            if (was && !is) out << "a completed flag was cleared; ";
        }
        auto time = [&](float was, float is, const char* name) {
            if (was > 0 && (is <= 0 || is > was)) out << name << " went from " << was << " to " << is << "; ";
        };
        time(b.basicModeBestTime, n.basicModeBestTime, "basicModeBestTime");
        time(b.advancedModeBestTime, n.advancedModeBestTime, "advancedModeBestTime");
        if (n.basicModeBestAccuracy < b.basicModeBestAccuracy) out << "basicModeBestAccuracy fell; ";
        if (n.advancedModeBestAccuracy < b.advancedModeBestAccuracy) out << "advancedModeBestAccuracy fell; ";
    }
    return out.str();
}

class KillTest : public ::testing::Test {
protected:
    KillTest() { engine::Log::SetEcho(false); }
    void SetUp() override {
        ASSERT_TRUE(fs::is_regular_file(GameProgram())) << GameProgram() << " is not built";
    }

    // Reads the save after a run; empty (and a failure) when it does not read or lacks awards.
    std::optional<Progress> Check(const fs::path& folder, const std::string& when) {
        engine::Log::Clear();
        auto data = LevelSaveData::Load((folder / kSaveName).string());
        EXPECT_TRUE(data) << when << ": the save does not read";
        if (!data) return std::nullopt;
        EXPECT_EQ(data->awardData.size(), LevelSaveData::defaultAwardData().size()) << when;
        return ProgressOf(*data);
    }

    static int TemporaryFilesIn(const fs::path& folder) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            count += IsTemporary(entry.path().filename());
        return count;
    }

    testing_support::TempDir dir;
};

TEST_F(KillTest, KilledWhileSavingTheProgressNeverGoesBackwards) {
    const fs::path folder = dir / "data";
    fs::create_directories(folder);
    std::mt19937 random(20261225);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);

    // How long one whole run takes on this machine, so that random kills fall inside runs.
    const fs::path script = dir / "quiz.txt";
    dir.Write("quiz.txt", QuizScript(1.0));
    const auto started = Clock::now();
    ASSERT_EQ(WaitFor(StartGame(folder, script)), 0);
    const auto runLength = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    std::optional<Progress> known = Check(folder, "after a whole run");
    ASSERT_TRUE(known && known->pos && known->pos->basicModeBestTime > 0);

    int cycles = 0, midWrite = 0, randomKills = 0, finished = 0;
    const auto end = Clock::now() + kKillCyclesFor;
    for (; Clock::now() < end; ++cycles) {
        // A faster run each time: a new best time, so every run has something new to write.
        dir.Write("quiz.txt", QuizScript(std::max(0.55, 0.999 - cycles * 0.0015)));
        const pid_t game = StartGame(folder, script);
        const bool atCreation = cycles % 2 == 0;
        bool killed = false;
        if (atCreation) {
            killed = KillAtNextTemporaryFile(
                game, watch, std::chrono::duration_cast<std::chrono::milliseconds>(runLength * 4));
            midWrite += killed;
        } else {
            std::uniform_int_distribution<long> at(0, runLength.count());
            ::usleep(static_cast<useconds_t>(at(random)));
            killed = ::kill(game, SIGKILL) == 0;
            randomKills += killed;
        }
        const int status = WaitFor(game);
        if (status == 0) ++finished;
        char drain[4096];
        while (::read(watch, drain, sizeof drain) > 0) {
        }
        const std::string when = "cycle " + std::to_string(cycles) +
                                 (atCreation ? " (killed at a temporary file)" : " (killed at random)");
        std::optional<Progress> now = Check(folder, when);
        ASSERT_TRUE(now) << when;
        const std::string lost = WentBackwards(*known, *now);
        ASSERT_TRUE(lost.empty()) << when << ": " << lost;
        known = now;
    }
    ::close(watch);
    std::cout << "[ kill test ] " << cycles << " cycles in " << kKillCyclesFor.count() << " s: " << midWrite
              << " killed between a temporary file's creation and its rename, " << randomKills
              << " at random moments, " << finished << " runs ended on their own" << std::endl;
    EXPECT_GT(midWrite, 0) << "no kill landed inside a write";
    EXPECT_GT(cycles, 20);

    // A run after all that clears what the killed writes left behind.
    dir.Write("quiz.txt", QuizScript(1.0));
    EXPECT_EQ(WaitFor(StartGame(folder, script)), 0);
    EXPECT_EQ(TemporaryFilesIn(folder), 0);
    std::optional<Progress> last = Check(folder, "after the last run");
    ASSERT_TRUE(last);
    EXPECT_TRUE(WentBackwards(*known, *last).empty());
}

TEST_F(KillTest, CopiesOnOneFolderAtOnceLoseNothing) {
    const fs::path folder = dir / "data";
    fs::create_directories(folder);
    dir.Write("slow.txt", QuizScript(1.0));
    ASSERT_EQ(WaitFor(StartGame(folder, dir / "slow.txt")), 0);
    std::optional<Progress> known = Check(folder, "before the copies");
    ASSERT_TRUE(known);
    const float bestBefore = known->pos->basicModeBestTime;

    for (int copies : {2, 6}) {
        dir.Write("fast.txt", QuizScript(copies == 2 ? 0.9 : 0.8));
        std::vector<pid_t> games;
        for (int i = 0; i < copies; ++i) games.push_back(StartGame(folder, dir / "fast.txt"));
        int saved = 0, refused = 0;
        for (pid_t game : games) {
            const int status = WaitFor(game);
            EXPECT_TRUE(status == 0 || status == 3) << copies << " copies: exit status " << status;
            saved += status == 0;
            refused += status == 3;
        }
        EXPECT_GE(saved, 1) << copies << " copies: one of them keeps the folder";
        std::optional<Progress> now = Check(folder, std::to_string(copies) + " copies");
        ASSERT_TRUE(now);
        EXPECT_EQ(WentBackwards(*known, *now), "") << copies << " copies";
        ASSERT_TRUE(now->pos);
        EXPECT_LT(now->pos->basicModeBestTime, bestBefore) << "the faster run's best time was kept";
        EXPECT_EQ(TemporaryFilesIn(folder), 0);
        std::cout << "[ kill test ] " << copies << " copies at once: " << saved << " saved, " << refused
                  << " ran without saving" << std::endl;
        known = now;
    }
}

}  // namespace
