/*
 * Checks how labels get their phrases and how an exporter writes them out as XML. The fixture
 * starts each test in an empty scene on an English device, with a temporary data folder; Label
 * builds a text widget with a key, a frame lets it run, and SetLanguage shows whether the text
 * follows. The localization manager comes into being on first need, so the test that expects it to
 * be absent must look before any label runs. The exporter tests press a scripted key, then load
 * the written file from the data folder and compare its pairs with what the labels show.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/EnglishTextExporter.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizableText.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFix.h"
#include "game/localization/TextKeys.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

class LocalizableTextTest : public testing_support::EngineTest {
protected:
    // The data folder is set here because the exporter tests look for their files in it. Nothing
    // here may create the localization manager, since the first test expects none yet.
    LocalizableTextTest() {
        engine::Application::SetPersistentDataPath(data.path().string());
        engine::Application::SetSystemLanguage("en-US");
        engine::SceneManager::Register("Menu", 0, [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Menu");
        Frame();
    }

    // A label showing `key`, under `parent` when given.
    static GameObject& Label(const std::string& name, std::string_view key, GameObject* parent = nullptr) {
        GameObject& object =
            GameObject::CreateWith<engine::RectTransform>(name, parent ? &parent->transform() : nullptr);
        object.AddComponent<engine::Text>();
        // The key is set only after the component is added, so tests run a frame or change the
        // language before they read the text.
        object.AddComponent<LocalizableText>().localizationKey = std::string(key);
        return object;
    }
    static std::string Shown(const GameObject& object) { return object.GetComponent<engine::Text>()->text; }

    testing_support::TempDir data;
};

TEST_F(LocalizableTextTest, ShowsItsPhraseWhenItFirstRunsAndMakesTheDictionaryIfNeeded) {
    // Without this, the check at the end could pass on a manager that was there before the label
    // ran.
    ASSERT_EQ(LocalizationManager::existingInstance(), nullptr);
    GameObject& label = Label("Title", TextKeys::lessonPointsOfSail);
    Frame();
    EXPECT_EQ(Shown(label), "Points of Sail");
    EXPECT_NE(LocalizationManager::existingInstance(), nullptr);
}

TEST_F(LocalizableTextTest, AMissingKeyShowsAnEmptyTextAndLogsTheKey) {
    GameObject& label = Label("Broken", "noSuchKey");
    // Starting from a filled text proves that a missing key clears it, rather than leaving an
    // empty widget untouched.
    label.GetComponent<engine::Text>()->text = "placeholder";
    Frame();
    EXPECT_EQ(Shown(label), "");
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Provided key not found in dictionary: noSuchKey"));
}

TEST_F(LocalizableTextTest, WithoutATextWidgetEveryUpdateLogsAndChangesNothing) {
    LocalizationManager& manager = LocalizationManager::instance();
    GameObject& object = GameObject::Create("Bare");
    object.AddComponent<LocalizableText>().localizationKey = std::string(TextKeys::uiYes);
    Frame();
    const std::string error = "LocalizedText: Bare does not have an attached Text component.";
    // The first frame logs once and each language change adds one more, giving 1, 2 and 3.
    EXPECT_EQ(engine::Log::Count(error), 1);
    manager.SetLanguage(Language::de_de);
    EXPECT_EQ(engine::Log::Count(error), 2);
    manager.SetLanguage(Language::en_us);
    EXPECT_EQ(engine::Log::Count(error), 3);
    // The component must not add the missing widget by itself.
    EXPECT_EQ(object.GetComponent<engine::Text>(), nullptr);
}

TEST_F(LocalizableTextTest, ALanguageChangeReachesHiddenPanelsBeforeTheyAreShown) {
    GameObject& panel = GameObject::CreateWith<engine::RectTransform>("OptionsPanel");
    GameObject& visible = Label("Music", TextKeys::uiMusic);
    GameObject& hidden = Label("Steering", TextKeys::uiSteering, &panel);
    Frame();
    // The hidden label has already run once by now. The case of one that never ran has its own
    // test below.
    panel.SetActive(false);
    Frame();
    EXPECT_EQ(Shown(visible), "Music");

    LocalizationManager::instance().SetLanguage(Language::de_de);
    // Both texts are read without a frame in between, so SetLanguage itself must update them, even
    // under an inactive panel.
    EXPECT_EQ(Shown(visible), "Musik");
    EXPECT_EQ(Shown(hidden), "Steuerung");
    panel.SetActive(true);
    Frame();
    EXPECT_EQ(Shown(hidden), "Steuerung");
}

TEST_F(LocalizableTextTest, ALabelThatNeverRanFollowsTheLanguageToo) {
    GameObject& panel = GameObject::CreateWith<engine::RectTransform>("Hidden");
    panel.SetActive(false);
    GameObject& label = Label("NeverShown", TextKeys::uiQuit, &panel);
    // The parent was inactive before the label was made and no frame has run, so the label must
    // find its Text during this call instead of relying on its start-up.
    LocalizationManager::instance().SetLanguage(Language::de_de);
    EXPECT_EQ(Shown(label), "Beenden");
    EXPECT_EQ(label.GetComponent<LocalizableText>()->textComponent(), label.GetComponent<engine::Text>());
}

TEST_F(LocalizableTextTest, BecomingActiveAgainReReadsThePhrase) {
    GameObject& label = Label("Prompt", TextKeys::uiDone);
    Frame();
    label.GetComponent<engine::Text>()->text = "scribbled over";
    label.SetActive(false);
    // No frame follows, so the phrase must be read again as part of the activation.
    label.SetActive(true);
    EXPECT_EQ(Shown(label), "Done");
}

TEST_F(LocalizableTextTest, FixedTextsAreSetOnceAndNotLocalized) {
    GameObject& one = GameObject::CreateWith<engine::RectTransform>("Skip");
    one.AddComponent<engine::Text>();
    one.AddComponent<TextFix1>();
    GameObject& two = GameObject::CreateWith<engine::RectTransform>("Learn");
    two.AddComponent<engine::Text>();
    two.AddComponent<TextFix2>();
    Frame();
    EXPECT_EQ(Shown(one), "or <color=#FFFFFF>click here </color>to skip to level 2");
    EXPECT_EQ(Shown(two), "<color=#FFFFFF>click here </color>\nto learn the points of sail");
    LocalizationManager::instance().SetLanguage(Language::de_de);
    // The text keeps its English wording in German, since the component has no key to look up.
    EXPECT_EQ(Shown(one), "or <color=#FFFFFF>click here </color>to skip to level 2");
}

class EnglishTextExporterTest : public LocalizableTextTest {
protected:
    // fileName is given without its extension; ExportedPairs adds ".xml" when it loads the file.
    EnglishTextExporter& Exporter(const std::string& fileName) {
        EnglishTextExporter& exporter = GameObject::Create("Exporter").AddComponent<EnglishTextExporter>();
        exporter.exportFileName = fileName;
        return exporter;
    }
    void PressRightBracket() {
        // The press and the release get a frame each, so the exporter can see the key go down
        // before it goes up.
        engine::ScriptedInput input;
        input.Key("RightBracket", true);
        Frame();
        input.Key("RightBracket", false);
        Frame();
    }
    // Gives the pairs in file order. pugixml returns empty nodes for missing elements and "" for
    // missing text, so an absent Data element and an empty one both give an empty list.
    std::vector<std::pair<std::string, std::string>> ExportedPairs(const std::string& fileName) {
        std::vector<std::pair<std::string, std::string>> pairs;
        pugi::xml_document document;
        EXPECT_TRUE(document.load_file((data.path() / (fileName + ".xml")).c_str()));
        for (pugi::xml_node pair : document.child("root")
                                       .child("Localizations")
                                       .child("Localization")
                                       .child("Data")
                                       .children("Pair")) {
            pairs.emplace_back(pair.child("Key").text().get(), pair.child("Phrase").text().get());
        }
        return pairs;
    }
};

TEST_F(EnglishTextExporterTest, RightBracketExportsEveryTextWithWhatItShows) {
    Label("Title", TextKeys::lessonSailTrim);
    GameObject& panel = GameObject::CreateWith<engine::RectTransform>("Panel");
    Label("Hint", TextKeys::hintSwipe, &panel);
    // Without a Text there is nothing shown, so this entry is expected with an empty phrase but
    // still counts among the three.
    GameObject::Create("NoWidget").AddComponent<LocalizableText>().localizationKey = "gRun";
    EnglishTextExporter& exporter = Exporter("english_texts");
    // Lets the hint fill its text before its panel is hidden. The export must still include it
    // while it is inactive.
    Frame();
    panel.SetActive(false);
    engine::Log::Clear();

    PressRightBracket();
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "=======Exporting======="));
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Info, "Found 3 LocalizableTexts in scene."));
    // The order is that in which the labels were created. The key stays plain hintSwipe even
    // though the phrase is the desktop wording.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"lessonSailTrim", "Sail Trim"},
        // As this desktop shows it.
        {"hintSwipe", "Drag the cards or use the arrows to see all the lessons."},
        {"gRun", ""},
    };
    EXPECT_EQ(ExportedPairs("english_texts"), expected);
    // The collection kept in memory must match the file: one record holding three pairs.
    ASSERT_EQ(exporter.localizationCollection.Localizations.size(), 1u);
    EXPECT_EQ(exporter.localizationCollection.Localizations[0].Data.size(), 3u);
}

TEST_F(EnglishTextExporterTest, OtherKeysAndHeldKeysDoNotExportAgain) {
    Exporter("held");
    Frame();
    engine::ScriptedInput input;
    // Another key must do nothing. It stays down while the right bracket is pressed, which must
    // not stop the export.
    input.Key("LeftBracket", true);
    Frame();
    EXPECT_EQ(engine::Log::Count("=======Exporting======="), 0);
    input.Key("RightBracket", true);
    // The key is down for all five frames, yet only the frame in which it goes down may export.
    Frames(5);
    EXPECT_EQ(engine::Log::Count("=======Exporting======="), 1);
}

TEST_F(EnglishTextExporterTest, ASceneWithoutTextsWritesOneEmptyRecord) {
    EnglishTextExporter& exporter = Exporter("empty_scene");
    Frame();
    PressRightBracket();
    EXPECT_TRUE(engine::Log::Contains("Found 0 LocalizableTexts in scene."));
    EXPECT_TRUE(ExportedPairs("empty_scene").empty());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((data.path() / "empty_scene.xml").c_str()));
    // ExportedPairs cannot tell an empty Data element from a missing one, so the file is loaded
    // again to see that the element exists.
    EXPECT_TRUE(document.child("root").child("Localizations").child("Localization").child("Data"));
    EXPECT_EQ(exporter.localizationCollection.Localizations.size(), 1u);
}

}  // namespace
