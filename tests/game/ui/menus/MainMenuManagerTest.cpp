/*
 * Follows the main menu through a first visit, a return from another scene and a minute of idling.
 * Two small scenes are registered as builder functions, and loading "Menu" builds a new manager
 * with its pages, animator and start panel. What must survive a scene change is therefore read
 * from MainMenuManager's static functions, not from a manager object. The tests drive the manager
 * through PressedStart and ShowMenu, let frames or seconds pass, then check which objects are
 * active and which animation state is current.
 */
#include <gtest/gtest.h>

#include "DeckFixture.h"
#include "engine/core/Scene.h"
#include "game/ui/menus/MainMenuManager.h"

namespace {

// A menu scene of three pages, the menu animation on the first, a start panel, and a "Lesson" scene to
// leave to and come back from.
class MainMenuManagerTest : public menus_test::DeckTest {
protected:
    MainMenuManagerTest() {
        engine::SceneManager::Register("Menu", 1, [](engine::Scene&) {
            MainMenuManager& manager = engine::GameObject::Create("Manager").AddComponent<MainMenuManager>();
            engine::GameObject& canvas = UiKit::Canvas("Canvas", 0);
            for (const char* name : {"Lessons", "Boats", "Awards"}) {
                engine::GameObject& page = UiKit::Node(name, &canvas.transform());
                // The list is still empty only for the first name, so "Lessons" starts active and
                // the other two hidden. The test must come before the page is added below.
                page.SetActive(manager.menus.empty());
                manager.menus.emplace_back(&page);
            }
            manager.menus[0]->AddComponent<engine::CanvasGroup>();
            engine::Animator& animation = manager.menus[0]->AddComponent<engine::Animator>();
            animation.controller = MenuAnimations::Menu();
            manager.modulesMenuAnimator = &animation;
            manager.startPanel = &UiKit::Node("StartPanel", &canvas.transform());
        });
        engine::SceneManager::Register("Lesson", 2,
                                       [](engine::Scene&) { engine::GameObject::Create("LessonRoot"); });
    }
    void Open(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }
    static MainMenuManager& Manager() {
        // Looks the manager up afresh on each call, because a reference kept across Open would
        // belong to the scene that was left. Call it only while "Menu" is open; the result is not
        // checked for null.
        return *engine::GameObject::Find("Manager")->GetComponent<MainMenuManager>();
    }
    static bool Shown(const char* path) {
        engine::GameObject* object = engine::GameObject::FindAtPath(path);
        // A path that finds nothing counts as not shown, and a page under an inactive parent does
        // too.
        return object && object->activeInHierarchy();
    }
};

TEST_F(MainMenuManagerTest, TheFirstVisitKeepsTheStartPanelAndLaterOnesReopenTheLastPage) {
    EXPECT_TRUE(MainMenuManager::firstTimeLoading());
    Open("Menu");
    EXPECT_FALSE(MainMenuManager::firstTimeLoading());
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    EXPECT_EQ(Manager().modulesMenuAnimator->currentStateName(), "offScreen");

    Manager().PressedStart();
    // Forty frames give the slide-in time to reach its final state.
    Frames(40);
    EXPECT_FALSE(Shown("Canvas/StartPanel"));
    EXPECT_EQ(Manager().modulesMenuAnimator->currentStateName(), "onScreen");
    // Pages count from zero, so 2 is "Awards".
    Manager().ShowMenu(2);
    Open("Lesson");
    EXPECT_EQ(MainMenuManager::activeMenuIndex(), 2) << "the page open when the menu closed";

    Open("Menu");
    EXPECT_FALSE(Shown("Canvas/StartPanel"));
    EXPECT_TRUE(Shown("Canvas/Awards"));
    EXPECT_FALSE(Shown("Canvas/Lessons"));
    // On a return the menu is already on screen, with no press of start.
    EXPECT_EQ(Manager().modulesMenuAnimator->currentStateName(), "onScreen");
}

TEST_F(MainMenuManagerTest, AMinuteWithoutATouchBringsBackTheStartPanel) {
    Open("Menu");
    Manager().PressedStart();
    Frames(40);
    // Leaves the lessons page, so that the check for it at the end proves a real change of page.
    Manager().ShowMenu(1);
    Seconds(30);
    input.Key("Space", true);  // a held key is not idle
    Frame();
    EXPECT_EQ(Manager().moduleMenuIdleTime, 0);
    input.Key("Space", false);
    // Counted from the key press, not from the start: without the reset, 30 + 59 = 89 seconds
    // would already have brought the panel back. Two more seconds make 61 and pass the minute.
    Seconds(59);
    EXPECT_FALSE(Shown("Canvas/StartPanel"));
    Seconds(2);
    EXPECT_TRUE(Shown("Canvas/StartPanel"));
    EXPECT_TRUE(Shown("Canvas/Lessons")) << "attract mode goes back to the lessons";
    Frames(40);
    EXPECT_EQ(Manager().modulesMenuAnimator->currentStateName(), "offScreen");
    // The start panel must work again after an idle return, not just on the first visit.
    Manager().PressedStart();
    Frames(40);
    EXPECT_EQ(Manager().modulesMenuAnimator->currentStateName(), "onScreen");
}

}  // namespace
