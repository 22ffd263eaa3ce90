/*
 * Exercises four menu parts separately: the previous and next arrows, a paged instructions panel,
 * a dragged carousel and a pulsing caption. The tests build their objects through the shared deck
 * fixture, run frames so that the components start up, then call them directly or invoke button
 * events and read the public fields back. The Build functions return before a frame has run, which
 * lets a test change a setting such as drag first. Page text, layout and offsets are therefore
 * read only after at least one Frame call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DeckFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Text.h"
#include "game/ui/menus/CarouselMenu.h"
#include "game/ui/menus/ChooseYourModuleStrobe.h"
#include "game/ui/menus/InstructionsPanel.h"

namespace {

using menus_test::DeckTest;

// ---- the arrows ----

using SwipeNavigationButtonsTest = DeckTest;

TEST_F(SwipeNavigationButtonsTest, EachDeckAddsAndRemovesOnlyItsOwnHandlers) {
    engine::GameObject& canvas = Canvas();
    Deck deck = Parts(1, canvas.transform());
    engine::GameObject& ownerA = UiKit::Node("A", nullptr);
    engine::GameObject& ownerB = UiKit::Node("B", nullptr);
    // The strobes serve here only as two distinct owners for the handlers; nothing in this test
    // reads their pulse.
    auto& a = ownerA.AddComponent<ChooseYourModuleStrobe>();
    auto& b = ownerB.AddComponent<ChooseYourModuleStrobe>();
    int left = 0, right = 0, other = 0;
    deck.arrows->AddListeners(
        a, [&left] { ++left; }, [&right] { ++right; });
    deck.arrows->AddListeners(b, nullptr, [&other] { ++other; });  // a missing handler is skipped
    // Owner a brings two handlers and b one, because its null handler adds nothing, so the count
    // is 3 and not 4.
    EXPECT_EQ(deck.arrows->listenerCount(), 3);
    deck.arrows->nextButton->onClick.Invoke();
    deck.arrows->prevButton->onClick.Invoke();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(other, 1);
    // Removal goes by owner. The click that follows moves other from 1 to 2 while right stays at
    // 1, so b's handler on the same button has survived.
    deck.arrows->RemoveListeners(a);
    deck.arrows->nextButton->onClick.Invoke();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(other, 2);
}

TEST_F(SwipeNavigationButtonsTest, ShowingAnArrowRestartsTheBounceOfBoth) {
    engine::GameObject& canvas = Canvas();
    Deck deck = Parts(1, canvas.transform());
    // Half a second of frames moves both bounces well away from their start; without it, the zeros
    // read below would not prove a restart.
    Frames(30);
    auto* prev = deck.arrows->prevButton->GetComponent<engine::Animator>();
    auto* next = deck.arrows->nextButton->GetComponent<engine::Animator>();
    EXPECT_GT(prev->normalizedTime(), 0.3f);
    // Only the next arrow is asked for, yet the previous one must go back to time zero as well,
    // which keeps the two bouncing in step.
    deck.arrows->showNextButton(true);
    EXPECT_EQ(prev->normalizedTime(), 0.0f);
    EXPECT_EQ(next->normalizedTime(), 0.0f);
    EXPECT_EQ(next->currentStateName(), "jumping_button_idle");
    deck.arrows->ShowButtons(false, true);
    EXPECT_FALSE(deck.arrows->prevButton->gameObject().activeSelf());
    // A null button has to end in a logged warning and nothing worse.
    deck.arrows->ShowButton(nullptr, true);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "button is null"));
}

// ---- the paged panel ----

class InstructionsPanelTest : public DeckTest {
protected:
    InstructionsPanel& Build(int pages) {
        // The scope stays open until this function returns, so the panel's references are all
        // assigned inside it. A new reference that the panel needs belongs here too, before the
        // return.
        engine::BuildScope scope;
        engine::GameObject& canvas = Canvas();
        Deck deck = Parts(pages, canvas.transform());
        slides = deck.slideObjects;
        InstructionsPanel& panel = deck.root->AddComponent<InstructionsPanel>();
        panel.slidesParent = deck.slides;
        panel.finalSlide = deck.slideObjects.back();
        panel.prevButton = deck.arrows->prevButton;
        panel.nextButton = deck.arrows->nextButton;
        panel.pageNumberText = &UiKit::Label("Page", canvas.transform(), {100, 40}, {0, -200}, "", 20);
        return panel;
    }
    std::vector<engine::GameObject*> slides;
};

TEST_F(InstructionsPanelTest, PagesCountAndTheButtonsStopAtTheEnds) {
    InstructionsPanel& panel = Build(7);
    Frame();
    EXPECT_EQ(panel.pageNumberText->text, "1 / 7");
    EXPECT_FALSE(panel.prevButton->gameObject().activeSelf());
    // The two calls come with no frame between them and both count: this panel turns at once and
    // has no settling time. The label counts from one, so slide index 2 reads "3 / 7".
    panel.ClickedNextPage();
    panel.ClickedNextPage();
    EXPECT_EQ(panel.pageNumberText->text, "3 / 7");
    EXPECT_TRUE(panel.prevButton->gameObject().activeSelf());
    EXPECT_TRUE(slides[2]->activeSelf());
    EXPECT_FALSE(slides[1]->activeSelf());
    panel.GoToPanel(slides[6]);
    EXPECT_EQ(panel.currentSlide, 6);
    EXPECT_FALSE(panel.nextButton->gameObject().activeSelf());
    EXPECT_FALSE(panel.pageNumberText->enabled()) << "the last page shows no counter";
    panel.ClickedNextPage();
    EXPECT_EQ(panel.currentSlide, 6) << "there is no page after the last";
}

TEST_F(InstructionsPanelTest, DoneTellsTheLessonWithoutHidingThePanel) {
    InstructionsPanel& panel = Build(2);
    int told = 0;
    panel.OnClickedDoneButton.AddListener([&told] { ++told; });
    Frame();
    panel.ClickedDoneButton();
    EXPECT_EQ(told, 1);
    // Unlike the swipe deck, which deactivates its own root on Done, this panel stays active and
    // leaves the closing to whoever listens.
    EXPECT_TRUE(panel.gameObject().activeSelf());
}

// ---- the carousel ----

class CarouselMenuTest : public DeckTest {
protected:
    CarouselMenu& Build() {
        engine::GameObject& canvas = Canvas();
        engine::GameObject& row = UiKit::Node("Row", &canvas.transform());
        CarouselMenu& menu = row.AddComponent<CarouselMenu>();
        menu.itemPadding = 20;
        // The widths differ so that a layout working with one fixed step would fail. With gaps of
        // 20 the items start at 0, 120, 340 and 460 and their centres lie at 50, 220, 390 and 510,
        // the numbers behind the offsets in the tests below.
        for (float width : {100.0f, 200.0f, 100.0f, 100.0f}) {
            engine::GameObject& item = UiKit::Node("Item", &row.transform());
            UiKit::Rect(item).SetSizeDelta({width, 80});
            UiKit::Rect(item).SetAnchoredPosition({0, 15});
            menu.menuItems.emplace_back(&UiKit::Rect(item));
        }
        return menu;
    }
    // Calls the drag handlers directly, without the event system. A frame runs before each step so
    // that the movement is spread over time and gives a speed; a step of dx at 60 frames a second
    // is dx * 60 units a second.
    void DragBy(CarouselMenu& menu, float dx, int steps) {
        engine::PointerEventData data;
        menu.OnBeginDrag(data);
        for (int i = 0; i < steps; ++i) {
            Frame();
            data.delta = {dx, 0};
            menu.OnDrag(data);
        }
        menu.OnEndDrag(data);
    }
};

TEST_F(CarouselMenuTest, WidthsOffsetsAndLayout) {
    CarouselMenu& menu = Build();
    EXPECT_FLOAT_EQ(menu.CalculateWidthOfItems(0, 2), 340);  // 100 + 200 + two gaps
    EXPECT_FLOAT_EQ(menu.CalculateWidthOfItems(0, 4), 560);  // the last gap is not counted
    EXPECT_FLOAT_EQ(menu.CalculateWidthOfItems(-3, 9), 560) << "indices are held to the items";
    EXPECT_FLOAT_EQ(menu.MaxOffset(), -50);
    // The bounds are the offsets that centre the first and the last item: minus 50 for the first,
    // and 50 - 560 = -510 for the last, whose centre is half its width short of the row's end.
    EXPECT_FLOAT_EQ(menu.MinOffset(), 50 - 560);
    Frame();  // it first runs: the first item centred
    EXPECT_FLOAT_EQ(menu.currentOffset, -50);
    EXPECT_FLOAT_EQ(menu.menuItems[0]->anchoredPosition().x, 0);
    // Item 1 starts at 120, the offset moves it by -50 and half its width of 200 adds 100, so its
    // centre stands at 170.
    EXPECT_FLOAT_EQ(menu.menuItems[1]->anchoredPosition().x, 120 - 50 + 100);
    EXPECT_FLOAT_EQ(menu.menuItems[1]->anchoredPosition().y, 15) << "the height is kept";
}

TEST_F(CarouselMenuTest, SnapToCentresAnItemAndIgnoresOthers) {
    CarouselMenu& menu = Build();
    Frame();
    menu.SnapTo(2);
    EXPECT_FLOAT_EQ(menu.targetOffset, -(340 + 50));
    EXPECT_TRUE(engine::Log::Contains("snapping to 2"));
    // There is no item 7, so the request must leave the earlier target of -390 in place.
    menu.SnapTo(7);
    EXPECT_FLOAT_EQ(menu.targetOffset, -390);
}

TEST_F(CarouselMenuTest, AFastReleaseCoastsThenSettlesWithOneItemCentred) {
    CarouselMenu& menu = Build();
    menu.drag = 3000;
    Frame();
    DragBy(menu, -20, 6);  // 20 units a frame: 1200 units a second
    EXPECT_FALSE(menu.dragging);
    EXPECT_LT(menu.velocity, -1000);
    const float released = menu.currentOffset;
    Frames(10);
    EXPECT_LT(menu.currentOffset, released) << "it coasts on";
    Seconds(4);
    EXPECT_EQ(menu.velocity, 0);
    EXPECT_FLOAT_EQ(menu.currentOffset, menu.targetOffset) << "and comes to rest";
    // The resting offset is worked out from whichever item ended up in the middle, so the check
    // holds however far the coasting carries the row.
    const int centred = menu.CentreMostItem();
    EXPECT_FLOAT_EQ(menu.currentOffset,
                    -(menu.CalculateWidthOfItems(0, centred) + menu.menuItems[centred]->size().x * 0.5f));
    EXPECT_NEAR(menu.menuItems[centred]->anchoredPosition().x, 0, 0.01f)
        << "the chosen item sits in the middle";
}

TEST_F(CarouselMenuTest, AFlickStaysWithinTheItemsAndSnapsPromptlyLoggingOnce) {
    // The boat chooser's settings: a hard flick once threw every card off the screen for seconds and
    // logged its snap every frame.
    for (float flick : {-500.0f, 500.0f, -60.0f, 40.0f}) {
        CarouselMenu& menu = Build();
        menu.drag = 4000;
        Frame();
        // Starting on item 1, at offset -220, leaves room both ways: 170 units to the upper bound
        // and 290 to the lower. The log is cleared only after this snap has come to rest, so its
        // own line is not counted below.
        menu.SnapTo(1);
        Seconds(1);
        engine::Log::Clear();
        DragBy(menu, flick, 2);  // up to 30000 units a second on release
        // Minus one means not yet at rest. The loop gives up after 180 frames, three seconds, and
        // otherwise holds the time to rest in seconds.
        float settled = -1;
        for (int frame = 0; frame < 180 && settled < 0; ++frame) {
            Frame();
            // Both bounds are checked on every frame, because a row that overshot and came back
            // would pass a check made only at the end.
            ASSERT_GE(menu.currentOffset, menu.MinOffset() - 0.01f) << "flick " << flick;
            ASSERT_LE(menu.currentOffset, menu.MaxOffset() + 0.01f) << "flick " << flick;
            if (menu.velocity == 0 && menu.currentOffset == menu.targetOffset) settled = frame / 60.0f;
        }
        EXPECT_GE(settled, 0) << "flick " << flick << " never came to rest";
        EXPECT_LT(settled, 1.5f) << "flick " << flick;
        // At either end the row already rests on the first or last item and needs no snap at all.
        EXPECT_LE(engine::Log::Count("snapping to"), 1) << "flick " << flick;
        const int centred = menu.CentreMostItem();
        EXPECT_NEAR(menu.menuItems[centred]->anchoredPosition().x, 0, 0.01f) << "flick " << flick;
        engine::Destroy(menu.gameObject());
        Frame();
    }
}

TEST_F(CarouselMenuTest, DraggingKeepsTheTargetWithinTheRow) {
    CarouselMenu& menu = Build();
    Frame();
    // Three steps of 300 to the right would carry the offset from -50 to 850, far past the upper
    // bound, so the target has to stop at -50.
    DragBy(menu, 300, 3);
    EXPECT_FLOAT_EQ(menu.targetOffset, menu.MaxOffset());
}

// ---- the pulsing caption ----

using ChooseYourModuleStrobeTest = DeckTest;

TEST_F(ChooseYourModuleStrobeTest, TheCaptionPulsesBetweenHalfAndFullOnceASecond) {
    engine::GameObject& canvas = Canvas();
    engine::Text& caption = UiKit::Label("Caption", canvas.transform(), {300, 40}, {0, 0}, "Choose", 20);
    caption.gameObject().AddComponent<ChooseYourModuleStrobe>();
    // Both start outside the range an alpha can take, so the first frame replaces them.
    float lowest = 2, highest = -1;
    for (int i = 0; i < 120; ++i) {
        Frame();
        lowest = std::min(lowest, caption.color.a);
        highest = std::max(highest, caption.color.a);
        EXPECT_EQ(caption.color.r, 1);
        // PingPong climbs from 0 to 0.5 and falls back within one second, so alpha runs from 0.5
        // to 1 and back. At 0.75 s it gives 0.25 and an alpha of 0.75. The 120 frames cover two
        // whole pulses.
        EXPECT_NEAR(caption.color.a, 0.5f + engine::Mathf::PingPong(engine::Time::time(), 0.5f), 1e-5f);
    }
    EXPECT_NEAR(lowest, 0.5f, 0.02f);
    EXPECT_NEAR(highest, 1.0f, 0.02f);
}

}  // namespace
