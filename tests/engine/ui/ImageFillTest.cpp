/*
 * Checks the triangles that images put into the draw list: how much area they cover, which points
 * they cover, and their colours, clips and texture coordinates. The fixture makes one filled
 * image, and each test changes it, rebuilds the list through Draw and measures the result. Layout
 * counts y upwards from the bottom of the screen but the draw list counts it downwards from the
 * top, so expected positions are flipped within a height of 600.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"

namespace ui_test {
namespace {

// Adds up half the absolute cross product of each triangle, so the winding does not matter.
// Overlapping triangles would count twice, which means the sum equals the drawn area only when the
// shape is cut into separate pieces. An empty list gives 0.
float TriangleArea(const DrawList2D& list) {
    float area = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        Vector2 a = list.vertices[list.indices[i]].position;
        Vector2 b = list.vertices[list.indices[i + 1]].position;
        Vector2 c = list.vertices[list.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Whether a screen pixel (top-left origin, as the draw list has it) lies in some triangle.
bool Covered(const DrawList2D& list, Vector2 p) {
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        Vector2 a = list.vertices[list.indices[i]].position;
        Vector2 b = list.vertices[list.indices[i + 1]].position;
        Vector2 c = list.vertices[list.indices[i + 2]].position;
        // The sign tells on which side of the line from u to v the point q lies; zero means on the
        // line.
        auto side = [](Vector2 u, Vector2 v, Vector2 q) {
            return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x);
        };
        float s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
        bool neg = s1 < 0 || s2 < 0 || s3<0, pos = s1> 0 || s2 > 0 || s3 > 0;
        // A point inside has all three edges on the same side, whichever way the triangle winds.
        // Mixed signs mean outside, and a point exactly on an edge counts as covered.
        if (!(neg && pos)) return true;
    }
    return false;
}

// A 200 x 100 filled image centred on the 800 x 600 screen: x 300..500, y 250..350 either way up.
class ImageFill : public UiTest {
protected:
    ImageFill() {
        auto& go = Panel("Ring", {200, 100});
        image = go.GetComponent<Image>();
        image->type = Image::Type::Filled;
    }
    const DrawList2D& Draw() { return UiSystem::BuildDrawList(800, 600); }
    Image* image = nullptr;
};

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // What the number means depends on the method. In the cases below, radial fills use 0 for the
    // bottom, 1 for the right and 2 for the top; horizontal ones 0 for left and 1 for right;
    // vertical ones 0 for bottom and 1 for top.
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside;   // screen pixels (top-left origin) that must be drawn
    Vector2 outside;  // and that must not
};
class FillShapes : public ImageFill, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillShapes, CoverTheirShareOfTheImageFromTheirOrigin) {
    const auto& c = GetParam();
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    const auto& list = Draw();
    // The area alone would also pass for a fill from the wrong side or in the wrong direction, so
    // the two points pin down where it lies. For the eighth from the right the area is 20000 *
    // 0.125 = 2500, the triangle between the centre, the middle of the right edge and the lower
    // right corner.
    EXPECT_NEAR(TriangleArea(list), 200 * 100 * c.amount, 1.0);
    EXPECT_TRUE(Covered(list, c.inside));
    EXPECT_FALSE(Covered(list, c.outside));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillShapes,
    ::testing::Values(
        // A quarter from the bottom, clockwise on screen: the lower-left quarter.
        FillCase{
            "RadialQuarterFromBottom", Image::FillMethod::Radial360, 0, true, 0.25f, {350, 330}, {450, 330}},
        FillCase{"RadialQuarterFromTopAnticlockwise",
                 Image::FillMethod::Radial360,
                 2,
                 false,
                 0.25f,
                 {350, 270},
                 {450, 270}},
        FillCase{"RadialThreeQuarters", Image::FillMethod::Radial360, 0, true, 0.75f, {450, 270}, {450, 330}},
        // The sweep is an angle: an eighth (45 degrees) from the right edge is an eighth of the area.
        FillCase{
            "RadialEighthFromRight", Image::FillMethod::Radial360, 1, true, 0.125f, {490, 305}, {490, 295}},
        FillCase{"HorizontalFromLeft", Image::FillMethod::Horizontal, 0, true, 0.3f, {330, 300}, {370, 300}},
        FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, 1, true, 0.3f, {470, 300}, {430, 300}},
        FillCase{"VerticalFromBottom", Image::FillMethod::Vertical, 0, true, 0.5f, {400, 340}, {400, 260}},
        FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, true, 0.2f, {400, 255}, {400, 280}}),
    [](const auto& shown) { return std::string(shown.param.name); });

TEST_F(ImageFill, EmptyAndFullFillsAndTheAmountIsClamped) {
    image->SetFillAmount(-1);
    EXPECT_EQ(image->fillAmount(), 0);
    EXPECT_TRUE(Draw().indices.empty());
    image->SetFillAmount(3);
    EXPECT_EQ(image->fillAmount(), 1);
    EXPECT_NEAR(TriangleArea(Draw()), 20000, 0.5);
    // NaN fails every ordered comparison, so a plain clamp would let it through. It has to end up
    // as 0 and draw nothing.
    image->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(image->fillAmount(), 0);
    EXPECT_TRUE(Draw().indices.empty());
}

TEST_F(ImageFill, ARadialFillOfACircleCoversAQuarterOfTheCircle) {
    // A square rectangle gives a true circle of radius 50, about 7854 in area. The 2 percent of
    // slack is there because straight triangle edges only approximate the curve.
    Rect(image->gameObject()).SetSizeDelta({100, 100});
    image->sprite = Sprite::Circle();
    image->SetFillAmount(1);
    float full = TriangleArea(Draw());
    EXPECT_NEAR(full, Mathf::PI * 50 * 50, 0.02f * Mathf::PI * 2500);
    image->SetFillAmount(0.25f);
    // Compared with the measured full circle rather than the ideal one, so the error of the
    // straight edges cancels out and the tolerance can be tight.
    EXPECT_NEAR(TriangleArea(Draw()), full / 4, 1.0);
}

TEST_F(ImageFill, ShapesDrawTheirOwnOutline) {
    image->type = Image::Type::Simple;
    image->sprite = Sprite::RoundedRect(20);
    float rounded = TriangleArea(Draw());
    // Corners of radius 20 lose four 20 x 20 squares less one whole circle: 1600 - 1257 = 343,
    // which leaves about 19657.
    EXPECT_NEAR(rounded, 20000 - (4 - Mathf::PI) * 400, 30);  // four corners cut off
    image->sprite = Sprite::Triangle(Sprite::Direction::Up);
    const auto& up = Draw();
    EXPECT_NEAR(TriangleArea(up), 10000, 0.5);
    EXPECT_TRUE(Covered(up, {400, 260}));   // the apex at the top
    EXPECT_FALSE(Covered(up, {310, 260}));  // the upper corners are empty
    image->sprite = Sprite::Arrow(Sprite::Direction::Right);
    const auto& arrow = Draw();
    EXPECT_TRUE(Covered(arrow, {495, 300}));   // the tip at the right
    EXPECT_FALSE(Covered(arrow, {305, 255}));  // the shaft is narrow
}

TEST_F(ImageFill, DrawListUsesTopLeftPixelsColoursAndGroupAlpha) {
    image->type = Image::Type::Simple;
    auto& rt = Rect(image->gameObject());
    // With anchors and pivot all at the top left corner, the position is the offset between the
    // two corners. Layout y points up, so -20 moves the image down.
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({10, -20});  // 10 right of the left edge, 20 below the top
    image->color = Color(1, 0, 0, 1);
    canvasObject->AddComponent<CanvasGroup>().alpha = 0.5f;
    const auto& list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, DrawCommand2D::Texture::None);
    // The bounds start inside out, so the first vertex replaces both.
    Vector2 lo(1e9f), hi(-1e9f);
    for (auto& v : list.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        // The group's alpha is multiplied into the alpha of each vertex, 1 * 0.5, and leaves red,
        // green and blue alone.
        EXPECT_EQ(v.color, Color(1, 0, 0, 0.5f));
    }
    EXPECT_EQ(lo, Vector2(10, 20));
    EXPECT_EQ(hi, Vector2(210, 120));
}

TEST_F(ImageFill, MaskedGraphicsCarryAScissorInTopLeftPixels) {
    auto& view = Panel("View", {100, 50}, {0, 100}, false);  // x 350..450, screen-y 375..425 from the bottom
    view.AddComponent<RectMask2D>();
    Panel("Inside", view, {300, 300});
    const auto& list = Draw();
    ASSERT_EQ(list.commands.size(), 2u);  // the ring unclipped, then the masked panel
    EXPECT_EQ(list.commands[0].clip, Vector4(0));
    // The clip holds x, y, width and height. It comes from the 100 x 50 view, not from the larger
    // panel inside, and its top is 600 - 425 = 175. A clip of all zeros, as on the ring, means no
    // clipping.
    EXPECT_EQ(list.commands[1].clip, Vector4(350, 175, 100, 50));
}

TEST_F(ImageFill, SpritesWithImagesAskForThemWithUvsTopDown) {
    image->type = Image::Type::Simple;
    image->sprite = Sprite::FromImage("Icon", 42, {64, 64});
    const auto& list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, DrawCommand2D::Texture::Image);
    EXPECT_EQ(list.commands[0].imageId, 42u);
    // The image spans y 250 to 350 in the list, so comparing with the middle, 300, tells its top
    // vertices from its bottom ones.
    for (auto& v : list.vertices) {
        // The top edge of the image (smaller screen y) takes v = 0.
        EXPECT_EQ(v.uv.y, v.position.y < 300 ? 0.0f : 1.0f);
    }
}

}  // namespace
}  // namespace ui_test
