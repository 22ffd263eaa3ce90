/*
 * Checks that one running copy at a time may write to the data folder, and that file replacement
 * holds up against links and competing writers. ClaimForWriting() is the gate: it takes the folder
 * and clears abandoned temporary files, or it is refused and the run goes on without saving.
 * OtherCopy plays the rival, and the claim ends with the engine. The race tests at the end use
 * AtomicFile alone, without an engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"
#include "support/OtherCopy.h"
#include "support/TempDir.h"

using engine::AtomicFile;
using engine::DataFolder;
using engine::Log;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// Looks for the text anywhere in a line, since the message also carries a folder path that changes
// from run to run.
bool LoggedError(const std::string& part) {
    for (const auto& line : Log::Lines()) {
        if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    }
    return false;
}

using testing_support::OtherCopy;

class DataFolderTest : public testing_support::EngineTest {
protected:
    // data is constructed before this body runs, so its path can be used here, and claims go to
    // this folder and not to the user's own.
    DataFolderTest() { engine::Application::SetPersistentDataPath(data.path().string()); }
    testing_support::TempDir data;
};

TEST_F(DataFolderTest, TheFirstWriterHoldsTheFolder) {
    EXPECT_TRUE(DataFolder::ClaimForWriting());
    // Claiming again while already holding the folder succeeds and does not count as a conflict
    // with oneself.
    EXPECT_TRUE(DataFolder::ClaimForWriting());
    EXPECT_FALSE(DataFolder::inUseElsewhere());
    OtherCopy second(data.path());
    EXPECT_FALSE(second.held) << "a second copy must find the folder taken";
    EXPECT_EQ(DataFolder::lostWrites(), 0);
}

TEST_F(DataFolderTest, ASecondCopyIsToldAndWritesNothing) {
    // The rival is created first and lives to the end of the test, so the folder stays taken
    // throughout.
    OtherCopy first(data.path());
    ASSERT_TRUE(first.held);
    data.Write("preferences.json", R"({"format": "bowline-preferences", "version": 1, "values": {"a": 1}})");
    const std::string before = data.Read("preferences.json");

    EXPECT_FALSE(DataFolder::ClaimForWriting());
    EXPECT_TRUE(DataFolder::inUseElsewhere());
    EXPECT_TRUE(LoggedError("is in use by another copy of Bowline; this copy runs without saving anything"));
    // The refused claim itself counts as one lost write.
    EXPECT_EQ(DataFolder::lostWrites(), 1);
    EXPECT_EQ(DataFolder::lastProblem(), DataFolder::Problem::InUse);

    // It still reads what the first copy keeps, and changes nothing on disk.
    EXPECT_EQ(engine::Preferences::GetInt("a"), 1);
    engine::Preferences::SetInt("a", 2);
    EXPECT_FALSE(engine::Preferences::Save());
    // Forty frames give the saving at the end of a frame its chance to run; the file must still
    // match the copy taken before.
    Frames(40);
    EXPECT_EQ(data.Read("preferences.json"), before);
}

TEST_F(DataFolderTest, TheLockGoesWithTheRun) {
    EXPECT_TRUE(DataFolder::ClaimForWriting());
    // Destroying the engine is what releases the folder. The folder itself stays, so the next copy
    // can take it.
    engine.reset();
    OtherCopy next(data.path());
    EXPECT_TRUE(next.held) << "a run that ended must not keep the folder";
}

TEST_F(DataFolderTest, LeftoversOfKilledWritesGoWhenTheFolderIsClaimed) {
    // This name and the next fit the temporary pattern with sixteen hex digits, so they go
    // whatever file they belonged to. "keep.tmp" ends alike but does not fit, so it stays.
    data.Write(".level_save_data.xml.0123456789abcdef.tmp", "half a save");
    data.Write(".preferences.json.fedcba9876543210.tmp", "{");
    data.Write("keep.tmp", "not ours");
    data.Write("level_save_data.xml", "the save");
    // The link's name fits the pattern while its target is the real save, so the cleanup must
    // delete the link and leave the target alone.
    fs::create_symlink(data / "level_save_data.xml", data / ".x.00000000000000ff.tmp");
    EXPECT_TRUE(DataFolder::ClaimForWriting());
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(data.path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"keep.tmp", "level_save_data.xml"}));
    EXPECT_EQ(data.Read("level_save_data.xml"), "the save") << "a link is removed, never followed";
}

TEST_F(DataFolderTest, SystemErrorsNameWhatStoodInTheWay) {
    EXPECT_EQ(DataFolder::ProblemOf(ENOSPC), DataFolder::Problem::DiskFull);
    // EFBIG, the error for passing a file size limit, is reported like a full disk.
    EXPECT_EQ(DataFolder::ProblemOf(EFBIG), DataFolder::Problem::DiskFull);
    EXPECT_EQ(DataFolder::ProblemOf(EROFS), DataFolder::Problem::ReadOnly);
    EXPECT_EQ(DataFolder::ProblemOf(EACCES), DataFolder::Problem::ReadOnly);
    EXPECT_EQ(DataFolder::ProblemOf(EIO), DataFolder::Problem::Other);
}

class AtomicFileRaceTest : public ::testing::Test {
protected:
    AtomicFileRaceTest() { Log::SetEcho(false); }
    testing_support::TempDir dir;
};

TEST_F(AtomicFileRaceTest, ALinkAtTheOldTemporaryNameIsNeverFollowed) {
    testing_support::TempDir outside;
    outside.Write("victim.txt", "someone else's file");
    // The link uses the plain name without hex digits. Writing through it would overwrite the file
    // in the other folder.
    fs::create_symlink(outside / "victim.txt", dir / ".save.xml.tmp");
    ASSERT_TRUE(AtomicFile::Write(dir / "save.xml", "the progress"));
    EXPECT_EQ(outside.Read("victim.txt"), "someone else's file");
    EXPECT_EQ(dir.Read("save.xml"), "the progress");
}

TEST_F(AtomicFileRaceTest, TwoWritersNeverTearTheFile) {
    // Two writers replace the same file over and over while a reader watches: every read is one writer's
    // whole text, never an empty or mixed file.
    const std::string first(3000, 'a');
    // Different letters and lengths make a mixture visible: 3000 a's followed by 2000 b's equals
    // neither text.
    const std::string second(5000, 'b');
    const fs::path path = dir / "save.xml";
    ASSERT_TRUE(AtomicFile::Write(path, first));
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop) {
            std::ifstream in(path, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A failed open also yields an empty text, so it is left out of the count; a file that
            // opens but is empty counts as torn.
            if (in.is_open() && text != first && text != second) ++torn;
        }
    });
    auto writer = [&](const std::string& text) {
        for (int i = 0; i < 300; ++i) AtomicFile::Write(path, text);
    };
    std::thread a(writer, first);
    std::thread b(writer, second);
    a.join();
    b.join();
    // The reader is stopped only after both writers have finished, so it watches through the last
    // replacement.
    stop = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    const std::string last = dir.Read("save.xml");
    // Either writer may finish last, so both texts are accepted.
    EXPECT_TRUE(last == first || last == second);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "save.xml") << "a temporary file was left behind";
}

}  // namespace
