/*
 * Keeps one manager alive across scenes and runs scene loads, the pause state and the overlay's
 * menus through it. Load requests pass through StartLoadingSequence, which checks the scene and
 * replaces a running sequence; the coroutine then clears the overlay, waits for the load and
 * switches the sound. PauseGame and ResumeGame change the time scale, the panels, isPaused and the
 * TogglePause event together. Update polls the input, which becomes an answer to an open question,
 * a step back through the menus or a pause toggle.
 */
#include "game/core/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManagerTemplate.h"
#include "game/core/SoundtrackManager.h"
#include "game/lessons/navigation/YourTimeWasPanel.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/save/PrefKeys.h"
#include "game/save/PrefValueCheck.h"
#include "game/save/SaveDataManager.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/PushNotifications.h"
#include "game/ui/AwardNotificationScreen.h"
#include "game/ui/ConfirmationPopUp.h"
#include "game/ui/ModuleSummary.h"

GameManager& GameManager::instance() {
    if (GameManager* live = _instance.get()) return *live;
    // The template is registered only when the name is still unknown, so one registered earlier
    // under that name is used instead.
    if (!engine::Templates::Exists(InstanceResourceName)) RegisterGameManagerTemplate();
    engine::GameObject* copy = engine::Templates::Instantiate(InstanceResourceName);
    copy->name = InstanceResourceName;
    // Inside a scene build the copy wakes when the build ends; it is the live manager from now on all the
    // same.
    GameManager* manager = copy->GetComponent<GameManager>();
    // If the copy already woke during Instantiate, its Awake has set _instance; this covers the
    // case where it has not.
    if (!_instance) _instance = manager;
    return *_instance;
}

void GameManager::Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

void GameManager::Awake() {
    // A second manager removes its whole object and leaves before touching anything shared. The
    // test against `this` is needed because instance() may have registered this very object before
    // its Awake runs.
    if (GameManager* live = _instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Show skips panels that are not set. The language menu is not in this list because the
    // template already builds it inactive.
    Show(menuButton, false);
    Show(optionsMenu, false);
    Show(controlsCard, false);
    Show(loadingScreen, false);
    Show(pauseMenu, false);
    // The first scene of the build shows no pause button.
    if (!InFirstScene()) Show(menuButton, true);
}

void GameManager::Start() {
    // The learner's progress is read (or a fresh file with every award at zero stars is made) when the game
    // starts, not first when a lesson asks: a file that cannot be read is set aside at once.
    SaveDataManager::instance();
    // A setting the game never writes is read as a default without a word; name it once per run.
    PrefKeys::WarnAboutUnexpectedValues();
    // Both handlers are in place before Initialize, so that an event raised during it finds them.
    PushNotifications::SetPermissionObserver([] { engine::Log::Info("HandlePermissionsChanged"); });
    PushNotifications::SetNotificationOpenedHandler([] { engine::Log::Info("HandleNotificationOpened"); });
    PushNotifications::Initialize(pushAppId);
    PushNotifications::SetInFocusDisplaying(PushNotifications::InFocusDisplay::Notification);
}

void GameManager::Update() {
    HandleInput();
}

// ---- scene flow ----

void GameManager::LoadMainMenu() {
    // isPaused is cleared only when a load really starts; after a refused one the game is still in
    // the paused state it had. The time scale is left to the caller.
    if (StartLoadingSequence(_mainMenu)) isPaused = false;
}

void GameManager::LoadLevel(const std::string& sceneName) {
    if (StartLoadingSequence(sceneName)) isPaused = false;
}

void GameManager::LoadLevel(int sceneIndex) {
    const std::string name = engine::SceneManager::GetSceneNameByBuildIndex(sceneIndex);
    // An empty name means that the build has no scene at that index.
    if (name.empty()) {
        engine::Log::Error("There is no scene with build index " + std::to_string(sceneIndex) +
                           " to load; staying in the current scene.");
        return;
    }
    LoadLevel(name);
}

bool GameManager::StartLoadingSequence(const std::string& scene) {
    // Asking for a scene the build lacks would leave the loading screen up for good.
    if (scene.empty() || !engine::SceneManager::Exists(scene)) {
        engine::Log::Error("There is no scene '" + scene +
                           "' in the build to load; staying in the current scene.");
        return false;
    }
    // The newest request wins; an older sequence would wait for a load that never finishes.
    StopCoroutine(_loadingSequence);
    _loadingSequence = StartCoroutine(LoadingSequence(scene));
    return true;
}

// The name is taken by value because the coroutine outlives the call: LoadLevel(int), for one,
// passes on a local string that is gone after the first wait. A reference would then dangle.
engine::Coroutine GameManager::LoadingSequence(std::string scene) {
    if (YourTimeWasPanel* lapTimes = YourTimeWasPanel::instance()) lapTimes->Hide();
    Show(loadingScreen, true);
    Show(pauseMenu, false);
    if (awardNotificationScreen) awardNotificationScreen->Close();
    if (moduleSummary) moduleSummary->Close();
    Show(menuButton, false);

    std::shared_ptr<const engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(scene);
    // A null operation skips the wait, and the steps after the loop still take the loading screen
    // down.
    while (load && !load->isDone) {
        // With loadingBarScale, a progress of 0.45 gives a width of about 0.5, and 0.9 gives about
        // 1.
        if (loadingBar) loadingBar->transform().SetLocalScale({load->progress * loadingBarScale, 1, 0});
        co_await engine::NextFrame{};
    }

    SoundtrackManager& sounds = SoundtrackManager::instance();
    // The main menu is recognised by exact text, so a request spelled differently from scenePath
    // gets the ocean breeze instead of the music.
    if (scene == _mainMenu.scenePath) {
        sounds.PlayAudioSource(sounds.music.get());
        sounds.FadeOutAudioSource(sounds.oceanBreeze.get());
    } else {
        sounds.FadeOutAudioSource(sounds.music.get());
        sounds.PlayAudioSource(sounds.oceanBreeze.get());
    }
    if (AnalyticsHelper* analytics = AnalyticsHelper::instance()) analytics->UpdateOneSignalTags();
    Show(loadingScreen, false);
    Show(menuButton, true);
    // Dropping the handle ends isLoading(), and from then on "Cancel" can pause again.
    _loadingSequence.reset();
}

// ---- pause and menus ----

void GameManager::PlayBeep() {
    SoundtrackManager& sounds = SoundtrackManager::instance();
    sounds.PlayAudioSource(sounds.beep.get());
}

void GameManager::PressedPause() {
    if (isPaused) {
        ResumeGame();
    } else {
        PauseGame();
    }
}

// The event comes last, so subscribers that look at isPaused, the panels or the time scale find
// them already changed. ResumeGame keeps the same order.
void GameManager::PauseGame() {
    engine::Time::SetTimeScale(0);
    PlayBeep();
    Show(pauseMenu, true);
    Show(menuButton, false);
    isPaused = true;
    TogglePause.Invoke(true);
}

void GameManager::ResumeGame() {
    PlayBeep();
    engine::Time::SetTimeScale(1);
    Show(pauseMenu, false);
    Show(menuButton, true);
    isPaused = false;
    TogglePause.Invoke(false);
}

bool GameManager::AskForConfirmation(std::string_view question, std::function<void(bool)> answer) {
    ConfirmationPopUp* popUp = ConfirmationPopUp::instance();
    if (!popUp) {
        engine::Log::Error("There is no confirmation pop-up to ask \"" + std::string(question) +
                           "\"; nothing was done.");
        return false;
    }
    // The returned true says only that the question was put; the learner's yes or no arrives later
    // through the callback.
    popUp->InitializeConfirmationPanel(question, std::move(answer));
    return true;
}

void GameManager::RestartModule() {
    // The pop-up keeps the callback until the learner answers, so it holds a Ref rather than a
    // bare `this`. The result of asking is not used: without a pop-up the pause menu simply stays
    // open.
    engine::Ref<GameManager> self(this);
    AskForConfirmation(LocalizationManager::GetPhrase(LKeys::gRestartModule, this), [self](bool confirmed) {
        if (self) self->OnRestartAnswered(confirmed);
    });
}

void GameManager::OnRestartAnswered(bool confirmed) {
    if (!confirmed) return;
    Show(pauseMenu, false);
    LoadLevel(engine::SceneManager::GetActiveScene().buildIndex());
    PlayBeep();
    // The time scale is global and was set to 0 by the pause; left there, the reloaded lesson
    // would start frozen.
    engine::Time::SetTimeScale(1);
}

void GameManager::ReturnToMainMenu() {
    engine::Ref<GameManager> self(this);
    AskForConfirmation(LocalizationManager::GetPhrase(LKeys::gReturnToMain, this), [self](bool confirmed) {
        if (self) self->OnReturnToMainMenuAnswered(confirmed);
    });
}

void GameManager::OnReturnToMainMenuAnswered(bool confirmed) {
    if (!confirmed) return;
    Show(pauseMenu, false);
    if (StartLoadingSequence(_mainMenu)) isPaused = false;
    PlayBeep();
    engine::Time::SetTimeScale(1);
}

void GameManager::PressedOptionsButton() {
    // isPaused stays true while the pause menu is hidden. HandleInput reads that pair as "a
    // submenu is open" and makes "Cancel" go back instead of resuming. The controls card relies on
    // the same rule.
    Show(pauseMenu, false);
    Show(optionsMenu, true);
    PlayBeep();
}

void GameManager::PressedControlsButton() {
    Show(pauseMenu, false);
    Show(controlsCard, true);
    PlayBeep();
}

void GameManager::OpenOptionsOverScene() {
    // PauseGame shows the pause menu and the next call hides it again at once, so the learner sees
    // only the options.
    PauseGame();
    PressedOptionsButton();
    _optionsOverScene = true;
}

void GameManager::ReturnToPauseScreen() {
    Show(optionsMenu, false);
    Show(controlsCard, false);
    if (_optionsOverScene) {
        // The flag counts for one visit only. Were it left set, options opened later from the
        // pause menu would resume the game on the way back. ResumeGame plays the beep itself, so
        // this branch does not.
        _optionsOverScene = false;
        Show(selectLanguageMenu, false);
        ResumeGame();
        return;
    }
    // "Cancel" comes back here from the language menu too; it must not stay open over the pause menu.
    Show(selectLanguageMenu, false);
    Show(pauseMenu, true);
    PlayBeep();
}

void GameManager::PressedLanguageMenuButton() {
    PlayBeep();
    // _optionsOverScene is left alone here, so a detour through the language menu does not change
    // where the options lead back to.
    Show(optionsMenu, false);
    Show(selectLanguageMenu, true);
}

void GameManager::ReturnToOptionsMenu() {
    Show(selectLanguageMenu, false);
    Show(optionsMenu, true);
}

void GameManager::UpdatedMusicVolume() {
    // The volume is read from the slider rather than passed in, so the slider must hold its new
    // value before this is called.
    if (musicVolumeSlider && MusicVolumeChanged.HasSubscribers())
        MusicVolumeChanged.Invoke(musicVolumeSlider->value());
}

void GameManager::UpdatedSoundsVolume() {
    if (soundsVolumeSlider && SoundsVolumeChanged.HasSubscribers()) {
        SoundsVolumeChanged.Invoke(soundsVolumeSlider->value());
    }
}

// ---- significant module ----

void GameManager::SetCompletedSignificantModule() {
    // The member answers for the rest of this run and the stored preference for later ones. A key
    // that already exists is not written again.
    completedSignificantModule = true;
    if (!engine::Preferences::HasKey(PrefKeys::completedSignificantModule)) {
        engine::Preferences::SetString(PrefKeys::completedSignificantModule, PrefKeys::trueText);
    }
    engine::Log::Info("A significant module was just completed!");
}

bool GameManager::GetCompletedSignificantModule() const {
    if (completedSignificantModule) return true;
    // Only the exact stored text counts as completed; any other value reads as not completed.
    return engine::Preferences::HasKey(PrefKeys::completedSignificantModule) &&
           engine::Preferences::GetString(PrefKeys::completedSignificantModule) == PrefKeys::trueText;
}

// ---- web pages ----

void GameManager::OpenHelpPage() {
    engine::Application::OpenURL(helpPageUrl);
}
void GameManager::OpenFeedbackPage() {
    engine::Application::OpenURL(feedbackPageUrl);
}
void GameManager::OpenCustomUrl(std::string_view customUrl) {
    engine::Application::OpenURL(customUrl);
}

// ---- "Submit" and "Cancel" ----

void GameManager::HandleInput() {
    // Each axis is turned into single presses: the flag is set on the first frame above the
    // threshold and cleared once the pull is below it. Pulls of 0, 0.3, 0.5 and 0 act once, at
    // 0.3, and are ready again at the last 0.
    const float submit = engine::Input::GetAxisRaw("Submit");
    const float cancel = engine::Input::GetAxisRaw("Cancel");
    ConfirmationPopUp* popUp = ConfirmationPopUp::instance();

    if (!pressedSubmit && submit > inputPressThreshold) {
        if (popUp && ConfirmationPopUp::awaitingConfirmation()) {
            PlayBeep();
            popUp->Confirm();
        }
        // The flag is set even when no question is open, so a "Submit" still held down when one
        // appears does not confirm it; it has to be released first.
        pressedSubmit = true;
    }

    if (!pressedCancel && cancel > inputPressThreshold) {
        // The open question is tested before anything else. Otherwise "Cancel" would toggle the
        // pause beneath the pop-up and leave the question unanswered.
        if (popUp && ConfirmationPopUp::awaitingConfirmation()) {
            PlayBeep();
            popUp->Deny();
        } else if (isLoading()) {
            // The loading screen covers everything; a pause now would open over the scene about to go.
        } else if (!isPaused && InFirstScene()) {
            // The first scene (the language picker on a first run) has no pause button and no lesson to
            // pause; a restart from its pause menu would skip the language choice.
        } else if (isPaused && pauseMenu && !pauseMenu->activeSelf()) {
            // Paused without a visible pause menu means that the options, the controls card or the
            // language menu is open, so this goes one step back.
            ReturnToPauseScreen();
        } else {
            PressedPause();
        }
        pressedCancel = true;
    }

    // Both comparisons are strict, so a pull of exactly the threshold neither presses nor
    // releases.
    if (cancel < inputPressThreshold) pressedCancel = false;
    if (submit < inputPressThreshold) pressedSubmit = false;
}

bool GameManager::InFirstScene() {
    return engine::SceneManager::GetActiveScene().buildIndex() == 0;
}

void GameManager::Inspect(engine::Inspector& inspector) const {
    inspector.Field("isPaused", isPaused);
    inspector.Field("isLoading", isLoading());
    inspector.Field("completedSignificantModule", completedSignificantModule);
    inspector.Field("pressedSubmit", pressedSubmit);
    inspector.Field("pressedCancel", pressedCancel);
    inspector.Field("mainMenu", _mainMenu.scenePath);
}
