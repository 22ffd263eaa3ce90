// A phone held upright asks to be turned and holds the game still meanwhile; a tablet plays either way up.

#include <gtest/gtest.h>

#include "../UiTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/ui/screen/TurnDeviceScreen.h"

namespace {

using engine::GameObject;

class TurnDevice : public ui_test::UiTest {
protected:
    // Each test begins with a phone on its side. Asking for the GameManager instance creates the
    // object the cover hangs under, and the frame lets it settle with the cover hidden.
    TurnDevice() {
        engine::Application::SetDeviceKind(engine::DeviceKind::Handheld);
        SetScreen(2340, 1080);
        GameManager::instance();
        Frame();
    }
    // Looked up anew on each call, and found even while inactive, since tests use it to check that
    // the cover is hidden.
    static GameObject& Cover() { return *GameObject::FindAtPath("GameManager/TurnDeviceScreen"); }
};

TEST_F(TurnDevice, AnUprightPhoneIsAskedToTurnAndTheGameWaitsUntilItIs) {
    ASSERT_FALSE(Cover().activeSelf());
    int pauses = 0, resumes = 0;
    engine::Subscription watch =
        GameManager::TogglePause.Subscribe([&](bool paused) { ++(paused ? pauses : resumes); });
    SetScreen(1080, 2340);
    Frame();
    EXPECT_TRUE(Cover().activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game stands still";
    EXPECT_EQ(pauses, 1);
    const float gameTime = engine::Time::time();
    // With the time scale at 0 the game clock must not move, however many frames run.
    Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::time(), gameTime);
    EXPECT_FALSE(Cover().transform().Find("Title")->gameObject().GetComponent<engine::Text>()->text.empty());

    SetScreen(2340, 1080);
    Frame();
    EXPECT_FALSE(Cover().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1) << "and goes on where it was";
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(GameManager::instance().isPaused);
}

TEST_F(TurnDevice, AGamePausedByTheLearnerStaysPausedWhenThePhoneTurnsBack) {
    // The pause comes before the turn, so two things hold the game. Turning back may release only
    // the hold of the cover.
    GameManager::instance().PressedPause();
    ASSERT_TRUE(GameManager::instance().isPaused);
    SetScreen(1080, 2340);
    Frame();
    EXPECT_TRUE(Cover().activeSelf());
    SetScreen(2340, 1080);
    Frame();
    EXPECT_FALSE(Cover().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(GameManager::instance().isPaused) << "the pause menu still holds the game";
}

TEST_F(TurnDevice, TabletsAndDesktopWindowsPlayEitherWayUp) {
    // Both kinds of device are handheld, so the shape has to tell them apart: 2048 / 1536 is 1.33
    // and 2560 / 1600 is 1.6, against about 2.17 for the phone. The desktop window is 1.9 but is
    // exempt by its kind. One scene serves all cases, so the shape is judged afresh after each
    // change.
    const struct {
        const char* what;
        engine::DeviceKind kind;
        int width, height;
    } cases[] = {
        {"an upright 4:3 tablet", engine::DeviceKind::Handheld, 1536, 2048},
        {"an upright 16:10 tablet", engine::DeviceKind::Handheld, 1600, 2560},
        {"a tablet on its side", engine::DeviceKind::Handheld, 2048, 1536},
        {"a tall desktop window", engine::DeviceKind::Desktop, 1000, 1900},
    };
    for (const auto& c : cases) {
        engine::Application::SetDeviceKind(c.kind);
        SetScreen(c.width, c.height);
        Frame();
        EXPECT_FALSE(Cover().activeSelf()) << c.what;
        EXPECT_EQ(engine::Time::timeScale(), 1) << c.what;
    }
}

}  // namespace
