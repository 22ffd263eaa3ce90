#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace ui_test {
namespace {

// A 200 x 200 vertical view (x 300..500, y 200..400) onto 600-tall content whose top starts at the top.
class Scroll : public UiTest {
protected:
    Scroll() {
        auto& viewGo = Panel("Scroll View", {200, 200});
        viewGo.AddComponent<RectMask2D>();
        scroll = &viewGo.AddComponent<ScrollRect>();
        auto& contentGo = Panel("Content", viewGo, {200, 600}, {0, 0}, {0.5f, 1}, false);
        content = &Rect(contentGo);
        scroll->content = content;
        scroll->horizontal = false;
        auto& buttonGo = Panel("Row", contentGo, {200, 50}, {0, -50}, {0.5f, 1});  // y 300..350
        button = &buttonGo.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    float Offset() const { return content->anchoredPosition().y; }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Scroll, DraggingMovesTheContentAndDoesNotClickWhatWasPressed) {
    Drag({400, 300}, {400, 360}, 6);
    EXPECT_NEAR(Offset(), 60, 0.01);
    EXPECT_EQ(clicks, 0);
    // The row moved up with the content (now y 360..410, its top hidden by the mask); a tap reaches it there.
    Tap({400, 380});
    EXPECT_EQ(clicks, 1);
    Tap({400, 405});  // above the view: masked away
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scroll, ReleasedContentCoastsAndSlowsDown) {
    Down({400, 250});
    for (int i = 1; i <= 6; ++i) {
        MoveTo({400, 250.0f + 15 * i});
        Frame();
    }
    Up({400, 340});
    float released = Offset();
    float speed = scroll->velocity().y;
    EXPECT_GT(speed, 100);
    Frames(10);
    EXPECT_GT(Offset(), released + 5);  // kept going
    EXPECT_LT(scroll->velocity().y, speed);
    Frames(600);
    EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(Scroll, ContentPulledPastItsEndSpringsBack) {
    Drag({400, 300}, {400, 250}, 5);  // pulled down: the top of the content leaves the view's top
    float pulled = Offset();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -50);  // the rubber band gives less than the pointer moved
    Frames(120);
    EXPECT_NEAR(Offset(), 0, 0.5);
}

TEST_F(Scroll, ClampedContentStopsAtItsEndsAndNormalisedPositionReadsTheScroll) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({400, 250}, {400, 390}, 7);
    Drag({400, 250}, {400, 390}, 7);
    Drag({400, 250}, {400, 390}, 7);
    Drag({400, 250}, {400, 390}, 7);
    EXPECT_NEAR(Offset(), 400, 0.01);                            // 600 content - 200 view
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3);  // showing the bottom end
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(Offset(), 0, 0.01);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Offset(), 200, 0.01);
}

}  // namespace
}  // namespace ui_test
