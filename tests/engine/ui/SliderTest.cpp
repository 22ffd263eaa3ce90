#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

namespace ui_test {
namespace {

// A game behaviour on the slider's own object that wants to know when the learner holds it, as the rudder
// control does.
class HoldWatcher : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData&) override { held = true; }
    void OnPointerUp(PointerEventData&) override { held = false; }
    bool held = false;
};

// A 200 x 20 slider centred on the screen (x 300..500, y 290..310), with a fill and a 20-wide handle in a
// slide area the width of the slider.
class SliderTest : public UiTest {
protected:
    SliderTest() {
        auto& go = Panel("Slider", {200, 20});
        slider = &go.AddComponent<Slider>();
        auto& fillArea = Panel("Fill Area", go, {0, 0}, {0, 0}, {0.5f, 0.5f}, false);
        Rect(fillArea).Stretch();
        auto& fill = Panel("Fill", fillArea, {0, 0});
        auto& slideArea = Panel("Handle Slide Area", go, {0, 0}, {0, 0}, {0.5f, 0.5f}, false);
        Rect(slideArea).Stretch();
        auto& handle = Panel("Handle", slideArea, {20, 0});
        slider->fillRect = &Rect(fill);
        slider->handleRect = &Rect(handle);
        slider->SetMinValue(-30);
        slider->SetMaxValue(30);
        slider->SetValue(0);
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        changes.clear();
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ADragMovesTheValueWithThePointerAndReportsEachChange) {
    Drag({400, 300}, {450, 300});  // from the middle to three quarters along
    EXPECT_NEAR(slider->value(), 15, 0.01);
    EXPECT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 15, 0.01);
    // The handle and fill follow the value.
    EXPECT_NEAR(slider->handleRect->ScreenCenter().x, 450, 0.01);
    EXPECT_NEAR(slider->fillRect->ScreenRect().xMax(), 450, 0.01);
}

TEST_F(SliderTest, APressAwayFromTheHandleJumpsThereAndPastTheEndsClamps) {
    Down({320, 300});
    EXPECT_NEAR(slider->value(), -24, 0.01);
    MoveTo({700, 300});
    EXPECT_NEAR(slider->value(), 30, 0.01);
    Up({700, 300});
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotMakeItJump) {
    Down({405, 300});  // on the handle, 5 px right of its centre
    EXPECT_NEAR(slider->value(), 0, 0.01);
    MoveTo({425, 300});
    EXPECT_NEAR(slider->value(), 6, 0.01);  // moved 20 px of 200 = a tenth of 60
    Up({425, 300});
}

TEST_F(SliderTest, ATouchDragsLikeTheMouseAndTwoFingersDoNotFight) {
    Down({350, 300}, 0);
    Down({10, 10}, 1);  // a second finger on the scene
    MoveTo({375, 300}, 0);
    MoveTo({20, 20}, 1);
    EXPECT_NEAR(slider->value(), -7.5f, 0.01);
    Up({375, 300}, 0);
    Up({20, 20}, 1);
}

TEST_F(SliderTest, PointerDownAndUpReachTheSliderListsAndOtherComponentsOnIt) {
    auto& watcher = slider->gameObject().AddComponent<HoldWatcher>();
    int downs = 0, ups = 0;
    slider->onPointerDown.AddListener([&] { ++downs; });
    slider->onPointerUp.AddListener([&] { ++ups; });
    Down({400, 300});
    EXPECT_TRUE(watcher.held);
    MoveTo({600, 500});  // the release may happen anywhere
    EXPECT_TRUE(watcher.held);
    Up({600, 500});
    EXPECT_FALSE(watcher.held);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(SliderTest, WholeNumbersRoundAndSetValueWithoutNotifyIsSilent) {
    slider->SetWholeNumbers(true);
    Down({403, 300});
    Up({403, 300});
    slider->SetValue(7.4f);
    EXPECT_EQ(slider->value(), 7);
    changes.clear();
    slider->SetValueWithoutNotify(-3.6f);
    EXPECT_EQ(slider->value(), -4);
    EXPECT_TRUE(changes.empty());
    slider->SetValue(-4);  // unchanged: no report
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, AReversedSliderRunsFromTheOtherEnd) {
    slider->SetDirection(Slider::Direction::RightToLeft);
    Down({350, 300});
    Up({350, 300});
    EXPECT_NEAR(slider->value(), 15, 0.01);
    EXPECT_NEAR(slider->handleRect->ScreenCenter().x, 350, 0.01);
}

TEST_F(SliderTest, ANonInteractiveSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    Drag({400, 300}, {480, 300});
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, AVerticalSliderFollowsThePointerUpward) {
    Rect(slider->gameObject()).SetSizeDelta({20, 200});
    slider->handleRect->SetSizeDelta({0, 20});
    slider->SetDirection(Slider::Direction::BottomToTop);
    slider->SetMinValue(0);
    slider->SetMaxValue(80);
    Drag({400, 300}, {400, 350});
    EXPECT_NEAR(slider->value(), 60, 0.01);
}

}  // namespace
}  // namespace ui_test
