/*
 * Checks how anchors, pivot, offsets and size become a rectangle on the screen, and how a canvas
 * scaler turns the screen size into a scale. Tests change a RectTransform and mostly read its
 * bounds straight back without a layout pass, so the getters must already reflect the latest
 * change to the rectangle, its parent or the screen. Two tables of cases drive the parameterised
 * tests, and the last test covers a canvas whose object has no rectangle. Unless a test resizes
 * it, the screen is 800 x 600 with y counted upward.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace ui_test {
namespace {

class RectLayout : public UiTest {};

struct PlaceCase {
    const char* name;
    // sizeDelta is added to the distance between the anchors: it is the plain size when they
    // coincide, and a difference from the parent's size when they are apart. The position moves
    // the pivot away from the anchor point.
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect screen;  // expected bounds, pixels from the bottom-left of the 800 x 600 screen
};
class Placement : public RectLayout, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    const auto& c = GetParam();
    auto& go = Panel("P", {0, 0});
    auto& rt = Rect(go);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.position);
    UiRect r = rt.ScreenRect();
    EXPECT_NEAR(r.x, c.screen.x, 1e-3);
    EXPECT_NEAR(r.y, c.screen.y, 1e-3);
    EXPECT_NEAR(r.width, c.screen.width, 1e-3);
    EXPECT_NEAR(r.height, c.screen.height, 1e-3);
}

// Stretched shows the size sum: 800 - 20 = 780 wide and 600 - 40 = 560 high, centred, which leaves
// margins of 10 and 20. In TopLeftCorner the pivot is the rectangle's own upper-left corner, so
// its top lies at 600 - 10 = 590 and its bottom at 540. The name becomes part of the test's name,
// so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlaceCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        PlaceCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {10, 540, 100, 50}},
        PlaceCase{"BottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}, {755, 5, 40, 40}},
        PlaceCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
        PlaceCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 540, 800, 60}}),
    [](const auto& shown) { return std::string(shown.param.name); });

TEST_F(RectLayout, OffsetsAreTheMarginsFromTheAnchors) {
    auto& rt = Rect(Panel("P", {0, 0}));
    rt.Stretch();
    rt.SetOffsetMin({10, 20});
    // The upper offset is measured from the upper-right anchor, so negative values move inward:
    // the width is 800 - 10 - 30 = 760 and the height 600 - 20 - 40 = 540.
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.ScreenRect(), UiRect(10, 20, 760, 540));
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
}

TEST_F(RectLayout, ChildrenFollowAParentThatResizes) {
    auto& parent = Panel("Parent", {200, 200});
    auto& child = Panel("Child", parent, {20, 20}, {0, 0}, {1, 1});  // at the parent's upper-right corner
    EXPECT_EQ(Rect(child).ScreenRect(), UiRect(480, 380, 20, 20));
    // The parent grows about its centre, so 200 more width moves its right edge by only 100, from
    // 500 to 600, and the child goes with it.
    Rect(parent).SetSizeDelta({400, 200});
    EXPECT_EQ(Rect(child).ScreenRect(), UiRect(580, 380, 20, 20));
    // And a screen resize moves everything anchored to the screen.
    UiSystem::SetScreenSize({1000, 600});
    // The screen's centre moves from 400 to 500 and takes the parent's right edge to 700; the
    // child's 20 pixels end there.
    EXPECT_EQ(Rect(child).ScreenRect(), UiRect(680, 380, 20, 20));
}

TEST_F(RectLayout, MovingThroughThePlainTransformMovesTheAnchoredPosition) {
    auto& rt = Rect(Panel("P", {100, 100}));
    rt.SetLocalPosition(rt.localPosition() + Vector3(30, -10, 0));
    EXPECT_EQ(rt.anchoredPosition(), Vector2(30, -10));
    // The position is checked again after a layout pass, because a pass working from an outdated
    // anchored position would put the panel back at the centre.
    UiSystem::UpdateLayout();
    EXPECT_EQ(rt.anchoredPosition(), Vector2(30, -10));
    EXPECT_EQ(rt.ScreenCenter(), Vector2(430, 290));
}

TEST_F(RectLayout, InsetFromAnEdge) {
    auto& rt = Rect(Panel("P", {100, 100}));
    // Each call settles one axis, and the second must leave the first alone. The top lies 10 below
    // 600, so a height of 50 puts the bottom at 540.
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 70);
    EXPECT_EQ(rt.ScreenRect(), UiRect(20, 540, 70, 50));
}

TEST_F(RectLayout, WorldCornersRunFromLowerLeftClockwise) {
    auto& rt = Rect(Panel("P", {100, 50}));
    auto c = rt.GetWorldCorners();
    EXPECT_EQ(c[0], Vector3(350, 275, 0));
    EXPECT_EQ(c[1], Vector3(350, 325, 0));
    EXPECT_EQ(c[2], Vector3(450, 325, 0));
    EXPECT_EQ(c[3], Vector3(450, 275, 0));
}

struct ScalerCase {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    Vector2 screen;
    float scale;
    // Zero asks for no minimum on that axis, so cases that leave it out test the match mode alone.
    Vector2 minimum{0, 0};
};
class Scaler : public RectLayout, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(Scaler, ScalesFromTheReferenceResolution) {
    const auto& c = GetParam();
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Against this reference a 2560 x 1080 screen gives 2560 / 1280 = 2 by width and 1080 / 720 =
    // 1.5 by height. Expand takes the smaller ratio and Shrink the larger.
    scaler.referenceResolution = {1280, 720};
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    scaler.minimumCanvasSize = c.minimum;
    UiSystem::SetScreenSize(c.screen);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    // The canvas covers the screen in canvas units, and a full-width bar still spans the screen.
    EXPECT_NEAR(canvas->rectTransform().rect().width, c.screen.x / c.scale, 1e-2);
    auto& bar = Rect(Panel("Bar", {0, 10}));
    bar.SetAnchors({0, 0.5f}, {1, 0.5f});
    // ScreenRect is in pixels while rect() is in canvas units: at scale 2 the canvas is 1280 units
    // wide and the bar still measures 2560.
    EXPECT_NEAR(bar.ScreenRect().width, c.screen.x, 1e-2);
}

// A minimum can only lower the scale, since a smaller scale means a larger canvas. In
// AMinimumHeight, Shrink alone would give 2 and a canvas 540 high, so the scale drops to 1080 /
// 800 = 1.35.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scaler,
    ::testing::Values(
        ScalerCase{"Width", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, {2560, 1080}, 2},
        ScalerCase{"Height", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, {2560, 1080}, 1.5f},
        // Half way in log space: the geometric mean of 2 and 1.5.
        ScalerCase{"Half", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2560, 1080}, 1.7320508f},
        ScalerCase{"Expand", CanvasScaler::ScreenMatchMode::Expand, 0, {2560, 1080}, 1.5f},
        ScalerCase{"Shrink", CanvasScaler::ScreenMatchMode::Shrink, 0, {2560, 1080}, 2},
        // An upright tablet: half way would leave a canvas 831 wide; the minimum keeps it 1108 wide.
        ScalerCase{"UprightTabletKeepsItsWidth",
                   CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
                   0.5f,
                   {1536, 2048},
                   1536.0f / 1108.0f,
                   {1108, 0}},
        ScalerCase{"AMinimumAlreadyMetChangesNothing",
                   CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
                   0.5f,
                   {2560, 1080},
                   1.7320508f,
                   {1108, 600}},
        ScalerCase{
            "AMinimumHeight", CanvasScaler::ScreenMatchMode::Shrink, 0, {2560, 1080}, 1.35f, {0, 800}}),
    [](const auto& shown) { return std::string(shown.param.name); });

TEST_F(RectLayout, ACanvasOnAPlainObjectIsReportedAndSkipped) {
    auto& plain = GameObject::Create("NotUi");
    plain.AddComponent<Canvas>();
    // The error is expected as soon as the component has been added, before anything is drawn, and
    // it names the object so that the mistake can be found.
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "Canvas on 'NotUi' needs an object made with a RectTransform"));
    UiSystem::BuildDrawList(800, 600);  // and nothing breaks
}

}  // namespace
}  // namespace ui_test
