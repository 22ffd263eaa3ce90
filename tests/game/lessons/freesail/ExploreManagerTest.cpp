// Free sailing's manager: one per scene, the boat held until the learner starts, the sailing HUD shown
// with the play panel; and the follower that keeps an object over the boat.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/lessons/freesail/CamPosModifier.h"
#include "game/lessons/freesail/ExploreManager.h"
#include "game/sailing/NavBoatControl.h"
#include "game/ui/hud/SailingHud.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace freesail_test {
namespace {

using namespace engine;

// Builds a small free-sailing scene by hand: the HUD, a play panel inside it, a held boat without
// gravity, a respawn point and the manager. The boat and HUD exist before the manager, which finds
// them when it starts, and the last frame lets that start happen before a test begins.
class Explore : public testing_support::EngineTest {
protected:
    Explore() {
        // Set before anything is built, so that whatever the run saves goes to the temporary
        // folder.
        Application::SetPersistentDataPath(data.path().string());
        hud = BuildSailingHud();
        play = &GameObject::CreateWith<RectTransform>("GameplayUI", &hud.root->transform());
        boat = &GameObject::Create("DaySailor");
        body = &boat->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        // The boat begins held, so a test that finds it free knows that the manager released it.
        body->SetIsKinematic(true);
        boat->AddComponent<NavBoatControl>();
        respawn = &GameObject::Create("RespawnPoint");
        respawn->transform().SetPosition({-20, 0, 0});
        managerObject = &GameObject::Create("ExploreManager");
        manager = &managerObject->AddComponent<ExploreManager>();
        manager->levelName = "Free Sailing";
        manager->gameplayUI = play;
        manager->respawn = &respawn->transform();
        // Hidden before the first frame, so each test begins as the learner does, with the
        // instructions and no sailing controls.
        manager->ShowGameplayUI(false);
        Frame();
    }

    // Lists the play panel with the HUD parts that must appear and disappear together with it. A
    // new widget of that kind belongs in this list, or its visibility goes unchecked.
    std::vector<GameObject*> SailingWidgets() const {
        return {play,
                &hud.boomSlider->gameObject(),
                &hud.rudderSlider->gameObject(),
                &hud.speedometer->gameObject(),
                &hud.windIndicator->gameObject(),
                hud.pointOfSailDisplay,
                hud.directionHint};
    }

    testing_support::TempDir data;
    SailingHud hud;
    GameObject* play = nullptr;
    GameObject* boat = nullptr;
    Rigidbody* body = nullptr;
    GameObject* respawn = nullptr;
    GameObject* managerObject = nullptr;
    ExploreManager* manager = nullptr;
};

TEST_F(Explore, ItStartsInTheInstructionsWithTheSailingWidgetsHidden) {
    EXPECT_EQ(manager->gameState(), ExploreManager::GameState::Instructions);
    EXPECT_EQ(ExploreManager::s_instance(), manager);
    for (GameObject* widget : SailingWidgets()) EXPECT_FALSE(widget->activeSelf()) << widget->name;
    EXPECT_TRUE(body->isKinematic());
}

TEST_F(Explore, StartingReleasesTheBoatAndShowsTheSailingWidgets) {
    manager->StartGame();
    EXPECT_EQ(manager->gameState(), ExploreManager::GameState::Gameplay);
    EXPECT_FALSE(body->isKinematic());
    for (GameObject* widget : SailingWidgets()) EXPECT_TRUE(widget->activeSelf()) << widget->name;
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "ExploreManager: LevelStart Free Sailing"));
}

TEST_F(Explore, ChangingStateShowsThePlayInterfaceOnlyForGameplay) {
    // Already in this state, so nothing changes and the widgets stay hidden as the fixture left
    // them.
    manager->ChangeState(ExploreManager::GameState::Instructions);
    for (GameObject* widget : SailingWidgets()) EXPECT_FALSE(widget->activeSelf()) << widget->name;
    manager->ChangeState(ExploreManager::GameState::Gameplay);
    EXPECT_EQ(manager->gameState(), ExploreManager::GameState::Gameplay);
    for (GameObject* widget : SailingWidgets()) EXPECT_TRUE(widget->activeSelf()) << widget->name;
    EXPECT_TRUE(body->isKinematic());  // only starting releases the boat
    manager->ChangeState(ExploreManager::GameState::Instructions);
    EXPECT_EQ(manager->gameState(), ExploreManager::GameState::Instructions);
    // Going back to the instructions changes the state but does not hide the widgets again.
    for (GameObject* widget : SailingWidgets()) EXPECT_TRUE(widget->activeSelf()) << widget->name;
}

TEST_F(Explore, ASecondManagerRemovesItself) {
    GameObject& second = GameObject::Create("SecondManager");
    second.AddComponent<ExploreManager>();
    // The second manager needs a frame to notice the first and remove its whole object, after
    // which the name can no longer be found.
    Frame();
    EXPECT_EQ(ExploreManager::s_instance(), manager);
    EXPECT_EQ(GameObject::Find("SecondManager"), nullptr);
    EXPECT_NE(GameObject::Find("ExploreManager"), nullptr);
}

TEST_F(Explore, TheBoatComesBackAtTheHarboursRespawnPoint) {
    // The boat was made before the manager and had its own respawn node. The manager puts the
    // harbour's point in its place, and the flag records that the node is no longer the boat's
    // own.
    NavBoatControl* control = boat->GetComponent<NavBoatControl>();
    EXPECT_EQ(control->respawnTransform(), &respawn->transform());
    EXPECT_FALSE(control->createdRespawnTransform);
    EXPECT_EQ(GameObject::Find("RespawnTransform"), nullptr);  // the node the boat made for itself is gone
}

TEST_F(Explore, ABoatThatSpawnsDuringTheInstructionsIsHeldUntilTheStart) {
    GameObject& other = GameObject::Create("Catamaran");
    auto& otherBody = other.AddComponent<Rigidbody>();
    // Without gravity the boat does not fall once it is released.
    otherBody.SetUseGravity(false);
    other.AddComponent<NavBoatControl>();
    // This body was never made kinematic here, so the hold checked next must come from the lesson
    // during this frame.
    Frame();
    EXPECT_TRUE(otherBody.isKinematic());
    manager->StartGame();
    EXPECT_FALSE(otherBody.isKinematic());
}

TEST_F(Explore, WithoutABoatStartingStillShowsTheHud) {
    engine::Destroy(*boat);
    // Completes the destruction, so the start that follows finds no boat. It must log a warning
    // and still show the HUD.
    Frame();
    manager->StartGame();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "ExploreManager: no boat to release"));
    EXPECT_TRUE(hud.speedometer->gameObject().activeSelf());
}

using Follower = testing_support::EngineTest;

TEST_F(Follower, TheObjectKeepsItsOffsetFromTheBoatWithoutTurning) {
    GameObject& boat = GameObject::Create("Boat");
    // The follower looks for this tag; no test code hands it the boat.
    boat.tag = "Player";
    // The boat is turned by 70 degrees to show that the offset is added along the world axes and
    // not the boat's own.
    boat.transform().SetPositionAndRotation({10, 0.5f, 20}, Quat::Euler(0, 70, 0));
    GameObject& rig = GameObject::Create("Rig");
    rig.transform().SetRotation(Quat::Euler(0, 15, 0));
    CamPosModifier& follow = rig.AddComponent<CamPosModifier>();
    follow.yoffset = 12;
    follow.zoffset = -30;
    Frame();
    EXPECT_EQ(follow.player.get(), &boat);
    // Height 0.5 + 12 = 12.5 and z 20 - 30 = -10, while x is taken over unchanged.
    EXPECT_EQ(rig.transform().position(), Vector3(10, 12.5f, -10));
    boat.transform().SetPosition({-5, 0, 0});
    Frame();
    EXPECT_EQ(rig.transform().position(), Vector3(-5, 12, -30));
    // Measures the angle between the two rotations: the rig keeps its own 15 degrees, whatever the
    // boat's heading.
    EXPECT_NEAR(Quat::Angle(rig.transform().rotation(), Quat::Euler(0, 15, 0)), 0, 0.01f);

    // A boat swapped for another is found again.
    engine::Destroy(boat);
    GameObject& next = GameObject::Create("NextBoat");
    next.tag = "Player";
    next.transform().SetPosition({1, 0, 1});
    // Two frames leave time both for the old boat to go and for the new one to be found by its
    // tag. The same offsets then give z 1 - 30 = -29.
    Frames(2);
    EXPECT_EQ(rig.transform().position(), Vector3(1, 12, -29));
}

}  // namespace
}  // namespace freesail_test
