#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/FocusScope.h"

// Panels the keyboard and a game controller work: the first button takes the focus when a panel is
// shown, arrows and Tab move it within the panel, Return presses, Left and Right page a panel that pages,
// and a ring shows where the focus is.

namespace ui_test {
namespace {

class Focus : public UiTest {
protected:
    Focus() { EventSystem::current().pollInput = true; }

    // A panel of buttons in a grid of `columns`, 120 x 40 each, the first at the top left.
    GameObject& Menu(const std::string& name, int count, int columns = 1, Vector2 at = {0, 0}) {
        GameObject& panel = Panel(name, {600, 400}, at);
        panel.AddComponent<FocusScope>();
        for (int i = 0; i < count; ++i) {
            const float x = -200.0f + 150.0f * static_cast<float>(i % columns);
            const float y = 150.0f - 60.0f * static_cast<float>(i / columns);
            GameObject& b = Panel(name + "Button" + std::to_string(i), panel, {120, 40}, {x, y});
            auto& button = b.AddComponent<Button>();
            const std::string label = b.name;
            button.onClick.AddListener([this, label] { pressed.push_back(label); });
        }
        return panel;
    }
    void Press(KeyCode key) {
        InputState::Current().QueueKey(key, true);
        Frame();
        InputState::Current().QueueKey(key, false);
        Frame();
    }
    std::string Focused() const {
        GameObject* s = EventSystem::current().currentSelectedGameObject();
        return s ? s->name : std::string();
    }
    std::vector<std::string> pressed;
};

TEST_F(Focus, TheFirstButtonOfAShownPanelTakesTheFocusAndReturnPressesIt) {
    Menu("Pause", 3);
    Frame();
    EXPECT_EQ(Focused(), "PauseButton0");
    Press(KeyCode::Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"PauseButton0"});
    Press(KeyCode::JoystickA);  // the controller's A does the same
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(Focus, ArrowsAndTabMoveTheFocusWithinThePanelOnly) {
    Menu("Grid", 4, 2);
    GameObject& other = Panel("Outside", {120, 40}, {0, -250});
    other.AddComponent<Button>();
    Frame();
    struct Step {
        KeyCode key;
        const char* focused;
    } steps[] = {
        {KeyCode::RightArrow, "GridButton1"},
        {KeyCode::DownArrow, "GridButton3"},
        {KeyCode::DownArrow,
         "GridButton3"},  // nothing below inside the panel: the button outside is not taken
        {KeyCode::LeftArrow, "GridButton2"},
        {KeyCode::UpArrow, "GridButton0"},
        {KeyCode::Tab, "GridButton1"},
        {KeyCode::Tab, "GridButton2"},
        {KeyCode::Tab, "GridButton3"},
        {KeyCode::Tab, "GridButton0"},  // wraps
        {KeyCode::JoystickDPadRight, "GridButton1"},
    };
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(Focused(), s.focused) << static_cast<int>(s.key);
    }
    InputState::Current().QueueKey(KeyCode::LeftShift, true);
    Press(KeyCode::Tab);
    EXPECT_EQ(Focused(), "GridButton0");
    Press(KeyCode::Tab);
    EXPECT_EQ(Focused(), "GridButton3");  // Shift+Tab wraps backwards
    InputState::Current().QueueKey(KeyCode::LeftShift, false);
    Frame();
}

TEST_F(Focus, DownFromAWideButtonGoesToTheRowRightBelowIt) {
    // The pause menu's shape: one wide button over two rows of two.
    GameObject& panel = Panel("Pause", {700, 500});
    panel.AddComponent<FocusScope>();
    auto button = [&](const char* name, Vector2 size, Vector2 at) {
        Panel(name, panel, size, at).AddComponent<Button>();
    };
    button("Resume", {616, 88}, {0, 150});
    button("Restart", {300, 88}, {-158, 46});
    button("MainMenu", {300, 88}, {158, 46});
    button("Options", {300, 88}, {-158, -58});
    button("Help", {300, 88}, {158, -58});
    Frame();
    ASSERT_EQ(Focused(), "Resume");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "Restart");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "Options");
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "Help");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "MainMenu");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "Resume");
}

TEST_F(Focus, APanelShownOverAnotherTakesTheFocusAndGivesItBackWhenClosed) {
    Menu("Pause", 3);
    Frame();
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "PauseButton1");
    GameObject& options = Menu("Options", 2);
    Frame();
    EXPECT_EQ(Focused(), "OptionsButton0");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "OptionsButton1");
    options.SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "PauseButton0");  // the panel below gets the focus back on its first button
    // A backdrop with nothing to press holds no focus.
    Panel("Backdrop", {800, 600}).AddComponent<FocusScope>();
    Frame();
    EXPECT_EQ(Focused(), "PauseButton0");
}

TEST_F(Focus, LeftAndRightPageAPanelThatPagesAndTheFocusFollowsToTheNewPage) {
    GameObject& deck = Menu("Deck", 3, 3);
    auto* scope = deck.GetComponent<FocusScope>();
    int page = 0;
    std::vector<Button*> buttons;
    for (Button* b : deck.GetComponentsInChildren<Button>()) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 3u);
    Button& owner = *buttons[0];
    scope->SetPager(
        owner, [&] { page = std::max(page - 1, 0); }, [&] { page = std::min(page + 1, 2); },
        [&]() -> Selectable* { return buttons[static_cast<size_t>(page)]; });
    Frame();
    EXPECT_EQ(Focused(), "DeckButton0");
    Press(KeyCode::RightArrow);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(Focused(), "DeckButton1");
    Press(KeyCode::JoystickRightShoulder);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(Focused(), "DeckButton2");
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(page, 1);
    // Taken back, the panel no longer pages: Left moves the focus again.
    scope->ClearPager(owner);
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(Focused(), "DeckButton0");
}

TEST_F(Focus, TheRingFramesTheFocusedButtonAndStepsBackWhenTheMouseIsUsed) {
    EventSystem::current().SetKeyboardMode(true);
    Menu("Pause", 2);
    Frames(2);
    GameObject* ring = EventSystem::current().focusRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeInHierarchy());
    auto* frame = ring->GetComponentInChildren<FocusRing>();
    ASSERT_NE(frame, nullptr);
    const UiRect target = Rect(*EventSystem::current().currentSelectedGameObject()).ScreenRect();
    const UiRect drawn = frame->rectTransform().ScreenRect();
    EXPECT_NEAR(drawn.x, target.x, 0.5f);
    EXPECT_NEAR(drawn.y, target.y, 0.5f);
    EXPECT_NEAR(drawn.width, target.width, 0.5f);
    EXPECT_NEAR(drawn.height, target.height, 0.5f);

    Tap({5, 5});  // a click on nothing
    Frame();
    EXPECT_FALSE(ring->activeInHierarchy());
    Press(KeyCode::DownArrow);  // a key brings it back, on the panel's button
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_FALSE(Focused().empty());
}

TEST(FocusRingColours, EachBandStandsOutByThreeToOneAgainstWhatItBorders) {
    auto luminance = [](Color c) {
        auto channel = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    auto contrast = [&](Color a, Color b) {
        const float la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    };
    // The game's grounds and buttons, dark and light: the inner band borders the button, the outer the
    // ground; at least one of them stands out against each.
    const Color grounds[] = {{0.07f, 0.17f, 0.29f, 1},
                             {0.10f, 0.56f, 0.70f, 1},
                             {0.20f, 0.31f, 0.44f, 1},
                             {0.98f, 0.78f, 0.36f, 1},
                             {1, 1, 1, 1},
                             {0, 0, 0, 1}};
    for (const Color& g : grounds) {
        EXPECT_GE(std::max(contrast(FocusRing::kInner, g), contrast(FocusRing::kOuter, g)), 3.0f)
            << g.r << "," << g.g << "," << g.b;
    }
    EXPECT_GE(contrast(FocusRing::kInner, FocusRing::kOuter), 3.0f);
}

}  // namespace
}  // namespace ui_test
