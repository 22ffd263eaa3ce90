/*
 * Plays mouse, finger and submit input against a 100 by 40 button in the middle of an 800 by 600
 * screen and checks what comes out: clicks, focus, tint and the order of pointer events. The input
 * goes in at screen points through the UiTest helpers, so (400, 300) hits the button and (10, 10)
 * misses it. Results are read from a click counter fed by onClick, from a Recorder's log or from
 * the selection state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

namespace ui_test {
namespace {

// Records the pointer events a game behaviour hears, in order (a hold button or a click-outside panel).
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    std::vector<std::string> log;
};

// GoogleTest builds a new fixture for each test, so clicks starts at 0 every time.
class ButtonTest : public UiTest {
protected:
    // Runs before SetUp, so Panel has to work as soon as UiTest's own constructor is done.
    ButtonTest() {
        auto& go = Panel("OK", {100, 40});
        button = &go.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseOnItClicksOnce) {
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    // The second argument selects a touch pointer instead of the mouse.
    Tap({400, 300}, 2);  // a finger too
    EXPECT_EQ(clicks, 2);
}

// The press lands on the button but the release is at (100, 100), well outside its span of 350 to
// 450 by 280 to 320. A click needs both ends on the button.
TEST_F(ButtonTest, ReleasingElsewhereDoesNotClick) {
    Down({400, 300});
    MoveTo({100, 100});
    Up({100, 100});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ANonInteractiveOrHiddenButtonDoesNotClick) {
    button->SetInteractable(false);
    Tap({400, 300});
    // Made interactable again so that the second tap fails only because the object is inactive.
    button->SetInteractable(true);
    button->gameObject().SetActive(false);
    Tap({400, 300});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ClickByPathPressesTheCentreAndSaysWhenSomethingCovers) {
    std::string problem;
    EXPECT_TRUE(UiSystem::Click(button->gameObject(), &problem)) << problem;
    EXPECT_EQ(clicks, 1);
    // Also centred and added after the button, so it lies on top and takes the press. The refusal
    // has to name it by its path and leave the count at 1.
    auto& cover = Panel("Cover", {300, 300});
    EXPECT_FALSE(UiSystem::Click(button->gameObject(), &problem));
    EXPECT_NE(problem.find("covered by 'Canvas/Cover'"), std::string::npos) << problem;
    EXPECT_EQ(clicks, 1);
    // The cover is taken away first, so the next refusal can only come from the button being
    // inactive.
    cover.SetActive(false);
    button->gameObject().SetActive(false);
    EXPECT_FALSE(UiSystem::Click(button->gameObject(), &problem));
    EXPECT_NE(problem.find("not active"), std::string::npos) << problem;
}

TEST_F(ButtonTest, SubmitClicksTheFocusedButtonAndAPressElsewhereDropsTheFocus) {
    auto& events = EventSystem::current();
    events.Submit();  // nothing focused
    EXPECT_EQ(clicks, 0);
    // The tap clicks once and also leaves the focus on the button, so the Submit after it brings
    // the count to 2.
    Tap({400, 300});
    EXPECT_EQ(events.currentSelectedGameObject(), &button->gameObject());
    events.Submit();
    EXPECT_EQ(clicks, 2);
    Tap({10, 10});
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    // With the focus gone, Submit has no target and the count stays at 2.
    events.Submit();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TheTintFollowsHoverPressAndDisabledStates) {
    auto* image = button->gameObject().GetComponent<Image>();
    // Without a fade the tint jumps straight to its target, so it can be compared right after each
    // input with no frames in between.
    button->colors.fadeDuration = 0;
    auto tint = [&] { return image->tintColor(); };
    MoveTo({400, 300});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_EQ(tint(), button->colors.highlightedColor);
    Down({400, 300});
    EXPECT_EQ(tint(), button->colors.pressedColor);
    Up({400, 300});
    MoveTo({10, 10});
    Tap({10, 10});  // drops the focus the press gave
    EXPECT_EQ(tint(), button->colors.normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(tint(), button->colors.disabledColor);
    // A group switched off later greys it out on the next frame.
    button->SetInteractable(true);
    auto& group = canvasObject->AddComponent<CanvasGroup>();
    // The button itself is still interactable here; the disabled colour comes from the group on
    // the canvas above it. Nothing is called on the button, so the change shows only once a frame
    // has run.
    group.interactable = false;
    Frame();
    EXPECT_EQ(tint(), button->colors.disabledColor);
}

TEST_F(ButtonTest, GameHandlersHearEnterDownUpClickAndExitInOrder) {
    auto& recorder = button->gameObject().AddComponent<Recorder>();
    MoveTo({400, 300});
    Down({400, 300});
    Up({400, 300});
    MoveTo({10, 10});
    // "up" comes before "click": the release is reported first, then the click it completes.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    // A finger enters on press and leaves on lift.
    recorder.log.clear();
    Tap({400, 300}, 5);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

// The row spans x from 250 to 550, with A over 250 to 350 and B over 450 to 550. The recorder sits
// on the row, so it hears an enter when the pointer reaches A, nothing on the jump to B, and an
// exit at 700.
TEST_F(ButtonTest, EnterAndExitReachParentsButNotWhenMovingBetweenTheirChildren) {
    auto& parent = Panel("Row", {300, 100}, {0, 0}, false);
    auto& recorder = parent.AddComponent<Recorder>();
    Panel("A", parent, {100, 100}, {-100, 0});
    Panel("B", parent, {100, 100}, {100, 0});
    MoveTo({300, 300});  // over A
    MoveTo({500, 300});  // over B: still inside the row
    MoveTo({700, 300});  // off the row
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(ButtonTest, AnEventTriggerCallsItsEntries) {
    auto& trigger = button->gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger.AddListener(EventTrigger::EventTriggerType::PointerDown,
                        [&](BaseEventData&) { seen.push_back("down"); });
    trigger.AddListener(EventTrigger::EventTriggerType::PointerUp,
                        [&](BaseEventData&) { seen.push_back("up"); });
    Tap({400, 300});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    // The trigger shares the object with the button and listens to the same press, yet the button
    // still gets its click.
    EXPECT_EQ(clicks, 1);
}

// The second listener destroys the object whose onClick is being invoked at that moment. The frame
// in between lets the destruction finish, and the last tap must then find nothing to click,
// leaving the count at 1.
TEST_F(ButtonTest, AHandlerThatDestroysTheButtonDuringTheClickIsSafe) {
    button->onClick.AddListener([this] {
        button->gameObject().SetActive(false);
        Destroy(button->gameObject());
    });
    Tap({400, 300});
    Frame();
    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_test
