#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The main menu scene: the start panel on the very first visit, the menu pages (one shown at a time), and
// the return to the start panel after a minute without a touch. Coming back from a lesson reopens the page
// the learner left from.
class MainMenuManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> startPanel;
    float idleTimeToShowStartScreen = 60;
    std::vector<engine::Ref<engine::GameObject>> menus;
    engine::Ref<engine::Animator> modulesMenuAnimator;
    float moduleMenuIdleTime = 0;

    // Outlive the scene, for the life of the running game (a test's engine starts afresh): true until the
    // menu first ran; the page to reopen.
    static bool firstTimeLoading();
    static void SetFirstTimeLoading(bool value);
    static int activeMenuIndex();
    static void SetActiveMenuIndex(int index);

    // Shows menu page `index` alone (the buttons that move between the pages call it).
    void ShowMenu(int index);
    // The start panel's tap: the panel goes and the menu comes on screen.
    void PressedStart();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;
};
