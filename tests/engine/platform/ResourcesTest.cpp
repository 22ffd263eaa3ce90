/*
 * Checks how an asset name turns into a file: which search root and which extension win, what a
 * miss looks like, and which names are refused outright. The fixture points BOWLINE_ASSETS at a
 * temporary folder and plants files in it, so lookups run against a real disk, and it puts the
 * process's own value back afterwards. The refusal tests reuse that folder, so several of their
 * names have a real file they would otherwise reach.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

using engine::Log;
using engine::LogLevel;
using engine::Resources;
namespace fs = std::filesystem;

namespace {

// A folder of our own as the first search root (BOWLINE_ASSETS), with a secret file just outside it.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        Log::SetEcho(false);
        Log::Clear();
        // The value is copied into a string because the setenv below may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv("BOWLINE_ASSETS")) saved = old;
        ::setenv("BOWLINE_ASSETS", (temp / "assets").c_str(), 1);
        temp.Write("assets/Languages/xx.xml", "<language/>");
        // Gives "../secret" a real target, so a miss there cannot be explained by an absent file.
        temp.Write("secret.txt", "outside the assets");
        // Gives "Languages/../secret" a target inside the root, to show that the ".." itself is
        // refused and not just the place it leads to.
        temp.Write("assets/secret.txt", "inside the assets");
    }
    ~ResourcesTest() override {
        if (saved) {
            ::setenv("BOWLINE_ASSETS", saved->c_str(), 1);
        } else {
            ::unsetenv("BOWLINE_ASSETS");
        }
    }

    testing_support::TempDir temp;
    // Empty means the variable was not set at all, which differs from being set to an empty
    // string; the destructor unsets it in that case.
    std::optional<std::string> saved;
};

TEST_F(ResourcesTest, TextIsFoundByNameWithoutItsExtension) {
    EXPECT_EQ(Resources::LoadText("Languages/xx"), "<language/>");
    EXPECT_EQ(Resources::LoadText("Languages/xx.xml"), "<language/>");
    EXPECT_FALSE(Resources::LoadText("Languages/yy").has_value());
    EXPECT_FALSE(Resources::LoadText("Languages").has_value());  // a folder is not a text
    // A plain miss is silent, whereas a refused name logs a warning.
    EXPECT_TRUE(Log::Lines().empty());
}

// Files are added from the lowest priority to the highest, so each new one must overtake the last:
// the bare name comes before .xml, then .txt, then .json. The changing answers also mean that an
// earlier result for "notes" must not be reused.
TEST_F(ResourcesTest, ExtensionsAreTriedInOrder) {
    temp.Write("assets/notes.txt", "txt");
    temp.Write("assets/notes.json", "json");
    EXPECT_EQ(Resources::LoadText("notes"), "txt");
    temp.Write("assets/notes.xml", "xml");
    EXPECT_EQ(Resources::LoadText("notes"), "xml");
    temp.Write("assets/notes", "bare");
    EXPECT_EQ(Resources::LoadText("notes"), "bare");
}

TEST_F(ResourcesTest, TheFirstRootWins) {
    // The source tree's own language file is behind ours.
    temp.Write("assets/Languages/en-us.xml", "ours");
    EXPECT_EQ(Resources::LoadText("Languages/en-us"), "ours");
    // With our copy gone, the same name must fall through to a later root instead of failing.
    fs::remove(temp / "assets/Languages/en-us.xml");
    auto shipped = Resources::LoadText("Languages/en-us");
    ASSERT_TRUE(shipped.has_value());
    EXPECT_NE(shipped->find("<language"), std::string::npos);
}

TEST_F(ResourcesTest, CompiledInRootsServeWithoutTheEnvironment) {
    ::unsetenv("BOWLINE_ASSETS");
    auto roots = Resources::SearchRoots();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.front(), fs::path(BOWLINE_SOURCE_DIR "/assets").lexically_normal());
    EXPECT_TRUE(Resources::LoadText("Languages/de").has_value());
    // xx exists only in the temporary folder, so finding it would mean that the old root was still
    // in use.
    EXPECT_FALSE(Resources::LoadText("Languages/xx").has_value());
}

TEST_F(ResourcesTest, ByteOrderMarkIsDropped) {
    // A hex escape swallows every hex digit that follows it. The "h" ends \xBF here; a text
    // starting with a digit or a letter from a to f would need a separate string literal.
    temp.Write("assets/bom.txt", "\xEF\xBB\xBFhello");
    EXPECT_EQ(Resources::LoadText("bom"), "hello");
}

TEST_F(ResourcesTest, BinaryFilesAreFoundWithTheGivenExtensions) {
    temp.Write("assets/Sounds/beep.wav", "RIFF");
    EXPECT_EQ(Resources::FindFile("Sounds/beep.wav"), temp / "assets/Sounds/beep.wav");
    EXPECT_EQ(Resources::FindFile("Sounds/beep", {".ogg", ".wav"}), temp / "assets/Sounds/beep.wav");
    EXPECT_FALSE(Resources::FindFile("Sounds/beep").has_value());
    // Joined to the name, this extension gives Sounds/beep/../../secret.txt, which reduces to the
    // existing assets/secret.txt. An extension must not be a way to climb folders either.
    EXPECT_FALSE(Resources::FindFile("Sounds/beep", {"/../../secret.txt"}).has_value());
}

struct EscapeCase {
    const char* what;
    // A std::string and not a char pointer, because one case holds a zero byte in the middle.
    std::string name;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// EscapeCase. It shows the label in place of the raw name, which may hold control characters.
void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.what;
}

class EscapingNameTest : public ResourcesTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapingNameTest, IsRefusedWhateverLiesThere) {
    const EscapeCase& c = GetParam();
    EXPECT_FALSE(Resources::IsValidName(c.name)) << c.what;
    EXPECT_FALSE(Resources::LoadText(c.name).has_value()) << c.what;
    EXPECT_FALSE(Resources::FindFile(c.name, {".txt"}).has_value()) << c.what;
    // The fixture's constructor emptied the log, so a match comes from this case. At least one is
    // asked for because three calls above may each warn.
    EXPECT_GE(testing_support::CountLogLinesStartingWith(LogLevel::Warning, "Resource name refused: \""), 1)
        << c.what;
}

// The embedded zero case passes its length, 6 + 1 + 4 = 11, since a string built from the pointer
// alone would stop at "secret" and test an ordinary name.
INSTANTIATE_TEST_SUITE_P(
    Names, EscapingNameTest,
    ::testing::Values(EscapeCase{"parent folder", "../secret"},
                      EscapeCase{"parent with extension", "../secret.txt"},
                      EscapeCase{"parent deeper down", "Languages/../../secret"},
                      EscapeCase{"back into the root", "Languages/../secret"},
                      EscapeCase{"absolute", "/etc/passwd"}, EscapeCase{"drive letter", "C:/secret"},
                      EscapeCase{"scheme", "file:secret"}, EscapeCase{"backslash", "..\\secret"},
                      EscapeCase{"empty", ""}, EscapeCase{"double slash", "Languages//xx"},
                      EscapeCase{"trailing slash", "Languages/"}, EscapeCase{"dot", "./secret"},
                      EscapeCase{"control character", "secret\n"},
                      EscapeCase{"embedded zero", std::string("secret\0.txt", 11)},
                      EscapeCase{"very long", std::string(600, 'a')}));

TEST(ResourceNames, OrdinaryNamesAreAllowed) {
    // "x..y" shows that two dots are refused only as a whole path segment, not inside a name.
    for (const char* name : {"Languages/en-us", "levels/Harbor Tour.json", "a", "Sounds/beep.wav", "x..y"}) {
        EXPECT_TRUE(Resources::IsValidName(name)) << name;
    }
}

}  // namespace
