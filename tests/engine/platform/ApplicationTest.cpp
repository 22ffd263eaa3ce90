/*
 * Checks the static Application calls for the data folder, platform, language, opened addresses,
 * clipboard, quit request and frame rate. The tests go through one engine fixture, and one of them
 * replaces the engine to show that settings end with it. Where a test depends on environment
 * variables, a small guard object changes them and puts them back on scope exit. Outcomes are read
 * back through the getters, and Log is checked where the wording or number of messages matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using engine::Application;
using engine::DeviceKind;
using engine::Log;
using engine::LogLevel;
using engine::RuntimePlatform;
using engine::SystemLanguage;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    // A variable that did not exist before is unset again instead of being set to an empty text,
    // because getenv() tells the two apart.
    ~Environment() {
        for (auto& [name, value] : _saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    // The old value is copied into a std::string before the change, since a later setenv() or
    // unsetenv() may invalidate the pointer getenv() returned. A null value removes the variable
    // for the test.
    void Set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name.c_str(), value, 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    // nullopt means the variable was absent, which differs from present but empty.
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

using ApplicationTest = testing_support::EngineTest;

TEST_F(ApplicationTest, DataFolderIsTheOneSetAndIsCreated) {
    testing_support::TempDir temp;
    std::string folder = (temp / "nested" / "data").string();
    // Neither "nested" nor "data" has been made yet, so missing parents must be created too. The
    // slash added here must be gone when the path is read back.
    ASSERT_TRUE(Application::SetPersistentDataPath(folder + "/"));
    EXPECT_EQ(Application::persistentDataPath(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(ApplicationTest, DataFolderThatCannotBeMadeKeepsTheOldOne) {
    testing_support::TempDir temp;
    ASSERT_TRUE(Application::SetPersistentDataPath(temp.path().string()));
    // A plain file stands where a parent folder would have to be, so creating the folder fails
    // whatever permissions the user has.
    temp.Write("file", "in the way");
    EXPECT_FALSE(Application::SetPersistentDataPath((temp / "file" / "data").string()));
    EXPECT_FALSE(Application::SetPersistentDataPath(""));
    EXPECT_EQ(Application::persistentDataPath(), temp.path().string());
}

TEST_F(ApplicationTest, DefaultDataFolderIsTheUsersOwn) {
    testing_support::TempDir home;
    Environment env;
    // The variable must be set before the path is first asked for. env is declared after home, so
    // it is destroyed first and the variable is restored while the folder object still exists.
    env.Set("XDG_DATA_HOME", home.path().c_str());
    std::string folder = Application::persistentDataPath();
    EXPECT_EQ(fs::path(folder), home / "Bowline" / "Bowline");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(ApplicationTest, DeviceKindFollowsThePlatformUnlessSet) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::deviceKind(), DeviceKind::Desktop);
    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(Application::deviceKind(), DeviceKind::Handheld);
    EXPECT_TRUE(Application::isMobilePlatform());
    // The platform is still Android here, so the false below shows that a kind set explicitly wins
    // over the one derived from the platform.
    Application::SetDeviceKind(DeviceKind::Desktop);  // --desktop
    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetPlatform(RuntimePlatform::WindowsPlayer);
    Application::SetDeviceKind(DeviceKind::Handheld);  // --handheld
    EXPECT_TRUE(Application::isMobilePlatform());
}

TEST_F(ApplicationTest, SettingsBelongToOneRun) {
    Application::SetDeviceKind(DeviceKind::Handheld);
    Application::SetSystemLanguage("de");
    Application::SetClipboardText("copied");
    Application::Quit();
    // The old engine is destroyed before the next is built. Assigning directly would construct the
    // second while the first was still alive.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    EXPECT_EQ(Application::deviceKind(), DeviceKind::Desktop);
    EXPECT_NE(Application::clipboardText(), "copied");
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, LanguageSetFromTheCommandLine) {
    struct Case {
        const char* locale;
        SystemLanguage language;
        const char* code;
    };
    // Region and encoding are cut off, either separator works and case is ignored: "de_AT.UTF-8"
    // gives "de". "xx" is well formed but unknown, so it is accepted and its code kept. It has to
    // stay the last row, because the loop below expects it as the current setting.
    const Case cases[] = {
        {"de", SystemLanguage::German, "de"},          {"de-DE", SystemLanguage::German, "de"},
        {"de_AT.UTF-8", SystemLanguage::German, "de"}, {"en-us", SystemLanguage::English, "en"},
        {"EN", SystemLanguage::English, "en"},         {"fr-FR", SystemLanguage::French, "fr"},
        {"nb_NO", SystemLanguage::Norwegian, "nb"},    {"xx", SystemLanguage::Unknown, "xx"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Application::SetSystemLanguage(c.locale)) << c.locale;
        EXPECT_EQ(Application::systemLanguage(), c.language) << c.locale;
        EXPECT_EQ(Application::systemLanguageCode(), c.code) << c.locale;
    }
    // Malformed input is refused without touching the setting, so the code remains the "xx" left
    // by the last accepted row.
    for (const char* bad : {"", "d", "german!", "de-", "12", "de DE"}) {
        EXPECT_FALSE(Application::SetSystemLanguage(bad)) << bad;
        EXPECT_EQ(Application::systemLanguageCode(), "xx") << bad;
    }
}

TEST_F(ApplicationTest, LanguageFromTheEnvironment) {
    struct Case {
        const char* lang;
        SystemLanguage language;
    };
    const Case cases[] = {{"de_DE.UTF-8", SystemLanguage::German},
                          {"en_GB.UTF-8", SystemLanguage::English},
                          {"C", SystemLanguage::English}};
    for (const auto& c : cases) {
        Environment env;
        // These three take precedence over LANG for messages, so a value inherited from the
        // machine running the tests would hide the one under test.
        env.Set("LANGUAGE", nullptr);
        env.Set("LC_ALL", nullptr);
        env.Set("LC_MESSAGES", nullptr);
        env.Set("LANG", c.lang);
        // The same engine answers for each row, so the language has to follow the changed
        // environment and not stick to the first answer.
        EXPECT_EQ(Application::systemLanguage(), c.language) << c.lang;
    }
}

TEST_F(ApplicationTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {{"https://example.com/help", true},
                          {"http://example.com", true},
                          {"HTTPS://EXAMPLE.COM/Feedback?x=1", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"mailto:someone@example.com", false},
                          {"market://details?id=bowline", false},
                          {"https://", false},
                          {"https:///etc/passwd", false},
                          {"https://example.com/a b", false},
                          {" https://example.com", false},
                          {"https://example.com\n--flag", false},
                          {"", false}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // Cleared for each row so that a message from an earlier address cannot satisfy the check.
        Log::Clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
        if (c.opened) {
            expected.push_back(c.url);
            EXPECT_TRUE(Log::Contains(LogLevel::Info, std::string("Headless run: not opening ") + c.url))
                << c.url;
        } else {
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, std::string("Refused to open \"") + c.url +
                                                             "\": only http and https addresses are opened"))
                << c.url;
        }
    }
    // Accepted addresses are recorded in order and exactly as given, capitals included; refused
    // ones leave no entry.
    EXPECT_EQ(Application::openedURLs(), expected);
}

TEST_F(ApplicationTest, ClipboardWorksWithoutAWindow) {
    EXPECT_EQ(Application::clipboardText(), "");
    Application::SetClipboardText("I sailed the Harbor Tour in 03'12\"");
    EXPECT_EQ(Application::clipboardText(), "I sailed the Harbor Tour in 03'12\"");
}

TEST_F(ApplicationTest, QuitIsAskedOnceAndRemembered) {
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    // The second Quit() changes nothing and logs nothing, so the count stays at 1.
    EXPECT_EQ(Log::Count("Quit requested"), 1);
}

TEST_F(ApplicationTest, VersionAndFrameRate) {
    EXPECT_EQ(Application::version(), "0.1.0");
    EXPECT_EQ(Application::productName(), "Bowline");
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // Zero is set after 30, so reading -1 shows a real return to the default and not a value that
    // was never changed.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
}

}  // namespace
