/*
 * Checks which element a screen point finds, and which button a press then reaches. Most panels
 * are centred on {400, 300} so that they overlap there, and the expected hit shows which one wins
 * by hierarchy, canvas order, mask or group flags. Points count from the bottom left of the 800 x
 * 600 screen. The last test follows several pointers at once, each known by its id.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"

namespace ui_test {
namespace {

class HitTest : public UiTest {};

TEST_F(HitTest, LaterSiblingsAreOnTopAndChildrenOverParents) {
    auto& back = Panel("Back", {200, 200});
    auto& front = Panel("Front", {100, 100});
    auto& child = Panel("Child", back, {20, 20});
    // Centre of the screen: all three overlap; "Front" comes after "Back" (and its child) in the hierarchy.
    auto hits = UiSystem::RaycastAll({400, 300});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, &front);
    EXPECT_EQ(hits[1].gameObject, &child);
    EXPECT_EQ(hits[2].gameObject, &back);

    front.transform().SetAsFirstSibling();
    // Front now comes before Back, so Back covers it, and Back's child lies over Back.
    EXPECT_EQ(UiSystem::RaycastTop({400, 300}), &child);
    // Outside the small panels only the big one is there; outside everything nothing is.
    EXPECT_EQ(UiSystem::RaycastTop({480, 380}), &back);
    EXPECT_EQ(UiSystem::RaycastTop({10, 10}), nullptr);
}

TEST_F(HitTest, HiddenDisabledAndNonTargetGraphicsAreSkipped) {
    auto& back = Panel("Back", {200, 200});
    auto& hidden = Panel("Hidden", {100, 100});
    auto& disabled = Panel("Disabled", {100, 100});
    auto& ghost = Panel("Ghost", {100, 100});
    // Each of the three covers the centre and comes after Back, so if any one of them still
    // counted, it would be hit instead of Back.
    hidden.SetActive(false);
    disabled.GetComponent<Image>()->SetEnabled(false);
    ghost.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(UiSystem::RaycastTop({400, 300}), &back);
}

TEST_F(HitTest, CanvasSortingOrderPutsACanvasOnTopWhateverItsPlaceInTheScene) {
    auto& overlayObject = GameObject::CreateWith<RectTransform>("Overlay");
    auto& overlay = overlayObject.AddComponent<Canvas>();
    auto& onOverlay = Panel("OnOverlay", overlayObject, {50, 50});
    auto& onMain = Panel("OnMain", {50, 50});
    EXPECT_EQ(UiSystem::RaycastTop({400, 300}), &onOverlay);  // same order: the later canvas is on top
    // Below the main canvas now, although it still comes later in the scene.
    overlay.sortingOrder = -1;
    EXPECT_EQ(UiSystem::RaycastTop({400, 300}), &onMain);
    // With -5 against -1 the overlay wins again: the orders are compared with each other, and a
    // negative one does not take a canvas out of hit testing.
    canvas->sortingOrder = -5;
    EXPECT_EQ(UiSystem::RaycastTop({400, 300}), &onOverlay);
}

TEST_F(HitTest, RotatedAndScaledRectanglesAreHitWhereTheyAreDrawn) {
    auto& bar = Panel("Bar", {200, 20});
    // Turned about its centre, the bar covers x 390..410 and y 200..400. The point {480, 300} was
    // inside it before the turn and is outside now.
    bar.transform().SetLocalEulerAngles({0, 0, 90});  // now a vertical bar
    EXPECT_EQ(UiSystem::RaycastTop({400, 380}), &bar);
    EXPECT_EQ(UiSystem::RaycastTop({480, 300}), nullptr);
    bar.transform().SetLocalEulerAngles({0, 0, 0});
    // Half the width leaves x 350..450, so 440 hits and 460 misses, though both lie within the
    // unscaled 300..500.
    bar.transform().SetLocalScale({0.5f, 1, 1});
    EXPECT_EQ(UiSystem::RaycastTop({440, 300}), &bar);
    EXPECT_EQ(UiSystem::RaycastTop({460, 300}), nullptr);
}

TEST_F(HitTest, AMaskClipsHitsToItsRectangle) {
    auto& view = Panel("View", {100, 100}, {0, 0}, false);
    view.AddComponent<RectMask2D>();
    // Wide spans x 200..600 but its parent View only 350..450, so x 420 is inside both and x 500
    // is inside Wide alone.
    auto& wide = Panel("Wide", view, {400, 50});
    EXPECT_EQ(UiSystem::RaycastTop({420, 300}), &wide);
    EXPECT_EQ(UiSystem::RaycastTop({500, 300}), nullptr);  // drawn outside the mask: not there
}

struct GroupCase {
    const char* name;
    bool interactable;
    bool blocksRaycasts;
    // The expected outcome of one tap where both buttons overlap; at most one of them may react.
    bool frontClicked;
    bool backClicked;
};

class CanvasGroupHits : public HitTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupHits, DecidesWhetherTheGroupReactsAndWhetherThePressFallsThrough) {
    const GroupCase& c = GetParam();
    // Back is outside the group, so the group's flags reach it only by letting the press through
    // or stopping it.
    auto& back = Panel("Back", {300, 300});
    int backClicks = 0, frontClicks = 0;
    auto& backButton = back.AddComponent<Button>();
    backButton.onClick.AddListener([&] { ++backClicks; });
    auto& groupObject = Panel("Group", {200, 200}, {0, 0}, false);
    auto& group = groupObject.AddComponent<CanvasGroup>();
    group.interactable = c.interactable;
    group.blocksRaycasts = c.blocksRaycasts;
    auto& front = Panel("Front", groupObject, {100, 100});
    auto& frontButton = front.AddComponent<Button>();
    frontButton.onClick.AddListener([&] { ++frontClicks; });

    Tap({400, 300});
    EXPECT_EQ(frontClicks, c.frontClicked ? 1 : 0);
    EXPECT_EQ(backClicks, c.backClicked ? 1 : 0);
    // This follows the interactable flag alone: in PassThrough the front button gets no click yet
    // still counts as interactable.
    EXPECT_EQ(frontButton.IsInteractable(), c.interactable);
}

// The last argument names each case after its own text. GoogleTest needs these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasGroupHits,
                         ::testing::Values(GroupCase{"Open", true, true, true, false},
                                           // Not interactable still catches the press: nothing behind reacts.
                                           GroupCase{"NotInteractable", false, true, false, false},
                                           GroupCase{"PassThrough", true, false, false, true},
                                           GroupCase{"Neither", false, false, false, true}),
                         [](const auto& shown) { return std::string(shown.param.name); });

TEST_F(HitTest, IsPointerOverGameObjectFollowsEachFingerWhileItIsDown) {
    Panel("Button", {100, 100});
    auto& events = EventSystem::current();
    // The button covers x 350..450 and y 250..350, so finger 3 starts on it and finger 4 beside
    // it. Each id must keep its own answer.
    Down({400, 300}, 3);
    Down({50, 50}, 4);
    EXPECT_TRUE(events.IsPointerOverGameObject(3));
    EXPECT_FALSE(events.IsPointerOverGameObject(4));
    MoveTo({60, 60}, 3);  // finger 3 slid off the element
    EXPECT_FALSE(events.IsPointerOverGameObject(3));
    Up({60, 60}, 3);
    EXPECT_FALSE(events.IsPointerOverGameObject(3));  // a lifted finger is over nothing
    // The data of a lifted finger is dropped, so code holding a finger's id has to expect null
    // here.
    EXPECT_EQ(events.GetPointerEventData(3), nullptr);
    // The mouse stays known after release, as a cursor does.
    Tap({400, 300});
    EXPECT_TRUE(events.IsPointerOverGameObject());
}

}  // namespace
}  // namespace ui_test
