/*
 * Plays short scripts against a small UI scene and checks what reaches the button and the input.
 * Play parses the text and then steps the engine: before each frame ScriptPlayer applies the
 * commands now due, so the frame already sees them. The fixture's canvas and button give the
 * scripts the path HUD/StartButton, and a listener counts the clicks.
 */
#include <gtest/gtest.h>

#include "app/FrameInput.h"
#include "app/Script.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ScriptPlayerTest : public testing_support::EngineTest {
protected:
    ScriptPlayerTest() {
        UiSystem::SetScreenSize({1280, 720});
        auto& canvas = GameObject::CreateWith<RectTransform>("HUD");
        canvas.AddComponent<Canvas>();
        auto& button = GameObject::CreateWith<RectTransform>("StartButton", &canvas.transform());
        auto& rect = static_cast<RectTransform&>(button.transform());
        rect.SetSizeDelta({200, 80});
        button.AddComponent<Image>();
        button.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    }

    // `until` is a time on the engine's clock, not a length. Returns false as soon as a command
    // cannot be carried out, with the reason in `error`.
    bool Play(const std::string& text, float until, std::string& error) {
        auto parsed = bowline::ParseScript(text);
        EXPECT_TRUE(parsed.script) << parsed.error;
        bowline::ScriptPlayer player(*parsed.script);
        while (Time::unscaledTime() < until) {
            if (!player.ApplyDue(Time::unscaledTime(), 720, error)) return false;
            Frame();
        }
        return true;
    }
    int clicks = 0;
};

TEST_F(ScriptPlayerTest, ClickPressesAWidgetByItsPath) {
    std::string error;
    ASSERT_TRUE(Play("0.1 click HUD/StartButton\n", 0.3f, error)) << error;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptPlayerTest, AxesAndKeysReachTheInputAtTheirTimes) {
    std::string error;
    // Playing stops at 0.1, before the key at 0.2 is due, so Space must still be up.
    ASSERT_TRUE(Play("0 axis Horizontal 1\n0.2 key Space down\n", 0.1f, error)) << error;
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(ScriptPlayerTest, CommandsThatCannotBeCarriedOutNameTheirLine) {
    struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"0 click HUD/Nothing\n", "script line 1: no object at 'HUD/Nothing'"},
        {"\n0 axis Sideways 1\n", "script line 2: unknown axis 'Sideways'"},
        {"0 key Hyperdrive down\n", "script line 1: unknown key 'Hyperdrive'"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The end is counted from the current time, so the loop is entered and the command at 0 is
        // due at once.
        EXPECT_FALSE(Play(c.script, Time::unscaledTime() + 0.1f, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
