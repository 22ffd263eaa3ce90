/*
 * Checks the instruction deck that pages by arrows, swipes and a skip button and closes itself on
 * Done. Build wires a panel onto a deck and a test then runs one frame, after which the panel has
 * its arrows, dots and skip index ready. A page turn changes the current index at once, while the
 * arrows and the skip button stay hidden until the entering slide has settled. Tests therefore
 * call Settle before they look at those buttons or turn another page.
 */
#include <gtest/gtest.h>

#include "DeckFixture.h"
#include "engine/core/Log.h"
#include "game/ui/menus/SwipeInstructionsPanel.h"

namespace {

class SwipeInstructionsPanelTest : public menus_test::DeckTest {
protected:
    // `skipTo`: the index of the skip target among the deck's slides, -1 for a panel outside the deck, -2
    // for no skip button at all.
    SwipeInstructionsPanel& Build(int slides, int skipTo = -2) {
        engine::BuildScope scope;
        engine::GameObject& canvas = Canvas();
        deck = Parts(slides, canvas.transform());
        // The panel's navButtons field is not set here; the first test expects the panel to have
        // picked up the deck's arrows by itself after one frame.
        SwipeInstructionsPanel& panel = deck.root->AddComponent<SwipeInstructionsPanel>();
        panel.slidesParent = deck.slides;
        panel.finalSlide = deck.slideObjects.back();
        panel.pageDotsHolder = deck.dots;
        panel.iconPageOffSprite = MenuArt::DotOff();
        panel.iconPageOnSprite = MenuArt::DotOn();
        if (skipTo != -2) {
            engine::Button& skip =
                UiKit::TextButton("Skip", canvas.transform(), {160, 60}, {0, -300}, "Skip");
            panel.skipButton = &skip;
            // For -1 the target is a node under the canvas that is not among the slides, so
            // looking it up in the deck finds nothing.
            panel.skipToPanel =
                skipTo >= 0 ? deck.slideObjects[skipTo] : &UiKit::Node("Elsewhere", &canvas.transform());
        }
        return panel;
    }
    // Stops after 120 frames, two seconds, even if the slide is still moving, and reports nothing
    // itself; the checks after the call have to show it.
    void Settle(SwipeInstructionsPanel& panel) {
        for (int i = 0; i < 120 && panel.settling(); ++i) Frame();
    }
    Deck deck;
};

TEST_F(SwipeInstructionsPanelTest, TheDeckUsesTheScenesArrowsAndShowsThoseThatLeadSomewhere) {
    SwipeInstructionsPanel& panel = Build(3);
    Frame();
    EXPECT_EQ(panel.navButtons.get(), deck.arrows);
    EXPECT_FALSE(Shown(deck.arrows->prevButton));
    EXPECT_TRUE(Shown(deck.arrows->nextButton));
    deck.arrows->nextButton->onClick.Invoke();
    EXPECT_EQ(panel.CurrentSlideIndex(), 1);
    // Right after a turn both arrows are hidden, so the previous arrow can be seen and used only
    // once the slide is in.
    Settle(panel);
    EXPECT_TRUE(Shown(deck.arrows->prevButton));
    deck.arrows->prevButton->onClick.Invoke();
    EXPECT_EQ(panel.CurrentSlideIndex(), 0);
}

TEST_F(SwipeInstructionsPanelTest, ADeckOfOneSlideShowsNoDotsAndNoArrows) {
    SwipeInstructionsPanel& panel = Build(1);
    Frame();
    EXPECT_FALSE(deck.dots->gameObject().activeSelf());
    EXPECT_TRUE(panel.pageDots.empty());
    EXPECT_FALSE(Shown(deck.arrows->prevButton));
    EXPECT_FALSE(Shown(deck.arrows->nextButton));
}

TEST_F(SwipeInstructionsPanelTest, TheSkipButtonJumpsToItsSlideAndShowsOnlyBeforeIt) {
    SwipeInstructionsPanel& panel = Build(4, 2);
    Frame();
    EXPECT_TRUE(panel.usingSkipButton);
    EXPECT_EQ(panel.skipToIndex, 2);
    EXPECT_TRUE(Shown(panel.skipButton));
    panel.skipButton->onClick.Invoke();
    EXPECT_EQ(panel.CurrentSlideIndex(), 2);
    EXPECT_FALSE(Shown(panel.skipButton));
    // A jump must leave the target as the one active slide. Its idle state below shows that it was
    // put in place without sliding in, which is why the arrows can be checked with no Settle call.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panel.slides[i]->gameObject().activeSelf(), i == 2);
    EXPECT_EQ(panel.slides[2]->GetComponent<engine::Animator>()->currentStateName(), "mmsc_idle");
    EXPECT_TRUE(Shown(deck.arrows->prevButton));
    EXPECT_TRUE(Shown(deck.arrows->nextButton));
}

TEST_F(SwipeInstructionsPanelTest, ASkipTargetOutsideTheDeckSkipsToTheLastSlide) {
    SwipeInstructionsPanel& panel = Build(3, -1);
    Frame();
    // With no match in the deck the index falls back to the last slide, 3 - 1 = 2.
    EXPECT_EQ(panel.skipToIndex, 2);
    panel.ClickedSkipButton();
    EXPECT_EQ(panel.CurrentSlideIndex(), 2);
    EXPECT_FALSE(Shown(deck.arrows->nextButton));
}

TEST_F(SwipeInstructionsPanelTest, TurningAPageHidesTheSkipButtonUntilTheSlideHasSettled) {
    // The target is slide 3, so on slide 1 the skip button still applies and only the settling can
    // be what hides it.
    SwipeInstructionsPanel& panel = Build(4, 3);
    Frame();
    panel.ClickedNextPage();
    EXPECT_FALSE(Shown(panel.skipButton));
    Settle(panel);
    EXPECT_TRUE(Shown(panel.skipButton)) << "slide 1 is still before the skip target";
}

TEST_F(SwipeInstructionsPanelTest, DoneClosesTheDeckAndTellsTheLessonOnce) {
    SwipeInstructionsPanel& panel = Build(2);
    int told = 0;
    panel.OnClickedDoneButton.AddListener([&told] { ++told; });
    Frame();
    panel.ClickedDoneButton();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(deck.root->activeSelf());
    EXPECT_FALSE(Shown(deck.arrows->prevButton));
    EXPECT_FALSE(Shown(deck.arrows->nextButton));
    // Closing has to take the deck's handlers off the arrows, otherwise a click on them would
    // still turn pages of a hidden deck.
    EXPECT_EQ(deck.arrows->listenerCount(), 0) << "a closed deck no longer pages with the arrows";
}

TEST_F(SwipeInstructionsPanelTest, ReopeningStartsAgainAtTheFirstSlide) {
    SwipeInstructionsPanel& panel = Build(3);
    Frame();
    panel.ClickedNextPage();
    Settle(panel);
    // Off and on again with no frame between: the reset must come from the switching itself and
    // the one frame after it.
    deck.root->SetActive(false);
    deck.root->SetActive(true);
    Frame();
    EXPECT_EQ(panel.CurrentSlideIndex(), 0);
    EXPECT_TRUE(panel.slides[0]->gameObject().activeSelf());
    EXPECT_FALSE(panel.slides[1]->gameObject().activeSelf());
    // Slide 0 left the screen with an outgoing animation. Being active is not enough on reopening:
    // unless it returns to idle it could still stand where that animation left it.
    EXPECT_EQ(panel.slides[0]->GetComponent<engine::Animator>()->currentStateName(), "mmsc_idle")
        << "the slide that left the screen comes back in its place";
    // One handler for each arrow. A count of 4 would mean that reopening had added a second pair,
    // and each click would then ask for two turns.
    EXPECT_EQ(deck.arrows->listenerCount(), 2);
}

TEST_F(SwipeInstructionsPanelTest, SwipesTurnTheInstructionPagesToo) {
    SwipeInstructionsPanel& panel = Build(3);
    Frame();
    // Half the screen width to the left is well beyond the swipe threshold.
    Drag({900, 300}, {900 - 0.5f * ScreenWidth(), 300});
    EXPECT_EQ(panel.CurrentSlideIndex(), 1);
}

}  // namespace
