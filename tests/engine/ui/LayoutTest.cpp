/*
 * Runs the row, column and grid layout groups and the content fitter over small trees of panels
 * and compares the resulting rectangles with sums worked out by hand. Each test sets up a parent
 * with a group, adds children, runs UiSystem::UpdateLayout and only then reads the rectangles. The
 * expected values are pixels counted from the bottom-left of an 800 x 600 screen, so a child that
 * sits higher up has the larger y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

// A 300 x 100 row at the screen's centre: x 250..550, y 250..350 (from the bottom).
class Layout : public UiTest {
protected:
    GameObject& Row() { return Panel("Row", {300, 100}, {0, 0}, false); }
    // The 10 x 10 given to the panel is only a starting size: the groups in these tests replace
    // it, working from the preferred size on the LayoutElement. An expected rectangle that came
    // out 10 wide or high would mean the group had not taken control of that axis.
    GameObject& Child(GameObject& parent, const char* name, Vector2 preferred) {
        auto& go = Panel(name, parent, {10, 10});
        auto& e = go.AddComponent<LayoutElement>();
        e.SetPreferredWidth(preferred.x);
        e.SetPreferredHeight(preferred.y);
        return go;
    }
};

TEST_F(Layout, ARowSharesTheWidthWithSpacingAndPadding) {
    auto& row = Row();
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.padding = {10, 10, 5, 5};
    group.spacing = 10;
    auto& a = Child(row, "A", {50, 20});
    auto& b = Child(row, "B", {70, 20});
    UiSystem::UpdateLayout();
    // 280 inside the padding, 10 of it spacing: the 150 left over is shared equally (force expand).
    EXPECT_EQ(Rect(a).ScreenRect(), UiRect(260, 255, 125, 90));
    // Each child gets 75 of the spare 150 on top of its preferred width, so B is 70 + 75 = 145
    // wide and starts at 260 + 125 + 10 = 395.
    EXPECT_EQ(Rect(b).ScreenRect(), UiRect(395, 255, 145, 90));
}

TEST_F(Layout, WithoutExpansionChildrenKeepTheirPreferredSizeAndFollowTheAlignment) {
    auto& row = Row();
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::LowerRight;
    group.spacing = 10;
    auto& a = Child(row, "A", {50, 20});
    auto& b = Child(row, "B", {70, 40});
    UiSystem::UpdateLayout();
    // The content is 50 + 10 + 70 = 130 wide and is pushed against the right edge, so A starts at
    // 550 - 130 = 420. Both children rest on the row's bottom at 250, whatever their heights.
    EXPECT_EQ(Rect(a).ScreenRect(), UiRect(420, 250, 50, 20));
    EXPECT_EQ(Rect(b).ScreenRect(), UiRect(480, 250, 70, 40));
}

TEST_F(Layout, AColumnStacksDownwardAndSkipsHiddenAndIgnoredChildren) {
    auto& column = Panel("Column", {100, 300}, {0, 0}, false);
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    group.childControlHeight = true;
    group.spacing = 5;
    auto& a = Child(column, "A", {0, 40});
    auto& hidden = Child(column, "Hidden", {0, 40});
    hidden.SetActive(false);
    auto& ignored = Child(column, "Ignored", {0, 40});
    // Unlike the hidden child this one stays active, so the two cover separate reasons for being
    // left out.
    ignored.GetComponent<LayoutElement>()->ignoreLayout = true;
    auto& b = Child(column, "B", {0, 60});
    UiSystem::UpdateLayout();
    // The column's top is at 450, so A covers 410..450 and B follows after a single spacing with
    // its top at 405. A skipped child that still cost a spacing would push B down by 5. The width
    // is the column's full 100 although the children prefer 0, because expansion was switched off
    // for the height only.
    EXPECT_EQ(Rect(a).ScreenRect(), UiRect(350, 410, 100, 40));
    EXPECT_EQ(Rect(b).ScreenRect(), UiRect(350, 345, 100, 60));
    EXPECT_EQ(group.preferredHeight(), 105);
}

TEST_F(Layout, AGridFillsRowsFromItsStartCorner) {
    auto& grid = Panel("Grid", {300, 300}, {0, 0}, false);  // x 250..550, y 150..450
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {50, 50};
    g.spacing = {10, 10};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Panel("Cell" + std::to_string(i), grid, {1, 1}));
    UiSystem::UpdateLayout();
    // Columns step right by 50 + 10 and rows step down by the same, so the fourth cell opens the
    // second row at y 400 - 60 = 340. Five cells in three columns need two rows, hence a preferred
    // height of 50 + 10 + 50 = 110.
    EXPECT_EQ(Rect(*cells[0]).ScreenRect(), UiRect(250, 400, 50, 50));
    EXPECT_EQ(Rect(*cells[2]).ScreenRect(), UiRect(370, 400, 50, 50));
    EXPECT_EQ(Rect(*cells[3]).ScreenRect(), UiRect(250, 340, 50, 50));
    EXPECT_EQ(g.preferredWidth(), 170);
    EXPECT_EQ(g.preferredHeight(), 110);

    // The same grid is laid out a second time, so positions from the first pass must not linger.
    g.startCorner = GridLayoutGroup::Corner::UpperRight;
    g.childAlignment = TextAnchor::MiddleCenter;
    UiSystem::UpdateLayout();
    // The 170 x 110 block is centred; the first cell is its upper-right one.
    EXPECT_EQ(Rect(*cells[0]).ScreenRect(), UiRect(435, 305, 50, 50));
}

TEST_F(Layout, AFlexibleGridOfSpecksPutsThemAllInTheFirstRow) {
    // Cells far smaller than the grid: more columns fit than an int counts, and all three sit in one row.
    auto& grid = Panel("Grid", {300, 300}, {0, 0}, false);  // x 250..550, y 150..450
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {1e-30f, 1e-30f};
    g.spacing = {0, 0};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(&Panel("Speck" + std::to_string(i), grid, {1, 1}));
    UiSystem::UpdateLayout();
    // Every speck has to touch the grid's top edge; a column count spoiled by the conversion to
    // int would show up as cells on lower rows or as a negative preferred height.
    for (GameObject* cell : cells) EXPECT_NEAR(Rect(*cell).ScreenRect().y, 450, 1e-3f) << cell->name;
    EXPECT_GE(g.preferredHeight(), 0);
}

TEST_F(Layout, AFitterSizesAColumnOfWrappedTextToItsContent) {
    auto& column = Panel("Column", {200, 10}, {0, 0}, false);
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    auto& fitter = column.AddComponent<ContentSizeFitter>();
    // Only the height is fitted. The width stays at 200 and decides where the text wraps, and the
    // wrapped text in turn decides the height.
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& label = GameObject::CreateWith<RectTransform>("Label", &column.transform());
    auto& text = label.AddComponent<Text>();
    text.fontSize = 20;
    text.text = "Ein Satz, der umbrechen muss, weil er breiter ist als die Spalte";
    UiSystem::UpdateLayout();
    float height = Rect(column).rect().height;
    EXPECT_GT(height, 40);  // at least two lines
    EXPECT_NEAR(height, text.preferredHeight(), 0.01);
    EXPECT_NEAR(Rect(label).rect().width, 200, 0.01);
}

}  // namespace
}  // namespace ui_test
