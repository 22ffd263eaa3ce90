/*
 * Drives toggles and a dropdown with taps and direct calls, then checks their state and the change
 * events they report. Taps use an 800 x 600 screen with its origin at the bottom left, while
 * panels are placed from the centre, so an offset of {100, 0} is tapped at {500, 300}. Listeners
 * are attached after the widgets are set up, so the recorded lists hold what each test causes, in
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace ui_test {
namespace {

class Choices : public UiTest {};

TEST_F(Choices, ToggleGroupKeepsOneOn) {
    auto& groupObject = Panel("Steering", {300, 100}, {0, 0}, false);
    auto& group = groupObject.AddComponent<ToggleGroup>();
    auto& wheelGo = Panel("Wheel", groupObject, {100, 100}, {-100, 0});
    auto& tillerGo = Panel("Tiller", groupObject, {100, 100}, {100, 0});
    auto& wheel = wheelGo.AddComponent<Toggle>();
    auto& tiller = tillerGo.AddComponent<Toggle>();
    auto& check = Panel("Check", tillerGo, {20, 20});
    tiller.graphic = check.GetComponent<Image>();
    wheel.SetGroup(&group);
    tiller.SetGroup(&group);
    Frame();  // the group switches its first toggle on when it starts
    EXPECT_TRUE(wheel.isOn());
    // Attached after the starting frame, so the group's own switching on of Wheel is not in the
    // list.
    std::vector<bool> wheelChanges;
    wheel.onValueChanged.AddListener([&](bool on) { wheelChanges.push_back(on); });

    Tap({500, 300});
    EXPECT_TRUE(tiller.isOn());
    EXPECT_FALSE(wheel.isOn());
    // The braces make a list of one element, false: Wheel reported going off once.
    EXPECT_EQ(wheelChanges, std::vector<bool>{false});
    EXPECT_EQ(check.GetComponent<Image>()->fadeAlpha(), 1);
    Tap({500, 300});  // the one that is on stays on
    EXPECT_TRUE(tiller.isOn());
    group.allowSwitchOff = true;
    Tap({500, 300});
    EXPECT_FALSE(tiller.isOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

class DropdownTest : public UiTest {
protected:
    DropdownTest() {
        auto& go = Panel("Language", {200, 30}, {0, 100});  // x 300..500, y 385..415
        dropdown = &go.AddComponent<Dropdown>();
        auto& label = Panel("Label", go, {200, 30}, {0, 0}, {0.5f, 0.5f}, false);
        caption = &label.AddComponent<Text>();
        // The caption covers the whole dropdown, so it is left out of hit testing and a tap
        // reaches the dropdown itself.
        caption->raycastTarget = false;
        dropdown->captionText = caption;
        dropdown->AddOptions({"English", "Deutsch", "Français"});
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    }
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, ChoosingAnItemSetsTheValueAndCaption) {
    EXPECT_EQ(caption->text, "English");
    Tap({400, 400});
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* item = GameObject::FindAtPath("Canvas/Dropdown List/Item 1: Deutsch");
    ASSERT_NE(item, nullptr);
    std::string problem;
    EXPECT_TRUE(UiSystem::Click(*item, &problem)) << problem;
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(caption->text, "Deutsch");
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_FALSE(dropdown->IsExpanded());
    // The dropdown already counts as closed here, but the list object is looked up only after
    // another frame has run.
    Frame();
    EXPECT_EQ(GameObject::FindAtPath("Canvas/Dropdown List"), nullptr);
}

TEST_F(DropdownTest, TheOpenListSitsOverEverythingAndAPressOutsideClosesItUnchanged) {
    auto& later = Panel("Later", {800, 600});  // drawn after the dropdown, covering the screen
    // Last among its siblings, the panel would cover a list that was merely drawn in hierarchy
    // order.
    later.transform().SetAsLastSibling();
    dropdown->Show();
    // The items lie below the dropdown and on top of the later panel.
    GameObject* top = UiSystem::RaycastTop({400, 370});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name, "Item 0: English");
    Tap({50, 50});  // the blocker takes it
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, ValuesAreClampedToTheOptions) {
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValue(-1);
    EXPECT_EQ(dropdown->value(), 0);
    // Three options allow 0 to 2, so 7 becomes 2 and -1 becomes 0, and listeners get the clamped
    // values. The outer parentheses keep the comma from splitting the macro's arguments.
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    dropdown->SetInteractable(false);
    Tap({400, 400});
    EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace
}  // namespace ui_test
