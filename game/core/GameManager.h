#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/SceneReference.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine
class AwardNotificationScreen;
class ModuleSummary;

// The one object that lives for the whole run. It loads every scene through its loading screen, pauses and
// resumes the game on the global time scale, carries the overlay over every scene (pause, options and
// language menus, loading screen, award notices, lesson summary, the on-screen pause button), asks before
// destructive moves through the confirmation pop-up, turns "Submit" and "Cancel" into answers and pause
// toggles, and remembers whether the learner ever completed a significant module.
//
// Made from the stored template "GameManager" the first time anything asks for `instance()`.
class GameManager : public engine::Behaviour {
public:
    static constexpr const char* InstanceResourceName = "GameManager";
    // The pull of "Submit" and "Cancel" that counts as a press.
    static constexpr float inputPressThreshold = 0.1f;
    // The engine reports a load's progress up to 0.9 before the switch; the bar is full there.
    static constexpr float loadingBarScale = 1.11111f;

    using PauseEvent = engine::Event<bool>;
    using MusicVolumeChangeEvent = engine::Event<float>;
    using SoundsVolumeChangeEvent = engine::Event<float>;
    // Raised with true when the game pauses and false when it resumes.
    static inline PauseEvent TogglePause;
    static inline MusicVolumeChangeEvent MusicVolumeChanged;
    static inline SoundsVolumeChangeEvent SoundsVolumeChanged;

    bool isPaused = false;

    // The overlay, set by the template.
    engine::Ref<engine::GameObject> pauseMenu;
    engine::Ref<engine::GameObject> menuButton;
    engine::Ref<engine::GameObject> optionsMenu;
    // The card of the controls for this device, opened from the pause menu.
    engine::Ref<engine::GameObject> controlsCard;
    engine::Ref<engine::GameObject> selectLanguageMenu;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<AwardNotificationScreen> awardNotificationScreen;
    engine::Ref<ModuleSummary> moduleSummary;
    engine::Ref<engine::GameObject> loadingBar;  // its horizontal scale is the fill
    engine::Ref<engine::Slider> musicVolumeSlider;
    engine::Ref<engine::Slider> soundsVolumeSlider;

    bool completedSignificantModule = false;
    bool pressedSubmit = false;
    bool pressedCancel = false;

    // Settings of the build.
    std::string helpPageUrl = "https://bowline.app/help";
    std::string feedbackPageUrl = "https://bowline.app/feedback";
    std::string pushAppId = "7c1e4b52-93a8-4f0d-b6e2-5d8a31c9f046";

    // The live game manager, made from its template when there is none. Needs a running engine.
    static GameManager& instance();
    // The live game manager, or none; never makes one.
    static GameManager* existingInstance() { return _instance.get(); }

    const SceneReference& mainMenu() const { return _mainMenu; }
    void SetMainMenu(SceneReference scene) { _mainMenu = std::move(scene); }

    // Scene flow: every load goes through the loading screen.
    void LoadMainMenu();
    void LoadLevel(const std::string& sceneName);
    void LoadLevel(int sceneIndex);
    // Starts the loading sequence for a scene name or path; false (and nothing changed) when the build has
    // no such scene. Callers set `isPaused` themselves.
    bool StartLoadingSequence(const std::string& scene);
    bool isLoading() const { return _loadingSequence.running(); }

    // Pause and the overlay's menus.
    void PressedPause();
    void PauseGame();
    void ResumeGame();
    void RestartModule();
    void ReturnToMainMenu();
    void PressedOptionsButton();
    void ReturnToPauseScreen();
    // Hides the pause menu and shows the controls card (its back button returns to the pause menu).
    void PressedControlsButton();
    // Opens the options straight over the scene (the main menu's own Options button): the game stands
    // still, and going back closes the options instead of showing the pause menu.
    void OpenOptionsOverScene();
    void PressedLanguageMenuButton();
    void ReturnToOptionsMenu();
    void UpdatedMusicVolume();
    void UpdatedSoundsVolume();

    void SetCompletedSignificantModule();
    bool GetCompletedSignificantModule() const;

    void OpenHelpPage();
    void OpenFeedbackPage();
    void OpenCustomUrl(std::string_view customUrl);

    // Asks the confirmation pop-up; without one nothing is done (a destructive move needs its yes) and the
    // answer is false.
    bool AskForConfirmation(std::string_view question, std::function<void(bool)> answer);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    bool _optionsOverScene = false;  // the options were opened over the scene, not from the pause menu
    engine::Coroutine LoadingSequence(std::string scene);
    void HandleInput();
    // Whether the active scene is the first of the build, the one shown without a pause button.
    static bool InFirstScene();
    void PlayBeep();
    void OnRestartAnswered(bool confirmed);
    void OnReturnToMainMenuAnswered(bool confirmed);
    static void Show(const engine::Ref<engine::GameObject>& panel, bool shown);

    SceneReference _mainMenu;
    engine::CoroutineHandle _loadingSequence;

    static inline engine::Ref<GameManager> _instance;
};
