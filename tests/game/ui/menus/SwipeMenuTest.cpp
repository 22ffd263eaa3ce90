/*
 * Covers the swipe deck itself: setting up slides and dots, turning pages by finger or arrow,
 * jumping to a slide, and the times when input must be ignored. A turn changes the index at once
 * and then locks the deck until the entering slide has settled; Settle runs frames through that
 * lock, and most checks depend on which side of it they stand. Swipe makes a whole touch from
 * press to release, while the tests about a finger that stays down send the touch events one by
 * one.
 */
#include <gtest/gtest.h>

#include "DeckFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/menus/SwipeMenu.h"

namespace {

using engine::Vector2;

class SwipeMenuTest : public menus_test::DeckTest {
protected:
    SwipeMenu& Build(int slides = 3, bool withFinalSlide = true) {
        engine::BuildScope scope;
        engine::GameObject& canvas = Canvas();
        deck = Parts(slides, canvas.transform());
        SwipeMenu& menu = deck.root->AddComponent<SwipeMenu>();
        menu.slidesParent = deck.slides;
        // The final slide is the first one made, so set-up has real work to do: it must move that
        // slide behind the others.
        menu.finalSlide = withFinalSlide ? deck.slideObjects.front() : nullptr;
        menu.pageDotsHolder = deck.dots;
        menu.navButtons = deck.arrows;
        menu.iconPageOffSprite = MenuArt::DotOff();
        menu.iconPageOnSprite = MenuArt::DotOn();
        return menu;
    }
    // Frames until the entering slide has settled.
    void Settle(SwipeMenu& menu) {
        for (int i = 0; i < 120 && menu.settling(); ++i) Frame();
        // A fatal check inside a helper ends only the helper. The calling test runs on after a
        // failure here, so its later messages may just follow from this one.
        ASSERT_FALSE(menu.settling());
    }
    // A positive fraction moves the finger left, towards the next slide: 0.5 goes from 0.8 of the
    // width to 0.3, and -0.5 from 0.2 to 0.7. An upward drag starts at y 10 rather than 360, which
    // leaves room for a travel of 700.
    void Swipe(float fractionOfWidth, float vertical = 0) {
        const float y = vertical > 0 ? 10 : 360;
        const float x0 = ScreenWidth() * (fractionOfWidth > 0 ? 0.8f : 0.2f);
        Drag({x0, y}, {x0 - fractionOfWidth * ScreenWidth(), y + vertical});
    }
    Deck deck;
};

TEST_F(SwipeMenuTest, SetUpPutsTheFinalSlideLastShowsSlideZeroAndOneDotPerSlide) {
    SwipeMenu& menu = Build(4);
    Frame();
    EXPECT_EQ(menu.numSlides, 4);
    // slideObjects keeps the order of creation, so front() is still the slide named as final even
    // though it now stands last among its siblings.
    EXPECT_EQ(deck.slideObjects.front()->transform().GetSiblingIndex(), 3) << "the final slide goes last";
    EXPECT_EQ(menu.pageDots.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu.slides[i]->gameObject().activeSelf(), i == 0) << "slide " << i;
    }
}

TEST_F(SwipeMenuTest, AMissingFinalSlideIsReported) {
    Build(2, false);
    Frame();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "No final slide."));
}

TEST_F(SwipeMenuTest, ASwipeMustTravelMoreThanTheThresholdToTurnThePage) {
    // swipeThreshold is a fraction of the screen width, so one pixel more is 1 / ScreenWidth().
    SwipeMenu& menu = Build();
    Frame();
    // Exactly the threshold is not yet a swipe.
    Swipe(menu.swipeThreshold);
    EXPECT_EQ(menu.CurrentSlideIndex(), 0);
    // A pixel beyond it is.
    Swipe(menu.swipeThreshold + 1.0f / ScreenWidth());
    EXPECT_EQ(menu.CurrentSlideIndex(), 1);
}

TEST_F(SwipeMenuTest, AVerticalDragNeverTurnsAndALongSwipeTurnsExactlyOnePage) {
    SwipeMenu& menu = Build(4);
    Frame();
    Swipe(0.35f, 700);  // beyond the threshold across, but more up than across
    EXPECT_EQ(menu.CurrentSlideIndex(), 0);
    Swipe(0.7f);
    EXPECT_EQ(menu.CurrentSlideIndex(), 1) << "one touch turns at most one page";
    // Without this the swipe back would come while the new slide is still entering and be ignored.
    Settle(menu);
    Swipe(-0.5f);
    EXPECT_EQ(menu.CurrentSlideIndex(), 0) << "a swipe to the right goes back";
}

TEST_F(SwipeMenuTest, WhileASlideEntersSwipesArrowsAndItsButtonsAreIgnored) {
    SwipeMenu& menu = Build(3);
    Frame();
    menu.ClickedNextPage();
    EXPECT_TRUE(menu.settling());
    EXPECT_FALSE(menu.canSwipe);
    EXPECT_FALSE(menu.slides[1]->interactable) << "the slides take no press while one slides in";
    EXPECT_FALSE(Shown(deck.arrows->prevButton));
    EXPECT_FALSE(Shown(deck.arrows->nextButton));
    // The index already went to 1 with the first call. A second call that got through would make
    // it 2 and start another slide over the one still moving.
    menu.ClickedNextPage();
    EXPECT_EQ(menu.CurrentSlideIndex(), 1) << "a second turn while settling is ignored";
    Settle(menu);
    EXPECT_TRUE(menu.canSwipe);
    EXPECT_TRUE(menu.slides[1]->interactable);
    // Going forward, the new slide enters from the right and the old one leaves to the left. Both
    // animators stay in those states after settling.
    EXPECT_EQ(menu.slides[1]->GetComponent<engine::Animator>()->currentStateName(), "mmsc_right_in");
    EXPECT_EQ(menu.slides[0]->GetComponent<engine::Animator>()->currentStateName(), "mmsc_left_out");
    EXPECT_EQ(menu.pageDots[1]->GetComponent<engine::Image>()->sprite, MenuArt::DotOn());
    EXPECT_EQ(menu.pageDots[0]->GetComponent<engine::Image>()->sprite, MenuArt::DotOff());
    EXPECT_TRUE(Shown(deck.arrows->prevButton));
    EXPECT_TRUE(Shown(deck.arrows->nextButton));
}

TEST_F(SwipeMenuTest, TheLastSlideHidesTheNextArrowAndIgnoresSwipesOnward) {
    SwipeMenu& menu = Build(2);
    Frame();
    menu.ToggleSwipe(true);
    EXPECT_FALSE(Shown(deck.arrows->prevButton));
    EXPECT_TRUE(Shown(deck.arrows->nextButton));
    // The arrow pages too.
    std::string problem;
    // Clicks through the interface rather than invoking onClick, so the arrow must really be
    // reachable; if it is not, problem says why.
    ASSERT_TRUE(engine::UiSystem::Click(deck.arrows->nextButton->gameObject(), &problem)) << problem;
    Frame();
    EXPECT_EQ(menu.CurrentSlideIndex(), 1);
    Settle(menu);
    EXPECT_FALSE(Shown(deck.arrows->nextButton));
    Swipe(0.6f);
    EXPECT_EQ(menu.CurrentSlideIndex(), 1);
    // The index alone could hide a turn that started and led nowhere; this shows that none began.
    EXPECT_FALSE(menu.settling());
}

TEST_F(SwipeMenuTest, SwipesWaitForTheMenuToBeOnScreen) {
    SwipeMenu& menu = [this]() -> SwipeMenu& {
        // This outer scope stays open around the one inside Build, so the Animator is on the root
        // before it closes. The check after the first frame confirms that the menu has found it.
        engine::BuildScope scope;
        SwipeMenu& m = Build(3);
        deck.root->AddComponent<engine::Animator>().controller = MenuAnimations::Menu();
        return m;
    }();
    Frame();
    ASSERT_NE(menu.animator, nullptr);
    Swipe(0.6f);
    EXPECT_EQ(menu.CurrentSlideIndex(), 0) << "off screen the deck takes no swipe";
    // The trigger brings the menu on screen, and the frame after it lets the animator take it up
    // before the same swipe is tried again.
    menu.animator->SetTrigger("menuTrigger");
    Frame();
    Swipe(0.6f);
    EXPECT_EQ(menu.CurrentSlideIndex(), 1);
}

TEST_F(SwipeMenuTest, GoToPanelShowsOneOfItsOwnSlidesOnly) {
    SwipeMenu& menu = Build(3);
    Frame();
    engine::GameObject& stranger = UiKit::Node("Stranger", nullptr);
    menu.GoToPanel(&stranger);
    EXPECT_EQ(menu.CurrentSlideIndex(), 0);
    menu.GoToPanel(&menu.slides[2]->gameObject());
    EXPECT_EQ(menu.CurrentSlideIndex(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu.slides[i]->gameObject().activeSelf(), i == 2);
    EXPECT_EQ(menu.pageDots[2]->GetComponent<engine::Image>()->sprite, MenuArt::DotOn());
}

TEST_F(SwipeMenuTest, HidingTheDeckMidTurnLeavesItUsableWhenItReturns) {
    SwipeMenu& menu = Build(3);
    Frame();
    menu.ClickedNextPage();
    // The turn has just set canSwipe and the slides' interactable to false, and settling would
    // normally restore them. Hiding the deck cuts that short, so both must be restored another way
    // or the deck would stay locked.
    deck.root->SetActive(false);
    Frame();
    deck.root->SetActive(true);
    Frame();
    EXPECT_TRUE(menu.canSwipe);
    EXPECT_TRUE(menu.slides[1]->interactable);
    menu.ClickedNextPage();
    // The deck came back on slide 1, so this turn reaches 2. The instruction panel differs here
    // and returns to its first slide.
    EXPECT_EQ(menu.CurrentSlideIndex(), 2);
}

}  // namespace

namespace {

TEST_F(SwipeMenuTest, AFingerHeldPastTheSettlingStillTurnsOnlyOnePage) {
    SwipeMenu& menu = Build(4);
    Frame();
    // Starting at 0.9 of the width keeps the longest travel, 0.85, on the screen at 0.05.
    const float y = 360, x0 = ScreenWidth() * 0.9f;
    input.Touch(0, engine::PointerAction::Down, x0, y);
    Frame();
    input.Touch(0, engine::PointerAction::Move, x0 - 0.4f * ScreenWidth(), y);
    Frame();
    ASSERT_EQ(menu.CurrentSlideIndex(), 1);
    // The finger stays down while the new slide slides in and settles, then carries on across the screen.
    Settle(menu);
    // The page turned at a travel of 0.4, so 0.85 adds another 0.45, more than a swipe needs. A
    // deck that merely began measuring afresh after settling would turn again here.
    for (float travel : {0.5f, 0.7f, 0.85f}) {
        input.Touch(0, engine::PointerAction::Move, x0 - travel * ScreenWidth(), y);
        Frames(3);
        EXPECT_EQ(menu.CurrentSlideIndex(), 1) << "one touch turns at most one page, travel " << travel;
    }
    input.Touch(0, engine::PointerAction::Up, x0 - 0.85f * ScreenWidth(), y);
    Frame();
    Swipe(0.5f);
    EXPECT_EQ(menu.CurrentSlideIndex(), 2) << "the next touch turns the next page";
}

TEST_F(SwipeMenuTest, AFingerLiftedWhileTheSlideSettlesLeavesTheNextSwipeFree) {
    SwipeMenu& menu = Build(3);
    Frame();
    // Two quick swipes, the second one starting right after the first page has settled.
    Swipe(0.5f);
    ASSERT_EQ(menu.CurrentSlideIndex(), 1);
    EXPECT_TRUE(menu.settling()) << "the finger came up while the slide was still sliding in";
    Settle(menu);
    // The lift came while swipes were being ignored, yet it must still end the touch. If the deck
    // took the old finger to be still down, the next swipe would not count.
    EXPECT_FALSE(menu.eligibleForDrag);
    Swipe(0.5f);
    EXPECT_EQ(menu.CurrentSlideIndex(), 2);
}

}  // namespace

namespace {

// What the finger lands on decides whether the deck follows it: a swipe over the deck turns it; one that
// begins on another panel's control (the options' slider over the main menu) or comes while the game is
// paused belongs to something else.
TEST_F(SwipeMenuTest, OnlyASwipeThatBeginsOnTheDeckWhileTheGameRunsTurnsThePage) {
    SwipeMenu& menu = [this]() -> SwipeMenu& {
        engine::BuildScope scope;
        SwipeMenu& m = Build(4);
        // A strip along the bottom of the screen, drawn over the deck, like a panel of another menu.
        engine::GameObject& strip = UiKit::Node("OtherPanel", deck.root->transform().parent());
        // The strip is 160 high, so the case at y 80 begins on it and the cases at 360 pass above
        // it.
        UiKit::Pinned(strip, {0.5f, 0}, {1280, 160}, {0, 0});
        UiKit::Slider("Slider", strip.transform(), {1200, 120}, {0, 0});
        strip.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
        return m;
    }();
    Frame();
    struct Case {
        const char* what;
        float y;  // screen pixels from the bottom
        bool paused;
        bool turns;
    };
    const Case cases[] = {
        {"beginning on the other panel's slider", 80, false, false},
        {"while the game is paused", 360, true, false},
        {"beginning on the deck", 360, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one menu, so each compares with the slide it starts from; only the last
        // one moves it, from 0 to 1.
        const int before = menu.CurrentSlideIndex();
        engine::Time::SetTimeScale(c.paused ? 0 : 1);
        Drag({ScreenWidth() * 0.8f, c.y}, {ScreenWidth() * 0.2f, c.y});
        // The time scale is global, so it goes back to 1 straight after the drag, before the
        // settling and the next case.
        engine::Time::SetTimeScale(1);
        EXPECT_EQ(menu.CurrentSlideIndex(), before + (c.turns ? 1 : 0));
        Settle(menu);
    }
}

}  // namespace
