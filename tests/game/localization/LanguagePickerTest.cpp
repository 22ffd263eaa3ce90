/*
 * Drives the two places where a player picks a language, the first-run scene and the menu in the
 * options overlay, through their widgets. Launch sets the device locale and a temporary data
 * folder, registers templates and scenes, then loads the first-run scene; the menu tests build on
 * that and open the overlay's menu with OpenMenu. The tests change the drop-down or invoke the
 * confirm button, then read phrases, the stored preference, the log and the active scene or panel.
 * Launch has to come before any widget is looked up.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerTemplate.h"
#include "game/core/SoundtrackManager.h"
#include "game/localization/LKeys.h"
#include "game/localization/LanguageMenu.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/SelectLanguageSceneManager.h"
#include "game/localization/TextKeys.h"
#include "game/save/PrefKeys.h"
#include "game/scenes/SceneList.h"
#include "game/ui/UiKit.h"
#include "support/EngineTest.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;

// Counts language loads through the log. Tests compare the number before and after an action
// instead of expecting a fixed total.
int LoadCount() {
    return testing_support::CountLogLinesStartingWith({}, "Loading Language: ");
}

std::vector<std::string> OptionTexts(const engine::Dropdown& dropdown) {
    std::vector<std::string> texts;
    for (const auto& option : dropdown.options) texts.push_back(option.text);
    return texts;
}

class LanguagePickerTest : public testing_support::EngineTest {
protected:
    // A run of the app on a device speaking `locale`, starting in the first-run language scene.
    void Launch(const char* locale) {
        // The folder and the locale are set before the scene loads, because the language shown at
        // the start depends on the locale.
        engine::Application::SetPersistentDataPath(data.path().string());
        engine::Application::SetSystemLanguage(locale);
        RegisterGameManagerTemplate();
        RegisterSoundtrackTemplate();
        // The builder runs when the scene is loaded, not here. It wires both widgets in the same
        // call that adds the picker, before the frames below run it.
        engine::SceneManager::Register(SceneNames::SelectLanguage, 0, [](engine::Scene&) {
            GameObject& canvas = UiKit::Canvas("Canvas", 0);
            engine::Dropdown& dropdown =
                UiKit::Dropdown("LanguageDropdown", canvas.transform(), {400, 60}, {0, 0});
            engine::Button& confirm =
                UiKit::Button("ConfirmButton", canvas.transform(), {400, 56}, {0, -100}, TextKeys::uiConfirm);
            SelectLanguageSceneManager& picker = canvas.AddComponent<SelectLanguageSceneManager>();
            picker.languageDropdown = &dropdown;
            picker.confirmButton = &confirm;
        });
        engine::SceneManager::Register(SceneNames::MainMenu, 1, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(SceneNames::SelectLanguage);
        Frames(2);
    }

    // The lookup is dereferenced unchecked, as is the one for the confirm button, so call them
    // only after Launch and while the first-run scene is still active.
    static engine::Dropdown& SceneDropdown() {
        return *GameObject::FindAtPath("Canvas/LanguageDropdown")->GetComponent<engine::Dropdown>();
    }
    static engine::Button& SceneConfirm() {
        return *GameObject::FindAtPath("Canvas/ConfirmButton")->GetComponent<engine::Button>();
    }
    // No soundtrack manager, or one without a beep, counts as not playing.
    static bool BeepPlaying() {
        SoundtrackManager* sound = SoundtrackManager::existingInstance();
        return sound && sound->beep && sound->beep->isPlaying();
    }
    // Allows the change at most 120 frames and returns without a failure if it never comes, so the
    // caller still has to check the active scene's name.
    void RunUntilScene(const char* name) {
        for (int i = 0; i < 120 && engine::SceneManager::GetActiveScene().name() != name; ++i) Frame();
    }

    testing_support::TempDir data;
};

TEST_F(LanguagePickerTest, FirstLaunchOnAGermanDevicePreselectsDeutsch) {
    Launch("de-DE");
    engine::Dropdown& dropdown = SceneDropdown();
    EXPECT_EQ(OptionTexts(dropdown), (std::vector<std::string>{"English - US", "Deutsch"}));
    // Index 1 is Deutsch in the list above. The phrase checked last shows that German is also
    // loaded and not merely selected.
    EXPECT_EQ(dropdown.value(), 1);
    ASSERT_TRUE(dropdown.captionText);
    EXPECT_EQ(dropdown.captionText->text, "Deutsch");
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gLanguage), "Sprache");
}

TEST_F(LanguagePickerTest, ConfirmingTheLanguageInUseStoresNothingAndGoesToTheMainMenu) {
    Launch("de-DE");
    // Taken after Launch, so that the loads made at start-up are not counted against the confirm
    // button.
    const int loads = LoadCount();
    SceneConfirm().onClick.Invoke();
    EXPECT_TRUE(BeepPlaying());
    RunUntilScene(SceneNames::MainMenu);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), SceneNames::MainMenu);
    EXPECT_EQ(LocalizationManager::instance().currentLanguage(), Language::de_de);
    // A language that came from the device and was only confirmed is not stored as a choice.
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::language));
    EXPECT_EQ(LoadCount(), loads);
}

TEST_F(LanguagePickerTest, PickingAnotherLanguageShowsItAtOnceAndConfirmingStoresItAndGoesOn) {
    Launch("de-DE");
    // Removes what Launch logged, so the loading line looked for below can come only from the
    // pick.
    engine::Log::Clear();
    // No frame runs between this and the checks, so the sound and the load must happen within
    // SetValue itself.
    SceneDropdown().SetValue(0);
    EXPECT_TRUE(BeepPlaying());
    // The first-run screen answers in the language picked before Continue is pressed.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Loading Language: English - US"));
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gLanguage), "Language");
    SceneConfirm().onClick.Invoke();
    // The stored value is the short name "en-us", not the "English - US" of the list.
    EXPECT_EQ(engine::Preferences::GetString(PrefKeys::language), "en-us");
    EXPECT_EQ(LocalizationManager::GetPhrase(LKeys::gLanguage), "Language");
    RunUntilScene(SceneNames::MainMenu);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), SceneNames::MainMenu);
}

class LanguageMenuTest : public LanguagePickerTest {
protected:
    // The options' language menu of the game manager's overlay, driven by a LanguageMenu as the overlay
    // wires it.
    LanguageMenu& OpenMenu() {
        GameManager& manager = GameManager::instance();
        GameObject* menuObject = GameObject::FindAtPath("GameManager/SelectLanguageMenu");
        EXPECT_NE(menuObject, nullptr);
        LanguageMenu* menu = menuObject->GetComponent<LanguageMenu>();
        // The component is added on the first call only. A second call finds it again, so a
        // reference kept from the first still names the menu in use.
        if (!menu) {
            menu = &menuObject->AddComponent<LanguageMenu>();
            menu->languageDropdown =
                GameObject::FindAtPath("GameManager/SelectLanguageMenu/Panel/LanguageDropdown")
                    ->GetComponent<engine::Dropdown>();
            menu->confirmButton = GameObject::FindAtPath("GameManager/SelectLanguageMenu/Panel/ConfirmButton")
                                      ->GetComponent<engine::Button>();
        }
        // Takes the player's path: pause, options, then the language menu. The widgets are wired
        // before this, so the menu has them by the time the frames below run.
        manager.PauseGame();
        manager.PressedOptionsButton();
        manager.PressedLanguageMenuButton();
        Frames(2);
        return *menu;
    }
};

TEST_F(LanguageMenuTest, FillsTheListAndPreselectsTheCurrentLanguage) {
    Launch("en-US");
    LanguageMenu& menu = OpenMenu();
    EXPECT_TRUE(menu.initialized);
    EXPECT_EQ(OptionTexts(*menu.languageDropdown), (std::vector<std::string>{"English - US", "Deutsch"}));
    EXPECT_EQ(menu.languageDropdown->value(), 0);
    EXPECT_EQ(menu.languageDropdown->captionText->text, "English - US");
}

TEST_F(LanguageMenuTest, ReopeningAfterAChangeElsewherePreselectsTheNewLanguage) {
    Launch("en-US");
    LanguageMenu& menu = OpenMenu();
    GameManager::instance().ReturnToOptionsMenu();
    Frame();
    // Changes the language while the menu is closed, so the selection it made on first opening is
    // out of date and must be renewed on reopening.
    LocalizationManager::instance().SetLanguage(Language::de_de);
    OpenMenu();
    EXPECT_EQ(menu.languageDropdown->value(), 1);
    EXPECT_EQ(menu.languageDropdown->captionText->text, "Deutsch");
    // Opening a second time must not append the languages again, which would give four options.
    EXPECT_EQ(menu.languageDropdown->options.size(), 2u);
}

TEST_F(LanguageMenuTest, ConfirmingUnchangedGoesBackToTheOptionsAndChangesNothingElse) {
    Launch("en-US");
    LanguageMenu& menu = OpenMenu();
    const int loads = LoadCount();
    menu.confirmButton->onClick.Invoke();
    EXPECT_TRUE(BeepPlaying());
    GameManager& manager = GameManager::instance();
    // Confirming steps back one level only: the language menu closes, the options show again and
    // the game stays paused.
    EXPECT_FALSE(manager.selectLanguageMenu->activeSelf());
    EXPECT_TRUE(manager.optionsMenu->activeSelf());
    EXPECT_TRUE(manager.isPaused);
    EXPECT_EQ(LoadCount(), loads);
    EXPECT_FALSE(engine::Preferences::HasKey(PrefKeys::language));
}

TEST_F(LanguageMenuTest, ConfirmingAnotherLanguageSwitchesTheOverlayTexts) {
    Launch("en-US");
    LanguageMenu& menu = OpenMenu();
    // Index 1 is Deutsch. Confirming it makes de_de the current language and stores it as "de".
    menu.languageDropdown->SetValue(1);
    menu.confirmButton->onClick.Invoke();
    EXPECT_EQ(LocalizationManager::instance().currentLanguage(), Language::de_de);
    EXPECT_EQ(engine::Preferences::GetString(PrefKeys::language), "de");
    GameManager& manager = GameManager::instance();
    EXPECT_TRUE(manager.optionsMenu->activeSelf());
    // This label sits in the options panel and not in the language menu, so its German text shows
    // that the change reaches the rest of the overlay. No frame runs first, so it must arrive
    // during the confirm call.
    const GameObject* back = GameObject::FindAtPath("GameManager/OptionsMenu/Panel/BackButton/Label");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetComponent<engine::Text>()->text, "Zurück");
}

TEST_F(LanguageMenuTest, AMenuWithoutItsWidgetsSaysSoAndStaysInert) {
    Launch("en-US");
    GameObject& lonely = GameObject::Create("LonelyMenu");
    LanguageMenu& menu = lonely.AddComponent<LanguageMenu>();
    // Both widget fields are still null when the frame runs the menu. It must log an error that
    // begins with the object's name and leave initialized false.
    Frame();
    EXPECT_FALSE(menu.initialized);
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error,
        "LonelyMenu's LanguageMenu is missing its language drop-down or confirm button."));
}

}  // namespace
