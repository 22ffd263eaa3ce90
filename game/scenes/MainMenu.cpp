/*
 * Builds the main menu by code: a canvas with a sea backdrop, a safe area holding the top bar and
 * four pages, and the start panel and newsletter invitation over them. Buttons mostly show another
 * page of the shared MainMenuManager, by its number in manager.menus, or load a scene through a
 * LevelLoader of their own. Lessons, the race and courses whose scene does not exist are left out.
 * The builders lay things out and connect listeners; the clicks do the rest. The start panel must
 * be stored in the manager before the hint and the newsletter are built, since both may wait for
 * its click.
 */
#include "game/scenes/MainMenu.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelLoader.h"
#include "game/core/behaviours/SinusoidalAlpha.h"
#include "game/lessons/navigation/FastestTimesDisplay.h"
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/multiplayer/RaceCard.h"
#include "game/sailing/BoatTemplates.h"
#include "game/sailing/PlayerBoatChanger.h"
#include "game/sailing/ProductSelector.h"
#include "game/save/PrefKeys.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneList.h"
#include "game/services/NewsletterSignup.h"
#include "game/services/OnlineServices.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/awards/AwardsCounter.h"
#include "game/ui/awards/AwardsMenuLayout.h"
#include "game/ui/menus/CarouselMenu.h"
#include "game/ui/menus/ChooseYourModuleStrobe.h"
#include "game/ui/menus/MainMenuManager.h"
#include "game/ui/menus/MenuAnimations.h"
#include "game/ui/menus/MenuArt.h"
#include "game/ui/menus/ModulesMenu.h"
#include "game/ui/menus/SwipeMenu.h"
#include "game/ui/menus/SwipeNavigationButtons.h"
#include "game/ui/popups/AppVersionText.h"
#include "game/ui/popups/HintLayout.h"
#include "game/ui/popups/NewsletterInvitation.h"
#include "game/ui/popups/OneTimePopup.h"
#include "game/ui/screen/FullScreenToggle.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace Palette = UiKit::Palette;

// The lessons page from the top down: the top bar, the caption, the deck with its arrows either side, the
// page dots, and the room for the swipe hint. A wide phone's screen is about 650 units high, and all of it
// fits there.
constexpr Vector2 kCardSize{680, 340};
constexpr float kDeckY = -10;  // below the centre, leaving the caption room under the top bar
constexpr float kTopBarHeight = 90;
// The top bar's buttons share the overlay's pause button's centre line.
constexpr float kTopBarButtonY = kTopBarHeight * 0.5f - UiLook::overlayButtonCentreFromTop;
// The card's lower edge lies at -10 - 170 = -180 and the dots' centre 22 below it, at -202. With
// another card height the dots and the hint follow.
constexpr float kDotsY = kDeckY - kCardSize.y * 0.5f - 22;
constexpr Vector2 kSwipeHintSize{700, UiLook::touchHeight};
// 11 is half the dot row's height of 22 and 10 is a gap, so the hint's top edge is at -202 - 11 -
// 10 = -223 whatever touchHeight is. The row's 22 is written out again where PageDots is pinned;
// change the two together.
constexpr float kSwipeHintY = kDotsY - 11 - 10 - kSwipeHintSize.y * 0.5f;

// The index of the courses in manager.menus. The boats and the awards are opened by the plain
// numbers 1 and 2, so a page put in ahead of them means changing those calls as well as this.
constexpr int kCoursesPage = 3;  // after the lessons, the boat chooser and the awards

// Pages all stretch over the same root and so lie on top of one another, which is why
// BuildMainMenuScene leaves only the lessons active.
GameObject& Page(const char* name, Transform& root) {
    GameObject& page = UiKit::Node(name, &root);
    UiKit::Rect(page).Stretch();
    return page;
}

using UiKit::Pinned;

// fontSize is both the starting size and the upper bound of the fit, so a long translation can
// shrink as far as 18. A fontSize below 18 would turn that range around.
engine::Text& Heading(Transform& parent, const char* name, Vector2 size, Vector2 at, std::string_view key,
                      int fontSize) {
    engine::Text& text = UiKit::Phrase(name, parent, size, at, key, fontSize);
    text.fontStyle = engine::FontStyle::Bold;
    UiLook::FitText(text, 18, fontSize);
    return text;
}

// The line that says what a lesson teaches: its name's key followed by "Desc".
std::string_view DescriptionKey(std::string_view titleKey) {
    const std::string wanted = std::string(titleKey) + "Desc";
    for (std::string_view key : TextKeys::All()) {
        // The view handed back is the table's own key. One into `wanted` would dangle, as that
        // string ends with the function.
        if (key == wanted) return key;
    }
    // With no such key the view is empty, and the lesson's card is built with an empty description
    // key.
    return {};
}

// Returns to page 0, the lessons. The {0, 0} given at creation does not last: Pinned sets the
// corner and the real offset right after.
engine::Button& BackButton(Transform& page, MainMenuManager& manager) {
    engine::Button& back = UiKit::Button("BackButton", page, {220, UiLook::touchHeight}, {0, 0},
                                         TextKeys::uiBack, Palette::secondary);
    Pinned(back.gameObject(), {0, 0}, {220, UiLook::touchHeight}, {40, 32});
    // The listener holds a Ref and tests it, so a click that comes when the manager is gone does
    // nothing. The listeners below that reach a component follow the same pattern.
    engine::Ref<MainMenuManager> ref(manager);
    back.onClick.AddListener([ref] {
        if (ref) ref->ShowMenu(0);
    });
    return back;
}

// `page` is an index into manager.menus, captured by value: 2 means the third entry. It is used
// only at the click, so buttons can be connected before BuildMainMenuScene has filled that list.
void OpenPage(engine::Button& button, MainMenuManager& manager, int page) {
    engine::Ref<MainMenuManager> ref(manager);
    button.onClick.AddListener([ref, page] {
        if (ref) ref->ShowMenu(page);
    });
}

// Puts the LevelLoader on the button's own object, so each button carries its own target. The
// scene is not checked here: callers test SceneManager::Exists first, or sit on a page that is
// reached only through a card that was tested.
void LoadsScene(engine::Button& button, const char* scene) {
    LevelLoader& loader = button.gameObject().AddComponent<LevelLoader>();
    loader.sceneToLoad = SceneReference(scene);
    engine::Ref<LevelLoader> ref(loader);
    button.onClick.AddListener([ref] {
        if (ref) ref->LoadLevel();
    });
}

// ---- the lesson deck ----

GameObject& Slide(Transform& slides, const std::string& name) {
    GameObject& slide = UiKit::Node(name, &slides);
    // Takes the size of the Slides node, which is one card, so the slides all start in the same
    // place.
    UiKit::Rect(slide).Stretch();
    slide.AddComponent<engine::CanvasGroup>();
    slide.AddComponent<engine::Animator>().controller = MenuAnimations::Slide();
    return slide;
}

// A lesson card: its badge on the left, name, what it teaches and the way in on the right.
Transform& Card(GameObject& slide) {
    // Positions on a card count from its centre, so its edges are at -340 and 340. The badge, 210
    // wide at -200, ends at -95; the text column, 380 wide at 130, runs from -60 to 320.
    GameObject& card = UiKit::Panel("Card", slide.transform(), kCardSize, {0, 0}, MenuArt::Colors::card, 28);
    return card.transform();
}

// A row of the lesson's award stars on its card, lit for every award earned.
void LessonStars(Transform& card, std::string_view course) {
    SaveDataManager& saves = SaveDataManager::instance();
    // One entry for each award of this course, in the order of the save data. The value says
    // whether it is earned, so an award still to be won keeps its place as a dim star.
    std::vector<bool> earned;
    for (int i = 0; i < saves.GetAwardCount(); ++i) {
        const std::optional<AwardData> award = saves.GetAwardData(i);
        // An index without data is skipped, not counted as an unearned award.
        if (award && award->courseName == course) earned.push_back(award->isComplete());
    }
    // A course name that no award carries gets no row at all.
    if (earned.empty()) return;
    GameObject& row = UiKit::Node("Stars", &card);
    Pinned(row, {0.5f, 0.5f}, {380, 28}, {130, -32});
    for (size_t i = 0; i < earned.size(); ++i) {
        // Stars are 26 wide and 32 apart, starting at the row's left edge: the first spans -190 to
        // -164, the second -158 to -132. The row of 380 holds twelve; a thirteenth would end at
        // 220, beyond the edge at 190.
        MenuArt::Picture(earned[i] ? "StarEarned" : "Star", row.transform(), {26, 26},
                         {-177.0f + 32.0f * static_cast<float>(i), 0}, UiLook::StarSprite(),
                         earned[i] ? Palette::accent : engine::Color{0.30f, 0.40f, 0.52f, 1});
    }
}

// Makes the slides in a fixed order: the lessons as LessonScenes() lists them, the race, the
// courses, and the awards last. The SwipeMenu is added at the end, when the slides, dots and
// arrows it points to exist.
void BuildLessonDeck(Transform& page, MainMenuManager& manager) {
    engine::Text& caption = UiKit::Phrase("Caption", page, {700, 44}, {0, 0}, TextKeys::mmChooseLesson, 32);
    Pinned(caption.gameObject(), {0.5f, 1}, {700, 44}, {0, -(UiLook::overlayButtonCentreFromTop + 44)});
    caption.fontStyle = engine::FontStyle::Bold;
    caption.gameObject().AddComponent<ChooseYourModuleStrobe>();

    GameObject& slides = UiKit::Node("Slides", &page);
    UiKit::Rect(slides).SetSizeDelta(kCardSize);
    UiKit::Rect(slides).SetAnchoredPosition({0, kDeckY});

    for (const LessonScene& lesson : LessonScenes()) {
        if (!engine::SceneManager::Exists(lesson.sceneName)) continue;
        GameObject& slide = Slide(slides.transform(), std::string(lesson.sceneName) + "Slide");
        Transform& card = Card(slide);
        MenuArt::LessonBadge(lesson.sceneName, card, 210, {-200, 8});
        engine::Text& title = Heading(card, "Title", {380, 64}, {130, 108}, lesson.titleKey, 38);
        title.color = Palette::accent;
        title.alignment = engine::TextAnchor::MiddleLeft;
        UiKit::Phrase("Description", card, {380, 120}, {130, 16}, DescriptionKey(lesson.titleKey), 24,
                      engine::TextAnchor::UpperLeft, Palette::mutedText);
        if (!lesson.awardCourse.empty()) LessonStars(card, lesson.awardCourse);
        // The string_view makes this compare the text; two bare character pointers would compare
        // addresses. Free sailing goes by way of the boat page, whose own button loads the scene.
        const bool choosesBoat = std::string_view(lesson.sceneName) == SceneNames::FreeSail;
        engine::Button& start = UiKit::Button("StartButton", card, {300, UiLook::touchHeight}, {130, -106},
                                              choosesBoat ? TextKeys::mmChooseBoat : TextKeys::uiStart);
        UiLook::FitText(*UiKit::ButtonLabel(start), 18, 28);
        if (choosesBoat)
            OpenPage(start, manager, 1);
        else
            LoadsScene(start, lesson.sceneName);
    }

    // The networked race: name, colour, host or join.
    if (engine::SceneManager::Exists(SceneNames::Race)) {
        GameObject& race = Slide(slides.transform(), "RaceSlide");
        BuildRaceCard(Card(race));
    }

    // The navigation courses: one card that opens the course list.
    if (engine::SceneManager::Exists(SceneNames::HarborTour)) {
        // The first course decides whether there is a card. Which courses are listed is tested
        // again, row by row, in BuildCourseList.
        GameObject& courses = Slide(slides.transform(), "CoursesSlide");
        Transform& card = Card(courses);
        MenuArt::LessonBadge(SceneNames::FreeSail, card, 210, {-200, 8});
        engine::Text& title = Heading(card, "Title", {380, 64}, {130, 108}, TextKeys::mmCourses, 38);
        title.color = Palette::accent;
        title.alignment = engine::TextAnchor::MiddleLeft;
        UiKit::Phrase("Description", card, {380, 120}, {130, 16}, TextKeys::navInstructions, 22,
                      engine::TextAnchor::UpperLeft, Palette::mutedText);
        engine::Button& open = UiKit::Button("OpenButton", card, {300, UiLook::touchHeight}, {130, -106},
                                             TextKeys::navChooseCourse);
        UiLook::FitText(*UiKit::ButtonLabel(open), 18, 28);
        OpenPage(open, manager, kCoursesPage);
    }

    // The awards are a page of this menu and not a scene, so there is nothing to test for, and the
    // deck has at least this one slide.
    GameObject& awards = Slide(slides.transform(), "AwardsSlide");
    {
        Transform& card = Card(awards);
        MenuArt::AwardsBadge(card, 210, {-200, 8});
        engine::Text& title = Heading(card, "Title", {380, 64}, {130, 108}, TextKeys::mmAwards, 38);
        title.color = Palette::accent;
        title.alignment = engine::TextAnchor::MiddleLeft;
        UiKit::Phrase("CounterLabel", card, {380, 40}, {130, 50}, TextKeys::mmAwardsCompleted, 24,
                      engine::TextAnchor::MiddleLeft, Palette::mutedText);
        // Count and total start empty, and the AwardsCounter is given both texts. The count is
        // right-aligned and ends at 4, the slash spans 3 to 33 and the total starts at 33, so the
        // figures stay close to the slash with one digit or two.
        engine::Text& count =
            UiKit::Label("Count", card, {64, 60}, {-28, -2}, "", 44, engine::TextAnchor::MiddleRight);
        count.fontStyle = engine::FontStyle::Bold;
        UiKit::Label("Slash", card, {30, 60}, {18, -2}, "/", 34, engine::TextAnchor::MiddleCenter,
                     Palette::mutedText);
        engine::Text& total = UiKit::Label("Total", card, {90, 60}, {78, -2}, "", 34,
                                           engine::TextAnchor::MiddleLeft, Palette::mutedText);
        AwardsCounter& counter = count.gameObject().AddComponent<AwardsCounter>();
        counter.currentAwardsText = &count;
        counter.totalAwardsText = &total;
        engine::Button& open =
            UiKit::Button("OpenButton", card, {300, UiLook::touchHeight}, {130, -106}, TextKeys::mmAwards);
        OpenPage(open, manager, 2);
    }

    GameObject& dots = UiKit::Node("PageDots", &page);
    Pinned(dots, {0.5f, 0.5f}, {400, 22}, {0, kDotsY});
    engine::GridLayoutGroup& row = dots.AddComponent<engine::GridLayoutGroup>();
    row.cellSize = {18, 18};
    row.spacing = {14, 0};
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // A single fixed row makes the dots spread sideways. Each further dot adds 18 + 14 = 32, so
    // twelve take 370 of the holder's 400, and thirteen would need 402.
    row.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    row.constraintCount = 1;
    MenuArt::Picture("PageDot", dots.transform(), {18, 18}, {0, 0}, MenuArt::DotOff(), Palette::text);

    GameObject& arrows = UiKit::Node("Arrows", &page);
    UiKit::Rect(arrows).SetSizeDelta({kCardSize.x + 220, UiLook::touchHeight});
    UiKit::Rect(arrows).SetAnchoredPosition({0, kDeckY});
    SwipeNavigationButtons& nav = arrows.AddComponent<SwipeNavigationButtons>();
    // `side` gives the sign of the position as well as the direction: the arrows' centres are at
    // -410 and 410, which is 70 outside the card's edges at -340 and 340.
    for (int side : {-1, 1}) {
        engine::Button& button =
            UiKit::TextButton(side < 0 ? "PrevButton" : "NextButton", arrows.transform(),
                              {UiLook::touchHeight, UiLook::touchHeight},
                              {side * (kCardSize.x * 0.5f + 70), 0}, "", Palette::secondary);
        button.gameObject().GetComponent<engine::Image>()->sprite = engine::Sprite::Circle("ArrowButton");
        MenuArt::Picture("Icon", button.transform(), {34, 40}, {0, 0},
                         engine::Sprite::Triangle(side < 0 ? engine::Sprite::Direction::Left
                                                           : engine::Sprite::Direction::Right),
                         Palette::text);
        button.gameObject().AddComponent<engine::Animator>().controller = MenuAnimations::JumpingArrow(side);
        (side < 0 ? nav.prevButton : nav.nextButton) = &button;
    }

    // The deck sits on the page, and what it points to is all below that page, so its parts live
    // and go with it.
    SwipeMenu& deck = page.gameObject().AddComponent<SwipeMenu>();
    deck.navButtons = &nav;
    deck.slidesParent = &slides;
    deck.finalSlide = &awards;
    deck.pageDotsHolder = &row;
    deck.iconPageOffSprite = MenuArt::DotOff();
    deck.iconPageOnSprite = MenuArt::DotOn();
    page.gameObject().AddComponent<ModulesMenu>();
}

// ---- the navigation courses ----

struct CourseRow {
    const char* sceneName;
    // Goes to the row's FastestTimesDisplay, while sceneName is what the start button loads. The
    // two must belong to the same course, or a row would show the time of one and start another.
    const char* levelID;
    std::string_view nameKey;
};
constexpr CourseRow kCourseRows[] = {
    {SceneNames::HarborTour, "nav001", LKeys::HarborTour},
    {SceneNames::NightCourse, "nav002", LKeys::NightCourse},
    {SceneNames::IslandTour, "nav003", LKeys::IslandTour},
    {SceneNames::BviTour, "nav004", LKeys::BVITour},
    {SceneNames::TackMaster, "nav005", LKeys::TackingMasterCourse},
};

// Each course with the fastest time of the boat the learner has chosen, and the way in.
void BuildCourseList(Transform& page) {
    Heading(page, "Title", {700, 50}, {0, 0}, TextKeys::mmCourses, 36);
    // Heading puts the title in the middle of the page; this finds it again by name and moves it
    // to the top edge. The name must be the same in both calls, since the result of Find is used
    // at once.
    Pinned(page.Find("Title")->gameObject(), {0.5f, 1}, {700, 50},
           {0, -(UiLook::overlayButtonCentreFromTop + 44)});
    GameObject& list = UiKit::Node("List", &page);
    Pinned(list, {0.5f, 0.5f}, {820, 440}, {0, -10});
    // Rows are 80 high and 88 apart. Five have their centres at 176, 88, 0, -88 and -176 and reach
    // from 216 to -216, just inside the list's 220 either way; a sixth would not fit.
    float y = 176;
    for (const CourseRow& course : kCourseRows) {
        // The skip comes before `y` is lowered, so a missing scene leaves no gap: without the
        // second course, the third moves up to 88.
        if (!engine::SceneManager::Exists(course.sceneName)) continue;
        GameObject& row = UiKit::Panel(std::string(course.sceneName) + "Row", list.transform(), {820, 80},
                                       {0, y}, MenuArt::Colors::card, 18);
        engine::Text& name = Heading(row.transform(), "Name", {330, 56}, {-220, 0}, course.nameKey, 28);
        name.alignment = engine::TextAnchor::MiddleLeft;
        name.color = Palette::accent;
        UiKit::Phrase("FastestLabel", row.transform(), {170, 30}, {60, 14}, TextKeys::mmFastestTime, 18,
                      engine::TextAnchor::MiddleCenter, Palette::mutedText);
        engine::Text& time = UiKit::Label("FastestTime", row.transform(), {170, 34}, {60, -16}, "", 24);
        FastestTimesDisplay& fastest = time.gameObject().AddComponent<FastestTimesDisplay>();
        fastest.levelID = course.levelID;
        // The phrase itself is stored here, not its key, so it is in the language in use when the
        // menu is built.
        fastest.noEntryText = LocalizationManager::GetPhrase(TextKeys::navNoTimeYet);
        fastest.timeText = &time;
        engine::Button& start =
            UiKit::Button("StartButton", row.transform(), {220, 60}, {280, 0}, TextKeys::uiStart);
        LoadsScene(start, course.sceneName);
        y -= 88;
    }
}

// ---- the boat chooser ----

struct BoatCard {
    // Goes into the changer's list, picks the drawing on the card and begins the name of the
    // card's object.
    const char* templateName;
    std::string_view nameKey;  // the phrase of the boat's name
};
// A boat is known by its place in this table. The stored preference is compared with that index,
// so another order would make a stored 0 or 1 stand for a different boat; a new one belongs at the
// end.
constexpr BoatCard kBoats[] = {
    {BoatTemplateNames::DaySailor, TextKeys::boatDaySailor},
    {BoatTemplateNames::Catamaran, TextKeys::boatCatamaran},
    {BoatTemplateNames::CruisingMonohull, TextKeys::boatCruisingMonohull},
};

// Builds a card for each boat and the button that sets sail. The choice is made by tapping a card:
// nothing here ties scrolling the row to Select or SetPlayerBoat, so the boat in the middle need
// not be the chosen one.
void BuildBoatChooser(Transform& page) {
    Heading(page, "Title", {700, 50}, {0, 0}, TextKeys::mmChooseBoat, 36);
    Pinned(page.Find("Title")->gameObject(), {0.5f, 1}, {700, 50},
           {0, -(UiLook::overlayButtonCentreFromTop + 44)});

    GameObject& carousel = UiKit::Node("Carousel", &page);
    // Anchored from the left edge to the right with a width delta of 0, so the band is as wide as
    // the page and takes drags beside the cards too.
    UiKit::Rect(carousel).SetAnchors({0, 0.5f}, {1, 0.5f});
    UiKit::Rect(carousel).SetSizeDelta({0, 330});
    UiKit::Rect(carousel).SetAnchoredPosition({0, 10});
    carousel.AddComponent<engine::Image>().color = {0, 0, 0, 0};  // catches the drags between the cards
    GameObject& row = UiKit::Node("Row", &carousel.transform());
    UiKit::Rect(row).SetSizeDelta({0, 320});

    // Created without a parent, so hiding the boat page does not switch the changer off with it.
    GameObject& changerObject = GameObject::Create("PlayerBoatChanger");
    PlayerBoatChanger& changer = changerObject.AddComponent<PlayerBoatChanger>();
    engine::Ref<PlayerBoatChanger> changerRef(changer);
    // With nothing stored this is 0, the first boat. A number outside the table matches no card,
    // and none starts as selected.
    const int stored = engine::Preferences::GetInt(PrefKeys::currentBoat, 0);

    CarouselMenu& menu = carousel.AddComponent<CarouselMenu>();
    menu.itemPadding = 36;
    menu.drag = 4000;     // a flick coasts a card or two, then settles
    menu.startIndex = 1;  // the middle boat centred: all three in sight on any screen
    int index = 0;
    for (const BoatCard& boat : kBoats) {
        // Each pass adds one entry to the templates, the selectors and the carousel's items, so
        // entry n of all three is the same boat. A boat left out must be left out of all of them,
        // with `index` not raised.
        changer.playerBoatTemplates.push_back(boat.templateName);
        engine::Button& card = UiKit::TextButton(std::string(boat.templateName) + "Card", row.transform(),
                                                 {300, 300}, {0, 0}, "", MenuArt::Colors::card);
        engine::Image& frame = *card.gameObject().GetComponent<engine::Image>();
        frame.sprite = engine::Sprite::RoundedRect(24);
        MenuArt::BoatSideView(boat.templateName, card.transform(), {220, 180}, {0, 30});
        engine::Text& name = UiKit::Phrase("Name", card.transform(), {270, 44}, {0, -104}, boat.nameKey, 28);
        name.fontStyle = engine::FontStyle::Bold;
        name.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        UiLook::FitText(name, 16, 28);
        engine::Image& tick = MenuArt::Picture("Chosen", card.transform(), {44, 44}, {112, 112},
                                               engine::Sprite::Circle("ChosenMark"), Palette::accent);
        ProductSelector& selector = card.gameObject().AddComponent<ProductSelector>();
        // Sets the starting state directly: with 2 stored, only the third card gets true. The
        // listeners for the card's look are added after this.
        selector.selected = index == stored;
        changer.playerBoatSelectors.emplace_back(&selector);
        engine::Ref<engine::Image> frameRef(frame), tickRef(tick);
        // The card's look hangs on the selector's two events. What this listener turns on, the
        // OnDeselected one must turn off, or a card chosen earlier would keep its colour and tick.
        selector.OnSelected.AddListener([frameRef, tickRef] {
            if (frameRef) frameRef->color = Palette::primary;
            if (tickRef) tickRef->gameObject().SetActive(true);
        });
        selector.OnDeselected.AddListener([frameRef, tickRef] {
            if (frameRef) frameRef->color = MenuArt::Colors::card;
            if (tickRef) tickRef->gameObject().SetActive(false);
        });
        engine::Ref<ProductSelector> selectorRef(selector);
        engine::Ref<CarouselMenu> menuRef(menu);
        // One index serves all three steps: mark the card, tell the changer which boat, have the
        // carousel snap to it. Each Ref is tested by itself, so one that is gone does not hold up
        // the others. `index` is captured by value, as the loop goes on counting.
        card.onClick.AddListener([selectorRef, changerRef, menuRef, index] {
            if (selectorRef) selectorRef->Select();
            if (changerRef) changerRef->SetPlayerBoat(index);
            if (menuRef) menuRef->SnapTo(index);
        });
        menu.menuItems.emplace_back(&UiKit::Rect(card.gameObject()));
        ++index;
    }

    engine::Button& sail =
        UiKit::Button("SetSailButton", page, {320, UiLook::touchHeight}, {0, 0}, TextKeys::uiStart);
    Pinned(sail.gameObject(), {0.5f, 0}, {320, UiLook::touchHeight}, {0, 32});
    // Needs no test for the scene: this page is opened only from the free sailing card, which is
    // made only when the scene exists.
    LoadsScene(sail, SceneNames::FreeSail);
}

// ---- the rest ----

// A square icon button of the top bar, its right edge `fromRight` from the bar's right end.
engine::Button& TopBarIconButton(const char* name, Transform& bar, float fromRight) {
    engine::Button& button =
        UiKit::Button(name, bar, {UiLook::touchHeight, UiLook::touchHeight}, {0, 0}, "", Palette::secondary);
    Pinned(button.gameObject(), {1, 0.5f}, {UiLook::touchHeight, UiLook::touchHeight},
           {-fromRight, kTopBarButtonY});
    return button;
}

void BuildTopBar(Transform& root, MainMenuManager& manager) {
    GameObject& bar = UiKit::Node("TopBar", &root);
    engine::RectTransform& rect = UiKit::Rect(bar);
    // Anchored along the top edge with the pivot on top, the bar spans the safe area and hangs 90
    // down. Its contents are placed from its middle, which is why kTopBarButtonY subtracts from
    // 45: a button centre 45 from the top would give 0, a lower one a negative offset.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, kTopBarHeight});
    engine::Text& title = UiKit::Label("Title", bar.transform(), {360, 70}, {0, 0}, "Bowline", 54,
                                       engine::TextAnchor::MiddleLeft, Palette::accent);
    title.fontStyle = engine::FontStyle::Bold;
    Pinned(title.gameObject(), {0, 0.5f}, {360, 70}, {44, kTopBarButtonY});

    // From the right, after the overlay's pause button: awards, options and, on a desktop, full screen.
    engine::Button& awards = TopBarIconButton("AwardsButton", bar.transform(), 124);
    MenuArt::Picture("Icon", awards.transform(), {46, 46}, {0, 0}, UiLook::StarSprite(), Palette::accent);
    OpenPage(awards, manager, 2);

    const Vector2 optionsSize{220, UiLook::touchHeight};
    engine::Button& options = UiKit::Button("OptionsButton", bar.transform(), optionsSize, {0, 0},
                                            TextKeys::uiOptions, Palette::secondary);
    // The right edge is 228 from the bar's end and the button 220 wide, so it reaches 448; the
    // full screen button begins at 464, leaving 16 between them. A wider options button needs a
    // larger number there.
    Pinned(options.gameObject(), {1, 0.5f}, optionsSize, {-228, kTopBarButtonY});
    UiLook::FitText(*UiKit::ButtonLabel(options), 16, 26);
    // Nothing is captured: the GameManager is asked for at the moment of the click.
    options.onClick.AddListener([] { GameManager::instance().OpenOptionsOverScene(); });

    // The toggle takes itself away on a phone or tablet.
    engine::Button& fullScreen = TopBarIconButton("FullScreenButton", bar.transform(), 464);
    FullScreenToggle& toggle = fullScreen.gameObject().AddComponent<FullScreenToggle>();
    toggle.windowedIcon = &MenuArt::Picture("WindowedIcon", fullScreen.transform(), {40, 40}, {0, 0},
                                            UiLook::FullScreenSprite(true), Palette::text)
                               .gameObject();
    toggle.fullscreenIcon = &MenuArt::Picture("FullScreenIcon", fullScreen.transform(), {40, 40}, {0, 0},
                                              UiLook::FullScreenSprite(false), Palette::text)
                                 .gameObject();
    engine::Ref<FullScreenToggle> toggleRef(toggle);
    fullScreen.onClick.AddListener([toggleRef] {
        if (toggleRef) toggleRef->ToggleFullScreen();
    });
}

// The swipe hint under the page dots, the first time the lessons are on screen; and the version in the
// corner.
void BuildLessonsExtras(Transform& page, const engine::Ref<GameObject>& startPanel) {
    GameObject& hints = UiKit::Node("Hints", &page);
    UiKit::Rect(hints).Stretch();
    OneTimePopup& group = hints.AddComponent<OneTimePopup>();
    HintLayout::AddHint(group, PrefKeys::swipeMenuHint, TextKeys::hintSwipe, {0, kSwipeHintY},
                        kSwipeHintSize);
    // Behind the start panel of the game's first menu the hint would be spent unseen: it waits for the
    // learner to tap through.
    if (startPanel && MainMenuManager::firstTimeLoading()) {
        hints.SetActive(false);
        engine::Ref<GameObject> hintsRef(hints);
        // The lookup relies on BuildStartPanel handing back the object that carries the Button.
        // This listener stands beside the one for PressedStart, so a single tap serves both.
        startPanel->GetComponent<engine::Button>()->onClick.AddListener([hintsRef] {
            if (hintsRef) hintsRef->SetActive(true);
        });
    }

    engine::Text& version = UiKit::Label("Version", page, {200, 28}, {0, 0}, "", 18,
                                         engine::TextAnchor::LowerRight, Palette::mutedText);
    Pinned(version.gameObject(), {1, 0}, {200, 28}, {-16, 10});
    version.gameObject().AddComponent<AppVersionText>();
}

// A button as large as the canvas, so a tap anywhere on it starts. As a child of the canvas, not
// of the safe area, it also covers the strips beside a notch. What it returns is the button's own
// object, which the hint and the newsletter need for their listeners.
GameObject& BuildStartPanel(Transform& root, MainMenuManager& manager) {
    engine::Button& panel =
        UiKit::TextButton("StartPanel", root, {100, 100}, {0, 0}, "", MenuArt::Colors::seaDeep);
    panel.gameObject().AddComponent<engine::FocusScope>();  // Return starts, as a tap does
    UiKit::Rect(panel.gameObject()).Stretch();
    panel.gameObject().GetComponent<engine::Image>()->sprite = nullptr;
    // The panel has its own title and prompt, so the button's empty label, if there is one, is
    // removed.
    if (Transform* label = panel.transform().Find("Label")) engine::Destroy(label->gameObject());
    Transform& p = panel.transform();
    MenuArt::SeaBackdrop(p, true);
    MenuArt::BoatSideView(BoatTemplateNames::DaySailor, p, {300, 260}, {0, 40});
    // The title's lower edge, 230 - 60 = 170, meets the boat picture's upper edge, 40 + 130 = 170.
    // Moving or enlarging one means shifting the other.
    engine::Text& title = UiKit::Label("Title", p, {800, 120}, {0, 230}, "Bowline", 110,
                                       engine::TextAnchor::MiddleCenter, Palette::accent);
    title.fontStyle = engine::FontStyle::Bold;
    engine::Text& tap = UiKit::Phrase("TapToStart", p, {700, 60}, {0, -190}, TextKeys::mmTapToStart, 36);
    tap.fontStyle = engine::FontStyle::Bold;
    // It breathes, but never so faint that the learner misses what to do.
    tap.gameObject().AddComponent<SinusoidalAlpha>().minAlpha = 0.6f;
    engine::Ref<MainMenuManager> ref(manager);
    panel.onClick.AddListener([ref] {
        if (ref) ref->PressedStart();
    });
    return panel.gameObject();
}

// The newsletter invitation, over everything of the menu. It needs the school's server: with none set the
// learner counts as unsubscribed and is never invited, so the schedule is not even kept. Behind the start
// panel of the game's first menu it would show unseen; it starts when the learner taps through.
void BuildNewsletter(GameObject& canvas, const engine::Ref<GameObject>& startPanel) {
    if (!OnlineServices::Get().enabled()) return;
    GameObject& newsletter = BuildNewsletterInvitation(canvas.transform()).gameObject();
    // The same wait as the swipe hint's. With no start panel, or when this is not the first
    // loading, the invitation is left active from the start.
    if (startPanel && MainMenuManager::firstTimeLoading()) {
        newsletter.SetActive(false);
        engine::Ref<GameObject> ref(newsletter);
        startPanel->GetComponent<engine::Button>()->onClick.AddListener([ref] {
            if (ref) ref->SetActive(true);
        });
    }
}

}  // namespace

void BuildMainMenuScene(engine::Scene& /*scene*/) {
    GameManager::instance();
    // Made first, so that it is still there to note the open page when the scene is torn down.
    GameObject& managerObject = GameObject::Create("MainMenuManager");
    MainMenuManager& manager = managerObject.AddComponent<MainMenuManager>();

    GameObject& canvas = UiKit::Canvas("Canvas", 0);
    UiKit::Rect(canvas).Stretch();
    MenuArt::SeaBackdrop(canvas.transform());
    // Everything but the backdrop keeps clear of a phone's notch.
    Transform& root = UiKit::SafeArea(canvas);
    // The keyboard works the whole menu; the deck and the boat row lend it their Left and Right.
    root.gameObject().AddComponent<engine::FocusScope>();
    BuildTopBar(root, manager);

    GameObject& lessons = Page("Lessons", root);
    lessons.AddComponent<engine::CanvasGroup>();
    engine::Animator& animation = lessons.AddComponent<engine::Animator>();
    animation.controller = MenuAnimations::Menu();
    BuildLessonDeck(lessons.transform(), manager);

    GameObject& boats = Page("Boats", root);
    BuildBoatChooser(boats.transform());
    BackButton(boats.transform(), manager);
    // Switched off once it is built and connected; the manager's ShowMenu(1) is what the free
    // sailing card calls to bring it up.
    boats.SetActive(false);

    // The awards page fills the screen with its own title and back button, over the top bar.
    GameObject& awards = Page("Awards", root);
    MenuArt::SeaBackdrop(awards.transform());
    engine::Ref<MainMenuManager> managerRef(manager);
    // This page gets its way back as a callback instead of through BackButton, and it leads to the
    // same page 0.
    AwardsMenuLayout::Build(awards.transform(), [managerRef] {
        if (managerRef) managerRef->ShowMenu(0);
    });
    awards.SetActive(false);

    GameObject& courses = Page("Courses", root);
    BuildCourseList(courses.transform());
    BackButton(courses.transform(), manager);
    courses.SetActive(false);

    // The order here is the page number that ShowMenu is given: 0 lessons, 1 boats, 2 awards, 3
    // courses. The back buttons, the OpenPage calls and kCoursesPage all count on it.
    manager.menus = {&lessons, &boats, &awards, &courses};
    manager.modulesMenuAnimator = &animation;
    // Stored before the next two calls, which read it and hang listeners on its button. Were it
    // still unset, they would leave the hint and the invitation active behind the panel.
    manager.startPanel = &BuildStartPanel(canvas.transform(), manager);
    BuildLessonsExtras(lessons.transform(), manager.startPanel);
    BuildNewsletter(canvas, manager.startPanel);
}
