/*
 * Runs the main menu's start panel, pages and idle timeout, and carries the last open page from
 * one visit to the next. The first Start only clears the first-time flag and leaves the scene as
 * it was set up; later ones reopen the page whose index OnDestroy stored. The flag and the index
 * live in an engine module, not in the component, so they survive the component's destruction.
 * PressedStart and Update drive the same animator trigger in opposite directions.
 */
#include "game/ui/menus/MainMenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

// What the menu remembers between its visits belongs to the running game.
struct MenuMemory : engine::EngineModule {
    bool firstTimeLoading = true;
    int activeMenuIndex = 0;
};

// Null when no engine exists; the getters then give the same defaults as a fresh MenuMemory, and
// the setters do nothing.
MenuMemory* Memory() {
    return engine::Engine::Exists() ? &engine::Engine::Get().Module<MenuMemory>() : nullptr;
}

}  // namespace

bool MainMenuManager::firstTimeLoading() {
    MenuMemory* memory = Memory();
    return !memory || memory->firstTimeLoading;
}

void MainMenuManager::SetFirstTimeLoading(bool value) {
    if (MenuMemory* memory = Memory()) memory->firstTimeLoading = value;
}

int MainMenuManager::activeMenuIndex() {
    MenuMemory* memory = Memory();
    return memory ? memory->activeMenuIndex : 0;
}

void MainMenuManager::SetActiveMenuIndex(int index) {
    if (MenuMemory* memory = Memory()) memory->activeMenuIndex = index;
}

void MainMenuManager::Start() {
    if (firstTimeLoading()) {
        SetFirstTimeLoading(false);
        return;
    }
    // Back from a lesson: straight onto the page the learner left, without the start panel. The menu
    // animation starts at its very end, so that its closing event still switches swiping on.
    if (modulesMenuAnimator) modulesMenuAnimator->Play("onScreen", 0.999f);
    ShowMenu(activeMenuIndex());
    if (startPanel) startPanel->SetActive(false);
}

void MainMenuManager::ShowMenu(int index) {
    // An index outside the list, such as a remembered one that no longer fits, opens page 0.
    if (index < 0 || index >= static_cast<int>(menus.size())) index = 0;
    for (int i = 0; i < static_cast<int>(menus.size()); ++i) {
        if (menus[i]) menus[i]->SetActive(i == index);
    }
}

void MainMenuManager::PressedStart() {
    if (startPanel) startPanel->SetActive(false);
    moduleMenuIdleTime = 0;
    if (!modulesMenuAnimator) return;
    // When Update has just set the trigger, the menu may still be in onScreen as the tap arrives.
    // Setting it again would let the menu slide away with the start panel gone, so the pending
    // trigger is cleared instead.
    if (modulesMenuAnimator->currentStateName() != "onScreen")
        modulesMenuAnimator->SetTrigger("menuTrigger");
    else
        modulesMenuAnimator->ResetTrigger("menuTrigger");  // an attract-mode trigger still pending
}

void MainMenuManager::Update() {
    // A touch, a key, a running transition or a state other than onScreen sets the timer back to
    // zero, so only unbroken rest counts.
    const bool idle = engine::Input::touchCount() == 0 && !engine::Input::anyKey() && modulesMenuAnimator &&
                      !modulesMenuAnimator->IsInTransition() &&
                      modulesMenuAnimator->currentStateName() == "onScreen";
    moduleMenuIdleTime = idle ? moduleMenuIdleTime + engine::Time::deltaTime() : 0;
    if (moduleMenuIdleTime > idleTimeToShowStartScreen) {
        moduleMenuIdleTime = 0;
        // Attract mode: back to the lessons, which slide away behind the start panel.
        ShowMenu(0);
        modulesMenuAnimator->SetTrigger("menuTrigger");
        if (startPanel) startPanel->SetActive(true);
    }
}

void MainMenuManager::OnDestroy() {
    for (int i = 0; i < static_cast<int>(menus.size()); ++i) {
        // The first active page is the one stored; with none active the earlier index stays.
        if (menus[i] && menus[i]->activeSelf()) {
            SetActiveMenuIndex(i);
            return;
        }
    }
}

void MainMenuManager::Inspect(engine::Inspector& out) const {
    out.Field("firstTimeLoading", firstTimeLoading());
    out.Field("activeMenuIndex", activeMenuIndex());
    out.Field("moduleMenuIdleTime", moduleMenuIdleTime);
    out.Field("idleTimeToShowStartScreen", idleTimeToShowStartScreen);
    out.Field("startPanelShown", startPanel && startPanel->activeSelf());
    int shown = -1;
    for (int i = 0; i < static_cast<int>(menus.size()); ++i) {
        if (menus[i] && menus[i]->activeSelf()) shown = i;
    }
    out.Field("shownMenu", shown);
}
