/*
 * Builds the awards page: a fixed header with title, counter and optional back button, and below
 * it a scrolling list of lesson groups holding award cells. Build walks the award table once,
 * opening a group through LessonGroup when the course name changes and adding a cell through
 * AwardCell for each entry. The cells are left blank here; AwardsMenu numbers them later in tree
 * order and AwardsCounter fills the counts when enabled. That works because cells are created in
 * table order, one for each index, so the order of creation must not change.
 */
#include "game/ui/awards/AwardsMenuLayout.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/PlayBeep.h"
#include "game/localization/TextKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneList.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/awards/AwardPanel.h"
#include "game/ui/awards/AwardsCounter.h"
#include "game/ui/awards/AwardsMenu.h"
#include "game/ui/popups/ClickAndHoldButton.h"

namespace AwardsMenuLayout {

namespace {

using engine::GameObject;
using engine::Vector2;
namespace Palette = UiKit::Palette;

// Two cells and the grid's gap of 16 take 2 * 505 + 16 = 1026 of the 1040 wide list, leaving 7 on
// either side.
constexpr Vector2 kCellSize{505, 124};
constexpr float kListWidth = 1040;
// Room kept above the list: the counter starts 88 below the top and is 44 high, so it ends at 132,
// and 18 units remain before the cells.
constexpr float kHeaderHeight = 150;

// Places a rectangle against a point of its parent: `anchor` and `pivot` both at that point.
void Pin(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    engine::RectTransform& rect = UiKit::Rect(object);
    // With both anchors at one point the rectangle does not stretch and the size delta is its real
    // size. The position then counts from that point with y upward, so {18, -12} at the top left
    // means 18 to the right and 12 down, and at a right edge x must be negative to stay inside.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

// The index goes into the object's name and nowhere else: Award07 for 7. Which award the cell
// shows follows from its place among the panels, not from this argument.
GameObject& AwardCell(engine::Transform& content, int index) {
    char name[16];
    std::snprintf(name, sizeof name, "Award%02d", index);
    GameObject& cell = UiKit::Panel(name, content, kCellSize, {0, 0}, Palette::panel, 18);
    engine::Transform& c = cell.transform();

    engine::Text& course = UiKit::Label("CourseText", c, {340, 30}, {0, 0}, "", 22,
                                        engine::TextAnchor::MiddleLeft, Palette::accent);
    course.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(course, 16, 22);
    // The course line covers 12 to 42 below the top and the description 44 to 114, inside the
    // cell's height of 124.
    Pin(course.gameObject(), {0, 1}, {18, -12}, {340, 30});

    engine::Text& description = UiKit::Label("DescriptionText", c, {350, 70}, {0, 0}, "", 18,
                                             engine::TextAnchor::UpperLeft, Palette::mutedText);
    UiLook::FitText(description, 13, 18);
    Pin(description.gameObject(), {0, 1}, {18, -44}, {350, 70});

    GameObject& stars = UiKit::Node("Stars", &c);
    // The row starts at 505 - 14 - 116 = 375, just clear of the description, which ends at 18 +
    // 350 = 368. Three stars of 34 with gaps of 6 need 114 of its 116 units; more would spill out.
    Pin(stars, {1, 0.5f}, {-14, 0}, {116, 40});
    UiLook::CentredRow(stars, 6);

    AwardPanel& panel = cell.AddComponent<AwardPanel>();
    panel.courseText = &course;
    panel.descriptionText = &description;
    panel.awardLayoutGroup = &UiKit::Rect(stars);
    return cell;
}

// The scene of the lesson an award table's course belongs to; none for the navigation courses, which have
// no scene of their own yet.
const char* LessonSceneOf(const std::string& courseName) {
    static const std::pair<const char*, const char*> scenes[] = {
        {"Points of Sail", SceneNames::PointsOfSail},
        {"Apparent Wind", SceneNames::ApparentWind},
        {"Trimming", SceneNames::Trim},
        {"Tacking / Jibing", SceneNames::TackGybe},
        {"Right of Way", SceneNames::RightOfWay},
        {"Docking", SceneNames::Docking},
    };
    for (const auto& [course, scene] : scenes) {
        if (courseName == course) return scene;
    }
    // LessonGroup treats a null scene as a lesson that is not in the game, so a course missing
    // from the table gets the badge and dimmed awards.
    return nullptr;
}

// One lesson's awards under its name; a lesson not in the game yet says it is coming and shows its
// awards dimmed, so the learner knows they cannot be earned today.
engine::Transform& LessonGroup(engine::Transform& content, int number, const std::string& courseName) {
    const std::string digits = std::to_string(number);
    // Pads to two digits, so 3 gives Lesson03 and 12 gives Lesson12.
    GameObject& group =
        UiKit::Node("Lesson" + std::string(digits.size() < 2 ? 1 : 0, '0') + digits, &content);
    engine::VerticalLayoutGroup& column = group.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 8;
    column.childControlWidth = true;
    column.childControlHeight = true;
    column.childForceExpandWidth = true;
    column.childForceExpandHeight = false;

    const char* scene = LessonSceneOf(courseName);
    // Being listed is not enough: the scene must also exist for the scene manager, or the lesson
    // still counts as coming.
    const bool inGame = scene && engine::SceneManager::Exists(scene);
    GameObject& heading = UiKit::Node("Heading", &group.transform());
    // The column sets its children's heights from what they ask for, and the heading has no layout
    // group to ask on its behalf, so this element states 48.
    engine::LayoutElement& headingSize = heading.AddComponent<engine::LayoutElement>();
    headingSize.SetMinHeight(48);
    headingSize.SetPreferredHeight(48);
    const std::string_view key = AwardCourseKey(courseName);
    // A course without a phrase key still gets a heading, with the award table's own name as plain
    // text.
    engine::Text& title = key.empty()
                              ? UiKit::Label("Title", heading.transform(), {600, 48}, {0, 0}, courseName, 28,
                                             engine::TextAnchor::MiddleLeft, Palette::text)
                              : UiKit::Phrase("Title", heading.transform(), {600, 48}, {0, 0}, key, 28,
                                              engine::TextAnchor::MiddleLeft, Palette::text);
    title.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(title, 18, 28);
    Pin(title.gameObject(), {0, 0.5f}, {8, 0}, {600, 48});
    if (!inGame) {
        GameObject& tag =
            UiLook::Badge("ComingSoon", heading.transform(), {260, 40}, {0, 0}, TextKeys::awLessonComing);
        Pin(tag, {1, 0.5f}, {-8, 0}, {260, 40});
    }

    GameObject& cells = UiKit::Node("Awards", &group.transform());
    // The grid reports its height to the column, so the group grows with its awards: three awards
    // make two rows, 2 * 124 + 14 = 262 units.
    engine::GridLayoutGroup& grid = cells.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCellSize;
    grid.spacing = {16, 14};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    // The group sits on the cells and not on the whole lesson, so the heading and its badge keep
    // their full strength.
    if (!inGame) cells.AddComponent<engine::CanvasGroup>().alpha = 0.55f;
    return cells.transform();
}

void Header(GameObject& page, const std::function<void()>& onBack) {
    engine::Transform& t = page.transform();
    engine::Text& title = UiKit::Phrase("Title", t, {520, 64}, {0, 0}, TextKeys::mmAwards, 44,
                                        engine::TextAnchor::MiddleCenter, Palette::accent);
    title.fontStyle = engine::FontStyle::Bold;
    Pin(title.gameObject(), {0.5f, 1}, {0, -20}, {520, 64});
    // The hidden reset: nothing shows it, holding the title for a second asks whether to reset.
    title.raycastTarget = true;
    title.gameObject().AddComponent<ClickAndHoldButton>();

    GameObject& counter = UiKit::Node("Counter", &t);
    Pin(counter, {0.5f, 1}, {0, -88}, {620, 44});
    // Number, slash, number and caption need 60 + 20 + 60 + 300 and three gaps of 8, 464 of the
    // row's 620 units.
    UiLook::CentredRow(counter, 8);
    engine::Transform& row = counter.transform();
    engine::Text& current = UiKit::Label("CurrentAwardsText", row, {60, 44}, {0, 0}, "0", 30,
                                         engine::TextAnchor::MiddleRight, Palette::accent);
    current.fontStyle = engine::FontStyle::Bold;
    UiKit::Label("Slash", row, {20, 44}, {0, 0}, "/", 30, engine::TextAnchor::MiddleCenter,
                 Palette::mutedText);
    engine::Text& total = UiKit::Label("TotalAwardsText", row, {60, 44}, {0, 0}, "0", 30,
                                       engine::TextAnchor::MiddleLeft, Palette::mutedText);
    engine::Text& caption = UiKit::Phrase("Caption", row, {300, 44}, {0, 0}, TextKeys::mmAwardsCompleted, 24,
                                          engine::TextAnchor::MiddleLeft, Palette::mutedText);
    UiLook::FitText(caption, 16, 24);
    // AwardsCounter reads its texts in OnEnable and skips those not set, so both must be assigned
    // before Build's scope ends; otherwise the counter would stay at the "0" placeholders.
    AwardsCounter& awardsCounter = counter.AddComponent<AwardsCounter>();
    awardsCounter.currentAwardsText = &current;
    awardsCounter.totalAwardsText = &total;

    // An empty function means the caller wants no back button, and calling it would throw.
    if (onBack) {
        engine::Button& back = UiKit::Button("BackButton", t, {180, UiLook::touchHeight}, {0, 0},
                                             TextKeys::uiBack, Palette::secondary);
        Pin(back.gameObject(), {0, 1}, {24, -24}, {180, UiLook::touchHeight});
        back.gameObject().AddComponent<PlayBeep>();
        engine::Ref<PlayBeep> beep(back.gameObject().GetComponent<PlayBeep>());
        // The handler is captured by value, since the reference passed to Header does not outlive
        // the build.
        back.onClick.AddListener([beep, onBack] {
            if (beep) beep->Beep();
            onBack();
        });
    }
}

}  // namespace

GameObject& Build(engine::Transform& parent, std::function<void()> onBack) {
    // The parts wake once all of them are wired.
    engine::BuildScope scope;
    GameObject& page = UiKit::Node("AwardsMenu", &parent);
    UiKit::Rect(page).Stretch();
    Header(page, onBack);

    GameObject& scroll = UiKit::Node("ScrollView", &page.transform());
    engine::RectTransform& scrollRect = UiKit::Rect(scroll);
    // Fixed width around the centre, full height less the margins. On a 720 high page the list is
    // 720 - 16 - 150 = 554 units high.
    scrollRect.SetAnchors({0.5f, 0}, {0.5f, 1});
    scrollRect.SetSizeDelta({kListWidth, 0});
    scrollRect.SetOffsetMin({-kListWidth * 0.5f, 16});
    scrollRect.SetOffsetMax({kListWidth * 0.5f, -kHeaderHeight});

    GameObject& viewport = UiKit::Node("Viewport", &scroll.transform());
    UiKit::Rect(viewport).Stretch();
    viewport.AddComponent<engine::RectMask2D>();
    // Clear, but it catches the finger, so a drag anywhere over the list scrolls it.
    viewport.AddComponent<engine::Image>().color = {0, 0, 0, 0.001f};

    GameObject& content = UiKit::Node("Content", &viewport.transform());
    engine::RectTransform& contentRect = UiKit::Rect(content);
    // The content hangs from the viewport's top edge and takes its width. With the pivot at the
    // top too, the height set by the size fitter below extends downward and the first lesson stays
    // at the top.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    contentRect.SetAnchoredPosition({0, 0});
    engine::VerticalLayoutGroup& lessons = content.AddComponent<engine::VerticalLayoutGroup>();
    lessons.spacing = 22;
    lessons.childControlWidth = true;
    lessons.childControlHeight = true;
    lessons.childForceExpandWidth = true;
    lessons.childForceExpandHeight = false;
    lessons.padding.bottom = 12;
    content.AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;

    // The table lists each lesson's awards together, in the menu's order.
    SaveDataManager& save = SaveDataManager::instance();
    const int awards = save.GetAwardCount();
    std::string course;
    engine::Transform* cells = nullptr;
    int lessonsMade = 0;
    for (int i = 0; i < awards; ++i) {
        const std::optional<AwardData> award = save.GetAwardData(i);
        const std::string name = award ? award->courseName : std::string();
        // Testing `cells` opens the first group even if the first name is empty, which would equal
        // the initial `course`. The comparison is with the previous award alone, so courses A, A,
        // B give two groups, but A, B, A would give three.
        if (!cells || name != course) {
            course = name;
            cells = &LessonGroup(content.transform(), lessonsMade++, course);
        }
        // A cell is made even for an index without award data. Skipping it would shift the
        // numbering AwardsMenu gives to the cells after it.
        AwardCell(*cells, i);
    }

    engine::ScrollRect& list = scroll.AddComponent<engine::ScrollRect>();
    list.content = &contentRect;
    list.viewport = &UiKit::Rect(viewport);
    list.horizontal = false;
    list.movementType = engine::ScrollRect::MovementType::Elastic;

    // Goes on the page itself, because its walk for award panels covers what lies under its own
    // object.
    page.AddComponent<AwardsMenu>();
    return page;
}

}  // namespace AwardsMenuLayout
