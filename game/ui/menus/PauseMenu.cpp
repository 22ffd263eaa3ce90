/*
 * Gives each pause menu button its action and adapts the menu to where it is opened. Awake
 * attaches the listeners once through Bind, while OnEnable works out again which buttons can be
 * used each time the menu appears, since that depends on the platform and the active scene.
 */
#include "game/ui/menus/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/QuitButton.h"
#include "game/core/SoundtrackManager.h"
#include "game/ui/HelpButton.h"
#include "game/ui/UiKit.h"

// A button that is not set is skipped. The action is a plain function pointer, so it can't capture
// anything; it gets the pressed button as its argument instead and finds what it needs from there.
void PauseMenu::Bind(const engine::Ref<engine::Button>& button, void (*action)(engine::Button&)) {
    engine::Button* target = button.get();
    if (!target) return;
    engine::Ref<engine::Button> self(target);
    target->onClick.AddListener([self, action] {
        // The beep comes first, before an action that may leave the scene.
        SoundtrackManager::PlayBeep();
        if (self) action(*self);
    });
}

void PauseMenu::Awake() {
    Bind(resumeButton, [](engine::Button&) { GameManager::instance().ResumeGame(); });
    Bind(restartButton, [](engine::Button&) { GameManager::instance().RestartModule(); });
    Bind(mainMenuButton, [](engine::Button&) { GameManager::instance().ReturnToMainMenu(); });
    Bind(optionsButton, [](engine::Button&) { GameManager::instance().PressedOptionsButton(); });
    Bind(helpButton, [](engine::Button& b) {
        // The component is looked up at the press; if the button has none, the press only beeps.
        if (auto* help = b.gameObject().GetComponent<HelpButton>()) help->pressedHelp();
    });
    Bind(feedbackButton, [](engine::Button& b) {
        if (auto* help = b.gameObject().GetComponent<HelpButton>()) help->PressedPauseMenuFeedback();
    });
    Bind(quitButton, [](engine::Button& b) {
        if (auto* quit = b.gameObject().GetComponent<QuitButton>()) quit->pressedQuitButton();
    });
}

void PauseMenu::OnEnable() {
    // Phones and tablets offer no quit: the quit button stays hidden there.
    if (quitButton) quitButton->gameObject().SetActive(QuitButton::PlatformHasQuitButton());
    // In the main menu there is no lesson to restart, and no lesson to leave for the main menu either.
    const bool inMainMenu = engine::SceneManager::GetActiveScene().name() == "MainMenu";
    for (const engine::Ref<engine::Button>& button : {restartButton, mainMenuButton}) {
        if (!button) continue;
        // Set both ways, not just switched off, so a menu object that is shown again in a lesson
        // gets its buttons and label colours back.
        button->SetInteractable(!inMainMenu);
        if (engine::Text* label = UiKit::ButtonLabel(*button)) {
            label->color = inMainMenu ? UiKit::Palette::disabledText : UiKit::Palette::text;
        }
    }
}

void PauseMenu::Inspect(engine::Inspector& out) const {
    out.Field("restartInteractable", restartButton && restartButton->interactable());
    out.Field("quitButtonShown", quitButton && quitButton->gameObject().activeSelf());
}
