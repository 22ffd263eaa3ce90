#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace ui_test {
namespace {

// The engine's own input (as the SDL window or a scenario script reports it) reaching the widgets.
class Bridge : public UiTest {
protected:
    Bridge() {
        EventSystem::current().pollInput = true;
        auto& go = Panel("Start", {100, 40});
        button = &go.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    InputState& input() { return InputState::Current(); }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Bridge, AMouseClickFromTheInputQueueClicks) {
    input().QueueMouseMove({400, 300});
    input().QueueMouseButton(0, true);
    input().QueueMouseButton(0, false);
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::IsPointerOverUI(-1));
    input().QueueMouseMove({20, 20});
    Frame();
    EXPECT_FALSE(Input::IsPointerOverUI(-1));
}

TEST_F(Bridge, AFingerTapsAndTheCameraCanAskWhetherItIsOverTheInterface) {
    input().QueueTouch(2, PointerAction::Down, {400, 300});
    Frame();
    EXPECT_TRUE(Input::IsPointerOverUI(2));
    input().QueueTouch(2, PointerAction::Up, {400, 300});
    Frames(2);
    EXPECT_EQ(clicks, 1);  // once, although the finger also drove the mouse
    EXPECT_FALSE(Input::IsPointerOverUI(2));
    input().QueueTouch(0, PointerAction::Down, {10, 10});
    Frame();
    EXPECT_FALSE(Input::IsPointerOverUI(0));
}

TEST_F(Bridge, AFingerDragsASlider) {
    button->gameObject().SetActive(false);
    auto& go = Panel("Boom", {200, 20});
    auto& slider = go.AddComponent<Slider>();
    auto& fill = Panel("Fill", go, {0, 0});
    Rect(fill).SetSizeDelta({0, 0});
    slider.fillRect = &Rect(fill);
    slider.SetMaxValue(80);
    input().QueueTouch(1, PointerAction::Down, {300, 300});
    Frame();
    input().QueueTouch(1, PointerAction::Move, {350, 300});
    Frame();
    input().QueueTouch(1, PointerAction::Move, {450, 300});
    Frame();
    EXPECT_NEAR(slider.value(), 60, 0.01);
    input().QueueTouch(1, PointerAction::Up, {450, 300});
    Frames(2);
}

TEST_F(Bridge, TypedTextAndEnterReachTheFocusedFieldAndEnterClicksAFocusedButton) {
    auto& fieldGo = Panel("Name", {200, 40}, {0, 100});
    auto& field = fieldGo.AddComponent<InputField>();
    std::string submitted;
    field.onSubmit.AddListener([&](const std::string& s) { submitted = s; });
    field.Select();
    input().QueueText("Jan");
    input().QueueKey(KeyCode::Return, true);
    input().QueueKey(KeyCode::Return, false);
    Frames(3);
    EXPECT_EQ(submitted, "Jan");

    button->Select();
    input().QueueKey(KeyCode::Return, true);
    input().QueueKey(KeyCode::Return, false);
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

// A form worked from the keyboard alone: Tab leaves a field being edited for the next widget, and after
// Escape has ended the edit the keys move the focus and press buttons again instead of vanishing into the
// field; Return on the field starts editing it once more.
TEST_F(Bridge, TabLeavesATextFieldAndAfterEscapeTheKeysWorkTheFormAgain) {
    button->gameObject().SetActive(false);
    auto& form = Panel("Form", {600, 400});
    form.AddComponent<FocusScope>();
    auto& nameGo = Panel("Name", form, {200, 40}, {0, 100});
    auto& name = nameGo.AddComponent<InputField>();
    auto& mailGo = Panel("Mail", form, {200, 40}, {0, 40});
    auto& mail = mailGo.AddComponent<InputField>();
    auto& laterGo = Panel("NotNow", form, {200, 40}, {0, -40});
    int later = 0;
    laterGo.AddComponent<Button>().onClick.AddListener([&] { ++later; });
    auto press = [&](KeyCode key) {
        input().QueueKey(key, true);
        Frame();
        input().QueueKey(key, false);
        Frame();
    };
    auto selected = [] {
        GameObject* s = EventSystem::current().currentSelectedGameObject();
        return s ? s->name : std::string();
    };
    name.Select();
    input().QueueText("Jan");
    Frame();
    press(KeyCode::Tab);
    EXPECT_EQ(selected(), "Mail");
    EXPECT_FALSE(name.isFocused());
    EXPECT_TRUE(mail.isFocused()) << "the next field is ready for typing";
    EXPECT_EQ(name.text(), "Jan");

    press(KeyCode::Escape);
    EXPECT_FALSE(mail.isFocused());
    input().QueueText("x");  // typing into a field no longer being edited goes nowhere
    Frame();
    EXPECT_EQ(mail.text(), "");
    press(KeyCode::DownArrow);
    EXPECT_EQ(selected(), "NotNow");
    press(KeyCode::Return);
    EXPECT_EQ(later, 1);

    press(KeyCode::UpArrow);
    EXPECT_EQ(selected(), "Mail");
    press(KeyCode::Escape);
    press(KeyCode::Return);
    EXPECT_TRUE(mail.isFocused()) << "Return on the field edits it again";
    EXPECT_EQ(later, 1);
}

// The interface events come after the input in every frame, whichever of the two modules was made first:
// here the event system is, and a press reported before the frame still reaches the button in that frame.
class EventsBeforeInput : public testing_support::EngineTest {
protected:
    struct PressCounter : Behaviour, IPointerDownHandler {
        int presses = 0;
        void OnPointerDown(PointerEventData& /*eventData*/) override { ++presses; }
    };
};

TEST_F(EventsBeforeInput, APressReachesTheInterfaceInTheFrameItWasReported) {
    UiSystem::SetScreenSize({800, 600});
    EventSystem::current().pollInput = true;
    ASSERT_EQ(engine->FindModule<InputState>(), nullptr) << "the event system was meant to come first";
    auto& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject.AddComponent<Canvas>();
    auto& panel = GameObject::CreateWith<RectTransform>("Button", &canvasObject.transform());
    static_cast<RectTransform&>(panel.transform()).SetSizeDelta({200, 100});
    panel.AddComponent<Image>();
    auto& counter = panel.AddComponent<PressCounter>();
    Frame();
    InputState::Current().QueueMouseMove({400, 300});
    InputState::Current().QueueMouseButton(0, true);
    Frame();
    EXPECT_EQ(counter.presses, 1);
}

}  // namespace
}  // namespace ui_test
