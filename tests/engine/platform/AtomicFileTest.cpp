/*
 * Checks that AtomicFile either replaces a whole file or leaves the old one as it was. The tests
 * work in a temporary folder and compare three things afterwards: the file's contents, the names
 * left in the folder and the log. Failures are provoked through the operating system, with a file
 * size limit, a folder in the way, a missing folder and a read-only one. Process-wide changes such
 * as the size limit are undone before the results are checked.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "support/TempDir.h"

using engine::AtomicFile;
using engine::Log;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    AtomicFileTest() {
        Log::SetEcho(false);
        // Log is shared by the whole process, so lines from an earlier test would upset the checks
        // for an empty log.
        Log::Clear();
    }
    // Only the file itself is left in the folder: no temporary file survives a write, good or bad.
    void ExpectOnlyFiles(std::initializer_list<const char*> names) {
        std::set<std::string> expected(names.begin(), names.end());
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            found.insert(entry.path().filename().string());
        EXPECT_EQ(found, expected);
    }
    // Only the beginning and the fixed ending are compared, which leaves the system's own reason
    // in the middle free to vary.
    bool ErrorLogged(const std::string& start) {
        for (const auto& line : Log::Lines()) {
            if (line.level == LogLevel::Error && line.text.starts_with(start) &&
                line.text.ends_with("; the file on disk is unchanged")) {
                return true;
            }
        }
        return false;
    }

    testing_support::TempDir dir;
};

TEST_F(AtomicFileTest, WritesANewFileAndReplacesAnOldOne) {
    EXPECT_TRUE(AtomicFile::Write(dir / "save.xml", "first"));
    EXPECT_EQ(dir.Read("save.xml"), "first");
    // A longer text and then an empty one show that the contents are replaced, neither appended to
    // nor left over.
    EXPECT_TRUE(AtomicFile::Write(dir / "save.xml", "second, longer than the first"));
    EXPECT_EQ(dir.Read("save.xml"), "second, longer than the first");
    EXPECT_TRUE(AtomicFile::Write(dir / "save.xml", ""));
    EXPECT_EQ(dir.Read("save.xml"), "");
    ExpectOnlyFiles({"save.xml"});
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AtomicFileTest, WritesEveryByte) {
    std::string bytes;
    // As 7 is odd, the pattern runs through all 256 byte values, among them zero (i = 0) and the
    // line feed (i = 38, 266 % 256 = 10), so text handling or a stop at zero would show.
    for (int i = 0; i < 3'000'000; ++i) bytes += static_cast<char>(i * 7 % 256);
    ASSERT_TRUE(AtomicFile::Write(dir / "big.bin", bytes));
    EXPECT_EQ(dir.Read("big.bin"), bytes);
}

TEST_F(AtomicFileTest, KeepsTheOldFilesPermissions) {
    dir.Write("shared.txt", "old");
    ::chmod((dir / "shared.txt").c_str(), 0600);
    ASSERT_TRUE(AtomicFile::Write(dir / "shared.txt", "new"));
    struct stat info {};
    ASSERT_EQ(::stat((dir / "shared.txt").c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFile) {
    dir.Write("save.xml", "the learner's progress");
    // The disk fills up halfway: the operating system refuses to let any file grow past 16 bytes.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be restored
    // without privileges.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit holds for the whole process and must
    // be lifted before anything else writes a file.
    bool written = AtomicFile::Write(dir / "save.xml", std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(dir.Read("save.xml"), "the learner's progress");
    ExpectOnlyFiles({"save.xml"});
    EXPECT_TRUE(ErrorLogged("Could not write " + (dir / "save.xml").string() + ": writing failed"));
}

TEST_F(AtomicFileTest, RefusedRenameKeepsWhatIsThere) {
    // A rename cannot put a plain file over a folder, so the replacement fails at the target
    // itself.
    fs::create_directories(dir / "save.xml" / "inside");
    EXPECT_FALSE(AtomicFile::Write(dir / "save.xml", "new"));
    EXPECT_TRUE(fs::is_directory(dir / "save.xml" / "inside"));
    ExpectOnlyFiles({"save.xml"});
    EXPECT_TRUE(ErrorLogged("Could not write"));
}

TEST_F(AtomicFileTest, MissingFolderFailsCleanly) {
    EXPECT_FALSE(AtomicFile::Write(dir / "no-such-folder" / "save.xml", "new"));
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
    EXPECT_TRUE(ErrorLogged("Could not write"));
}

TEST_F(AtomicFileTest, UnwritableFolderKeepsTheOldFile) {
    // The superuser is not bound by permission bits, so the write would succeed and the test would
    // prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    dir.Write("save.xml", "old");
    ::chmod(dir.path().c_str(), 0555);
    // Replacing a file needs write permission on its folder, not on the file. The result is
    // checked only after the folder is writable again, so a failed check cannot leave it locked.
    bool written = AtomicFile::Write(dir / "save.xml", "new");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(written);
    EXPECT_EQ(dir.Read("save.xml"), "old");
    ExpectOnlyFiles({"save.xml"});
}

TEST_F(AtomicFileTest, TryWriteTellsWhyWithoutLogging) {
    std::string error;
    // Unlike Write(), this variant hands the reason back through error and leaves the log empty.
    EXPECT_FALSE(AtomicFile::TryWrite(dir / "missing" / "x", "y", error));
    EXPECT_NE(error.find("cannot create the temporary file"), std::string::npos) << error;
    EXPECT_FALSE(AtomicFile::TryWrite("", "y", error));
    EXPECT_EQ(error, "not a file name");
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AtomicFileTest, TemporaryNamesAreHiddenNextToTheFile) {
    // The pattern is a dot, the file's name, a dot, sixteen lower-case hex digits and ".tmp".
    EXPECT_TRUE(AtomicFile::IsTemporaryFor("save.xml", ".save.xml.0123456789abcdef.tmp"));
    // In turn: no digits, no leading dot, capital digits, fifteen digits, another file's name, and
    // the file itself.
    for (const char* other :
         {".save.xml.tmp", "save.xml.0123456789abcdef.tmp", ".save.xml.0123456789ABCDEF.tmp",
          ".save.xml.0123456789abcde.tmp", ".other.xml.0123456789abcdef.tmp", "save.xml"}) {
        EXPECT_FALSE(AtomicFile::IsTemporaryFor("save.xml", other)) << other;
    }
}

}  // namespace
