/*
 * Presses the shell's buttons through their public methods and follows the effect into the shared
 * GameManager and the shared ConfirmationPopUp. Leaving or quitting first puts a question in the
 * pop-up, unless a level loader has its prompt off; the test answers with Confirm or Deny, and
 * only Confirm may let the action go on. A load is checked in two steps: the request at once, the
 * new active scene after `FinishLoading`. The last test removes the pop-up and expects presses to
 * change nothing.
 */
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/ExitGameButton.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/core/MenuButton.h"
#include "game/core/PauseButton.h"
#include "game/core/QuitButton.h"
#include "game/core/ReturnToMainMenuButton.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/ConfirmationPopUp.h"

namespace {

using engine::GameObject;
using shell_test::ShellTest;

class ShellButtonsTest : public ShellTest {
protected:
    // The manager is fetched once the scene is open and gets a frame to settle before a test
    // presses anything.
    ShellButtonsTest() {
        Open("Lesson");
        manager = &GameManager::instance();
        Frame();
    }
    // The new component runs its first frame in here, so fields set on the result come after that.
    // Tests that need a field in place earlier build the object by hand.
    template <class T>
    T& Make(const char* name) {
        T& behaviour = GameObject::Create(name).AddComponent<T>();
        Frame();
        return behaviour;
    }
    // The pop-up is used without a null check, so this may only be called while one exists.
    static std::string Question() { return ConfirmationPopUp::instance()->descriptionOfActionText->text; }

    GameManager* manager = nullptr;
};

TEST_F(ShellButtonsTest, ALevelLoaderWithAnEmptySceneDoesNothingNotEvenAsk) {
    // No scene is set in either round. With the prompt on, the empty scene has to be noticed
    // before the question is asked.
    for (bool prompt : {false, true}) {
        LevelLoader& loader = Make<LevelLoader>("Loader");
        loader.displayPrompt = prompt;
        loader.LoadLevel();
        EXPECT_FALSE(ConfirmationPopUp::awaitingConfirmation());
        EXPECT_FALSE(manager->isLoading());
    }
}

TEST_F(ShellButtonsTest, ALevelLoaderWithoutPromptLoadsAtOnceThroughTheLoadingScreen) {
    // The game is paused first, to show that loading a level also lifts the pause.
    manager->PauseGame();
    LevelLoader& loader = Make<LevelLoader>("Loader");
    loader.sceneToLoad = SceneReference("MainMenu");
    loader.LoadLevel();
    EXPECT_FALSE(manager->isPaused);
    // The loading screen is up as soon as the call returns, while the scene changes only once
    // loading has finished.
    EXPECT_TRUE(Shown(manager->loadingScreen));
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(ShellButtonsTest, ALevelLoaderWithPromptAsksItsLiteralTextAndLoadsOnlyOnYes) {
    LevelLoader& loader = Make<LevelLoader>("Loader");
    loader.sceneToLoad = SceneReference("Scenes/MainMenu", "MainMenu");
    loader.displayPrompt = true;
    loader.LoadLevel();
    ASSERT_TRUE(ConfirmationPopUp::awaitingConfirmation());
    // No message was set, so this is the loader's default text.
    EXPECT_EQ(Question(), "Load level?");
    ConfirmationPopUp::instance()->Deny();
    EXPECT_FALSE(manager->isLoading());

    // The same loader is used again after a No, so a refusal must not leave it unable to ask.
    loader.promptMessage = "Sail to the menu?";
    loader.LoadLevel();
    EXPECT_EQ(Question(), "Sail to the menu?");
    ConfirmationPopUp::instance()->Confirm();
    FinishLoading();
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(ShellButtonsTest, PauseAndMenuButtonsToggleThePause) {
    PauseButton& pause = Make<PauseButton>("Pause");
    MenuButton& menu = Make<MenuButton>("Menu");
    pause.PressedPause();
    EXPECT_TRUE(manager->isPaused);
    // A different button undoes the first one's pause, so both must act on the manager's state and
    // keep none of their own.
    menu.PressedPause();
    EXPECT_FALSE(manager->isPaused);
}

TEST_F(ShellButtonsTest, ReturnToMainMenuButtonAsksTheGameManagersQuestion) {
    Make<ReturnToMainMenuButton>("Back").ReturnToMainMenu();
    ASSERT_TRUE(ConfirmationPopUp::awaitingConfirmation());
    // The expected text is looked up by key, so the check holds in whatever language is active.
    EXPECT_EQ(Question(), LocalizationManager::GetPhrase(LKeys::gReturnToMain));
}

TEST_F(ShellButtonsTest, QuitButtonHidesItselfOnPhonesAndTablets) {
    struct Case {
        engine::RuntimePlatform platform;
        bool shown;
    };
    for (const Case& c :
         {Case{engine::RuntimePlatform::Android, false}, Case{engine::RuntimePlatform::IPhonePlayer, false},
          Case{engine::RuntimePlatform::WindowsPlayer, true}, Case{engine::RuntimePlatform::OSXPlayer, true},
          Case{engine::RuntimePlatform::LinuxPlayer, true}}) {
        // The platform is set before the button is made, because `Make` already runs the frame in
        // which the button hides itself.
        engine::Application::SetPlatform(c.platform);
        QuitButton& quit = Make<QuitButton>("Quit");
        EXPECT_EQ(quit.gameObject().activeSelf(), c.shown) << engine::RuntimePlatformName(c.platform);
    }
}

TEST_F(ShellButtonsTest, QuitButtonQuitsOnlyWhenConfirmedAndAsksAgainEachPress) {
    QuitButton& quit = Make<QuitButton>("Quit");
    quit.pressedQuitButton();
    EXPECT_EQ(Question(), LocalizationManager::GetPhrase(LKeys::gExitApplication));
    ConfirmationPopUp::instance()->Deny();
    // The pop-up has been answered, but No must not leave a quit request behind. The next press
    // has to ask afresh before Yes can count.
    EXPECT_FALSE(engine::Application::quitRequested());
    quit.pressedQuitButton();
    ConfirmationPopUp::instance()->Confirm();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ShellButtonsTest, ExitGameButtonHidesTheChooserWhileAskingAndBringsItBackWhenDenied) {
    GameObject& chooser = GameObject::Create("ChooseModuleMenu");
    GameObject& holder = GameObject::Create("ExitGame");
    ExitGameButton& exit = holder.AddComponent<ExitGameButton>();
    // The chooser is set before the first frame, which is why `Make` is not used here.
    exit.chooseModuleMenu = &chooser;
    Frame();
    EXPECT_FALSE(holder.activeSelf()) << "hidden until the scene shows it";

    // The button hid itself on its first frame, so it is switched on as the scene would do before
    // it can be clicked.
    holder.SetActive(true);
    exit.Clicked();
    // The chooser is out of the way while the question is open, and Deny has to bring it back.
    EXPECT_FALSE(chooser.activeSelf());
    EXPECT_EQ(Question(), LocalizationManager::GetPhrase(LKeys::gExitApplication));
    ConfirmationPopUp::instance()->Deny();
    EXPECT_TRUE(chooser.activeSelf());
    EXPECT_FALSE(engine::Application::quitRequested());

    exit.Clicked();
    ConfirmationPopUp::instance()->Confirm();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ShellButtonsTest, TheChooserComesBackThroughItsOnScreenAnimation) {
    GameObject& chooser = GameObject::Create("ChooseModuleMenu");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->State(engine::AnimatorState("offScreen")).State(engine::AnimatorState("onScreen"));
    // The chooser starts off screen, so finding "onScreen" later proves that the denial changed
    // the state and did not merely switch the object on.
    controller->defaultState = "offScreen";
    engine::Animator& animator = chooser.AddComponent<engine::Animator>();
    animator.controller = controller;
    ExitGameButton& exit = GameObject::Create("ExitGame").AddComponent<ExitGameButton>();
    exit.chooseModuleMenu = &chooser;
    Frame();
    ASSERT_EQ(animator.currentStateName(), "offScreen");
    exit.Clicked();
    ConfirmationPopUp::instance()->Deny();
    // The state is read straight after Deny with no frame between, so the change must happen
    // within that call.
    EXPECT_EQ(animator.currentStateName(), "onScreen");
}

TEST_F(ShellButtonsTest, WithoutAPopUpNothingDestructiveHappensAndTheChooserStays) {
    engine::Destroy(ConfirmationPopUp::instance()->gameObject());
    // The pop-up is gone only after a frame; the ASSERT below makes sure of it before anything is
    // pressed.
    Frame();
    ASSERT_EQ(ConfirmationPopUp::instance(), nullptr);
    // Clearing the log makes the count at the end cover only what the presses below write.
    engine::Log::Clear();

    GameObject& chooser = GameObject::Create("ChooseModuleMenu");
    ExitGameButton& exit = GameObject::Create("ExitGame").AddComponent<ExitGameButton>();
    exit.chooseModuleMenu = &chooser;
    Frame();
    exit.Clicked();
    // The chooser must not be hidden when nobody can be asked, since no answer would ever bring it
    // back.
    EXPECT_TRUE(chooser.activeSelf());
    manager->RestartModule();
    // Ten frames give a wrongly started restart time to show before the scene is checked.
    Frames(10);
    EXPECT_EQ(ActiveScene(), "Lesson");
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_EQ(
        engine::Log::Count(std::string("There is no confirmation pop-up to ask \"") +
                           LocalizationManager::GetPhrase(LKeys::gRestartModule) + "\"; nothing was done."),
        1);
}

}  // namespace
