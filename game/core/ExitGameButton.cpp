/*
 * Asks for confirmation before the application quits. Clicked hides the lesson chooser and hands
 * the question to GameManager; Answered takes the reply, whether it comes from the pop-up or, when
 * nothing could be asked, from Clicked itself as a no.
 */
#include "game/core/ExitGameButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/core/GameManager.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"

void ExitGameButton::Awake() {
    gameObject().SetActive(false);
}

void ExitGameButton::Clicked() {
    if (chooseModuleMenu) chooseModuleMenu->SetActive(false);
    // The answer comes after Clicked has returned, when this button may be gone, so the callback
    // holds a Ref and tests it.
    engine::Ref<ExitGameButton> self(this);
    const bool asked = GameManager::instance().AskForConfirmation(
        LocalizationManager::GetPhrase(LKeys::gExitApplication, this), [self](bool confirmed) {
            if (self) self->Answered(confirmed);
        });
    // Without a question to answer the learner stays, and must get the chooser back.
    if (!asked) Answered(false);
}

void ExitGameButton::Answered(bool confirmed) {
    if (confirmed) {
        engine::Application::Quit();
        return;
    }
    if (engine::GameObject* chooser = chooseModuleMenu.get()) {
        chooser->SetActive(true);
        // The chooser is made active before its animation is started.
        if (auto* animator = chooser->GetComponent<engine::Animator>()) animator->Play("onScreen");
    }
}
