/*
 * Runs the localization manager inside a real engine and checks which language it starts with,
 * what it stores, and what a lookup returns when keys or files are bad. Preferences live in a
 * temporary data folder that outlasts each simulated restart, which is how a choice made in one
 * run reaches the next. The language is picked when the manager first comes into being, so tests
 * set preferences, locale and asset files before they touch it. Much of the evidence comes from
 * the log, which a restart clears. The last test runs with no engine at all.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/save/PrefKeys.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;

class LocalizationManagerTest : public testing_support::EngineTest {
protected:
    LocalizationManagerTest() { Restart(); }

    // A fresh run of the app on a device with `locale`, keeping the data folder (the stored preferences).
    void Restart(const char* locale = "en-US") {
        // The path is set before saving so that the preferences of the run now ending land in this
        // fixture's folder, where the next run looks for them.
        engine::Application::SetPersistentDataPath(data.path().string());
        engine::Preferences::Save();
        // The old engine is destroyed first. Assigning the new one directly would construct it
        // while the old one was still alive.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        // The data folder and the locale are set on the new engine before any test creates the
        // manager, because the start language depends on both.
        engine::Application::SetPersistentDataPath(data.path().string());
        engine::Application::SetSystemLanguage(locale);
        engine::SceneManager::Register("Menu", 0,
                                       [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
        engine::SceneManager::Register("Lesson", 1,
                                       [](engine::Scene&) { engine::GameObject::Create("LessonRoot"); });
        engine::SceneManager::LoadScene("Menu");
        Frame();
        // Dropping the lines logged during startup lets a test tie whatever it finds in the log to
        // its own actions.
        engine::Log::Clear();
    }

    // A load logs a line with this prefix and the language's name, so comparing counts before and
    // after a call shows whether the call loaded anything.
    static int LoadCount() { return testing_support::CountLogLinesStartingWith({}, "Loading Language: "); }

    testing_support::TempDir data;
};

TEST_F(LocalizationManagerTest, FirstUseMakesOneManagerThatSurvivesSceneLoads) {
    // Asking for the existing instance must not create one; only the call to instance() below does
    // that.
    EXPECT_EQ(LocalizationManager::existingInstance(), nullptr);
    LocalizationManager& manager = LocalizationManager::instance();
    EXPECT_EQ(&LocalizationManager::instance(), &manager);
    EXPECT_EQ(manager.gameObject().name, "LocalizationManager");
    // The manager sits in the persistent scene, which is why the scene change below leaves it in
    // place.
    EXPECT_EQ(&manager.gameObject().scene(), &engine::SceneManager::PersistentScene());

    engine::SceneManager::LoadScene("Lesson");
    Frame();
    EXPECT_EQ(LocalizationManager::existingInstance(), &manager);
    EXPECT_EQ(engine::FindObjectsOfType<LocalizationManager>(true).size(), 1u);
}

TEST_F(LocalizationManagerTest, LanguageTableListsBothLanguagesInOrder) {
    const auto& table = LocalizationManager::instance().languageDictionary();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(Language::en_us).languageName, "English - US");
    EXPECT_EQ(table.at(Language::en_us).languageFilename, "en-us");
    EXPECT_EQ(table.at(Language::de_de).languageName, "Deutsch");
    EXPECT_EQ(table.at(Language::de_de).languageFilename, "de");
    // The resource name is the folder plus the table's file name, without an extension. The tests
    // that supply their own German file write it as Languages/de.xml.
    EXPECT_EQ(LocalizationManager::ResourceName(table.at(Language::de_de)), "Languages/de");
}

TEST_F(LocalizationManagerTest, PhrasesComeFromTheLoadedLanguage) {
    // No manager exists yet, so this static lookup has to create one and load its language; the
    // log line checked next proves that it did.
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gCloseHauled), "Close Hauled");
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "Loading Language: English - US"));
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::BVITour), "BVI Tour");
    EXPECT_FALSE(engine::Log::Contains(LogLevel::Error, "Provided key not found in dictionary: BVI Tour"));
}

TEST_F(LocalizationManagerTest, ADesktopGetsThePhrasesDesktopWordingWhereThereIsOne) {
    engine::Application::SetDeviceKind(engine::DeviceKind::Desktop);
    LocalizationManager::instance();
    EXPECT_EQ(LocalizationManager::GetPhrase("mmTapToStart"), "Click to start");
    EXPECT_EQ(LocalizationManager::GetPhrase("uiYes"), "Yes") << "most phrases have one wording";
    // The device kind changes here without a restart or a language change, so the wording has to
    // follow the current kind and not the one in force when the file was loaded.
    engine::Application::SetDeviceKind(engine::DeviceKind::Handheld);
    EXPECT_EQ(LocalizationManager::GetPhrase("mmTapToStart"), "Tap to start");
}

TEST_F(LocalizationManagerTest, FirstLaunchFollowsTheDeviceLanguage) {
    struct Case {
        const char* locale;
        Language expected;
        const char* closeHauled;
    };
    // Only the language part of the locale counts: "de_DE.UTF-8" and "de-AT" both give German
    // despite their different separators, regions and encoding suffix. Locales with no matching
    // language, such as "fr-FR" and "ja", fall back to English.
    for (const Case& c :
         {Case{"de_DE.UTF-8", Language::de_de, "Hoch am Wind"},
          Case{"de-AT", Language::de_de, "Hoch am Wind"}, Case{"en-us", Language::en_us, "Close Hauled"},
          Case{"fr-FR", Language::en_us, "Close Hauled"}, Case{"ja", Language::en_us, "Close Hauled"}}) {
        // Each case needs a restart, because an existing manager would keep the language it chose
        // for the previous locale.
        Restart(c.locale);
        EXPECT_EQ(LocalizationManager::instance().currentLanguage(), c.expected) << c.locale;
        EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gCloseHauled), c.closeHauled) << c.locale;
        EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::language)) << "choosing at start stores nothing";
    }
}

// One launch to simulate: what the preferences hold, what the device reports, and the language
// that must result.
struct StoredChoice {
    // Becomes the last part of the test's name, so it must be unique in the list and use only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* isFirstRun;  // null: not stored
    const char* language;    // null: not stored
    const char* deviceLocale;
    Language expected;
};

class LocalizationManagerStoredChoiceTest : public LocalizationManagerTest,
                                            public ::testing::WithParamInterface<StoredChoice> {};

TEST_P(LocalizationManagerStoredChoiceTest, StartLanguage) {
    const StoredChoice& c = GetParam();
    // A null leaves the key out of the preferences altogether, which is a different case from
    // storing some text. The values are written in the current run, and the restart then saves
    // them and starts the next run with them.
    if (c.isFirstRun) engine::Preferences::SetString(PrefKeys::isFirstRun, c.isFirstRun);
    if (c.language) engine::Preferences::SetString(PrefKeys::language, c.language);
    Restart(c.deviceLocale);
    EXPECT_EQ(LocalizationManager::instance().currentLanguage(), c.expected);
    const char* expectedName = c.expected == Language::de_de ? "Deutsch" : "English - US";
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Info, std::string("Loading Language: ") + expectedName));
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gRun),
              c.expected == Language::de_de ? "Vor dem Wind" : "Run");
}

// A stored language wins only if the first-run entry exists with a text other than "true" and the
// stored text exactly equals a file name in the language table. Otherwise the device decides. For
// example, "false" with "de" on an en-US device gives German, while "false" with "DE" on the same
// device gives English, because the case differs.
INSTANTIATE_TEST_SUITE_P(
    Launches, LocalizationManagerStoredChoiceTest,
    ::testing::Values(
        StoredChoice{"LaterLaunchGermanOnEnglishDevice", "false", "de", "en-US", Language::de_de},
        StoredChoice{"LaterLaunchEnglishOnGermanDevice", "false", "en-us", "de-DE", Language::en_us},
        StoredChoice{"UnknownStoredLanguageOnGermanDevice", "false", "fr", "de-DE", Language::de_de},
        StoredChoice{"UnknownStoredLanguageOnEnglishDevice", "false", "fr", "en-US", Language::en_us},
        StoredChoice{"StoredNameInWrongCase", "false", "DE", "en-US", Language::en_us},
        StoredChoice{"FirstRunStillTrue", "true", "de", "en-US", Language::en_us},
        StoredChoice{"FirstRunNeverRecorded", nullptr, "de", "en-US", Language::en_us},
        StoredChoice{"NoStoredLanguage", "false", nullptr, "de-DE", Language::de_de},
        StoredChoice{"AnyOtherFirstRunTextCountsAsLater", "no", "de", "en-US", Language::de_de}),
    [](const auto& shown) { return std::string(shown.param.name); });

TEST_F(LocalizationManagerTest, AStoredLanguageOfTheWrongKindIsIgnored) {
    engine::Preferences::SetString(PrefKeys::isFirstRun, "false");
    // The preference holds an integer where a text is expected. It must count as no choice at all,
    // which leaves the German device to decide.
    engine::Preferences::SetInt(PrefKeys::language, 1);
    Restart("de-DE");
    EXPECT_EQ(LocalizationManager::instance().currentLanguage(), Language::de_de);
}

TEST_F(LocalizationManagerTest, ChoosingAnotherLanguageStoresItAndReloads) {
    LocalizationManager& manager = LocalizationManager::instance();
    ASSERT_EQ(manager.currentLanguage(), Language::en_us);
    engine::Log::Clear();
    manager.SetLanguage(Language::de_de);
    EXPECT_EQ(manager.currentLanguage(), Language::de_de);
    // What gets stored is the table's file name, the same text that a later launch compares, and
    // not the display name or the enum's number.
    EXPECT_EQ(engine::Preferences::GetString(PrefKeys::language), "de");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Loading Language: Deutsch"));
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gPortTack), "auf Backbordbug");

    // The stored choice is honoured from the next launch on, once the first run has been recorded.
    engine::Preferences::SetString(PrefKeys::isFirstRun, "false");
    Restart("en-US");
    EXPECT_EQ(LocalizationManager::instance().currentLanguage(), Language::de_de);
}

TEST_F(LocalizationManagerTest, ChoosingTheCurrentLanguageDoesNothing) {
    Restart("de-DE");
    LocalizationManager& manager = LocalizationManager::instance();
    // Taken after the manager exists, so its own first load is already in the count and only a
    // reload by SetLanguage could change it.
    const int loads = LoadCount();
    manager.SetLanguage(Language::de_de);
    EXPECT_EQ(LoadCount(), loads);
    // Nothing is stored either, so picking the language already shown does not turn the device's
    // default into a fixed choice.
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::language));
}

TEST_F(LocalizationManagerTest, ALanguageOutsideTheTableIsRefused) {
    LocalizationManager& manager = LocalizationManager::instance();
    // Neither value has an entry in the table. Each must be turned away before anything is stored
    // or loaded, leaving the current language and its phrases usable.
    manager.SetLanguage(static_cast<Language>(7));
    manager.SetLanguage(Language::__count);
    EXPECT_EQ(manager.currentLanguage(), Language::en_us);
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::language));
    // The message carries the refused number, so the second refused call does not add to this
    // count.
    EXPECT_EQ(
        engine::Log::Count("SetLanguage: there is no language number 7; the language stays English - US."),
        1);
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gRun), "Run");
}

TEST_F(LocalizationManagerTest, UnknownNullAndMiscasedKeysGiveEmptyTextsAndAreLogged) {
    LocalizationManager::instance();
    EXPECT_EQ(LocalizationManager::GetPhrase("noSuchKey"), "");
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Provided key not found in dictionary: noSuchKey"));
    // Keys are case-sensitive: "gRun" exists, but "GRUN" is reported as missing.
    EXPECT_EQ(LocalizationManager::GetPhrase("GRUN"), "");
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Provided key not found in dictionary: GRUN"));
    const char* missing = nullptr;
    EXPECT_EQ(LocalizationManager::GetPhrase(missing), "");
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Received null key."));
}

TEST_F(LocalizationManagerTest, ASecondManagerDeletesItselfAndTheFirstStays) {
    LocalizationManager& first = LocalizationManager::instance();
    engine::GameObject& copy = engine::GameObject::Create("SceneLocalization");
    copy.AddComponent<LocalizationManager>();
    // The duplicate is noticed as soon as the component is added, but its object disappears only
    // once a frame has run, so the lookup by name comes after Frame().
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Warning,
                                      "Deleting duplicate LocalizationManager: SceneLocalization"));
    Frame();
    EXPECT_EQ(LocalizationManager::existingInstance(), &first);
    EXPECT_EQ(engine::GameObject::Find("SceneLocalization"), nullptr);
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gRun), "Run");
}

TEST_F(LocalizationManagerTest, AManagerPlacedInASceneBecomesTheInstance) {
    engine::SceneManager::Register("Start", 2, [](engine::Scene&) {
        engine::GameObject::Create("Localization").AddComponent<LocalizationManager>();
    });
    engine::SceneManager::LoadScene("Start");
    Frame();
    LocalizationManager* placed = LocalizationManager::existingInstance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject().name, "Localization");
    // With a manager already placed by the scene, instance() must return that one and not create
    // another.
    EXPECT_EQ(&LocalizationManager::instance(), placed);
    // Leaving the scene shows that a placed manager outlives it, just like one created on first
    // use.
    engine::SceneManager::LoadScene("Menu");
    Frame();
    EXPECT_EQ(LocalizationManager::existingInstance(), placed);
}

// Language files put in front of the shipped ones through the first asset root.
class BrokenLanguageFileTest : public LocalizationManagerTest {
protected:
    // The base constructor has already started the engine by now, but no manager exists yet, so
    // the first language load still sees this asset root.
    BrokenLanguageFileTest() {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        if (const char* previous = std::getenv("BOWLINE_ASSETS")) savedAssets = previous;
        std::filesystem::create_directories(assets.path() / "Languages");
        setenv("BOWLINE_ASSETS", assets.path().c_str(), 1);
    }
    ~BrokenLanguageFileTest() override {
        // The environment belongs to the whole process, so the earlier state is put back for later
        // tests. An unset variable is removed again and not left as an empty text.
        if (savedAssets) {
            setenv("BOWLINE_ASSETS", savedAssets->c_str(), 1);
        } else {
            unsetenv("BOWLINE_ASSETS");
        }
    }
    testing_support::TempDir assets;
    std::optional<std::string> savedAssets;
};

TEST_F(BrokenLanguageFileTest, ATruncatedFileLeavesTheDictionaryEmptyAndEveryLookupFailsLoudly) {
    // The text breaks off inside a value, so it is not well-formed XML. No phrase may be taken
    // from it, not even the part of gRun that was written.
    assets.Write("Languages/de.xml", "<language><phraseList><phrase><key>gRun</key><value>Vor dem");
    LocalizationManager& manager = LocalizationManager::instance();
    manager.SetLanguage(Language::de_de);
    // The choice is stored even though its file could not be read.
    EXPECT_EQ(engine::Preferences::GetString(PrefKeys::language), "de");
    // The English phrases loaded before must be gone too; keeping them would mix the old language
    // with the new choice.
    EXPECT_TRUE(manager.localizedPhraseDictionary()->empty());
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gRun), "");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Provided key not found in dictionary: gRun"));
    EXPECT_GE(testing_support::CountLogLinesStartingWith({}, "Language file Languages/de is not valid XML"),
              1);

    // Going back to a good file brings every phrase back.
    manager.SetLanguage(Language::en_us);
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gRun), "Run");
}

TEST_F(BrokenLanguageFileTest, AFileBrokenHalfWayKeepsThePhrasesBeforeTheFault) {
    // This file is well-formed, but its second entry has no value. Reading stops there: gRun
    // stays, while gLee and the intact gInIrons after it are left out, giving a dictionary of one
    // phrase.
    assets.Write("Languages/de.xml",
                 "<language><phraseList>"
                 "<p><key>gRun</key><value>Vor dem Wind</value></p>"
                 "<p><key>gLee</key></p>"
                 "<p><key>gInIrons</key><value>Im Wind</value></p>"
                 "</phraseList></language>");
    Restart("de-DE");
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gRun), "Vor dem Wind");
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gInIrons), "");
    EXPECT_EQ(LocalizationManager::instance().localizedPhraseDictionary()->size(), 1u);
}

// Uses no fixture, so no engine is alive. The lookup must then report the missing dictionary and
// return an empty text without trying to create a manager, and the log has to be prepared by hand.
TEST(LocalizationManagerWithoutEngineTest, LookupBeforeAnyEngineReportsTheMissingDictionary) {
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gRun), "");
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Localization Dictionary not initialized"));
}

}  // namespace
