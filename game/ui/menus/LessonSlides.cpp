/*
 * Assembles a lesson's slide deck in code: one slide per text key, then the page dots, the skip
 * button and the arrows, and last the deck component that ties them together. The deck receives
 * references to these objects, so they are built before it is wired. The start button calls
 * ClickedDoneButton on the deck, and a listener on the deck's OnClickedDoneButton event hides the
 * cover and calls onDone.
 */
#include "game/ui/menus/LessonSlides.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/TextKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/UiLook.h"
#include "game/ui/menus/InstructionPage.h"
#include "game/ui/menus/MenuAnimations.h"
#include "game/ui/menus/MenuArt.h"
#include "game/ui/menus/SwipeInstructionsPanel.h"
#include "game/ui/menus/SwipeNavigationButtons.h"

namespace {

constexpr float kSlidesDeckDrop = 30;  // the deck's centre below the screen's, leaving the skip button room
constexpr engine::Vector2 kSlidesCard{720, 440};

}  // namespace

LessonSlides BuildLessonSlides(engine::Transform& canvas, const std::string& name, std::string_view sceneName,
                               std::string_view titleKey, const std::vector<std::string_view>& textKeys,
                               std::function<void()> onDone) {
    namespace Palette = UiKit::Palette;
    using engine::GameObject;
    LessonSlides built;
    GameObject& cover = UiKit::Cover(name, canvas, Palette::dim);
    built.cover = &cover;
    GameObject& deckObject = UiKit::Node("Deck", &cover.transform());
    UiKit::Rect(deckObject).SetSizeDelta(kSlidesCard);
    UiKit::Rect(deckObject).SetAnchoredPosition({0, -kSlidesDeckDrop});
    GameObject& slides = UiKit::Node("Slides", &deckObject.transform());
    UiKit::Rect(slides).Stretch();
    // Stays null when textKeys is empty; the wiring at the end tests it before looking for the
    // start button.
    GameObject* last = nullptr;
    const int count = static_cast<int>(textKeys.size());
    for (int i = 0; i < count; ++i) {
        GameObject& slide = UiKit::Node("Slide" + std::to_string(i + 1), &slides.transform());
        UiKit::Rect(slide).Stretch();
        slide.AddComponent<engine::CanvasGroup>();
        slide.AddComponent<engine::Animator>().controller = MenuAnimations::Slide();
        built.pages.push_back(&slide.AddComponent<InstructionPage>());
        GameObject& card =
            UiKit::Panel("Card", slide.transform(), kSlidesCard, {0, 0}, MenuArt::Colors::card, 28);
        engine::Transform& c = card.transform();
        const bool first = i == 0;
        if (first) MenuArt::LessonBadge(sceneName, c, 130, {-260, 124});
        // The first heading makes room for the badge, which covers x from -325 to -195: 440 wide
        // around 80, it runs from -140 to 300. On the other cards it is 640 wide around 0, leaving
        // 40 on each side of the 720 card.
        engine::Text& heading = UiKit::Phrase("Title", c, {first ? 440.0f : 640.0f, 60},
                                              {first ? 80.0f : 0.0f, 140}, titleKey, 38);
        heading.fontStyle = engine::FontStyle::Bold;
        heading.color = Palette::accent;
        UiLook::FitText(heading, 24, 38);
        engine::Text& text = UiKit::Phrase("Text", c, {640, 190}, {0, -30}, textKeys[static_cast<size_t>(i)],
                                           28, engine::TextAnchor::MiddleCenter, Palette::text);
        UiLook::FitText(text, 18, 28);
        last = &slide;
        // Only the last card gets a start button; a deck of one card has both the badge and the
        // button. The name matters, because the wiring below finds the button by the path
        // Card/DoneButton.
        if (i == count - 1) {
            UiKit::Button("DoneButton", c, {300, UiLook::touchHeight}, {0, -156}, TextKeys::uiStart);
        }
    }

    GameObject& dots = UiKit::Node("PageDots", &deckObject.transform());
    UiKit::Pinned(dots, {0.5f, 0}, {200, 20}, {0, -36});
    engine::GridLayoutGroup& row = dots.AddComponent<engine::GridLayoutGroup>();
    row.cellSize = {16, 16};
    row.spacing = {12, 0};
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    row.constraintCount = 1;
    MenuArt::Picture("PageDot", dots.transform(), {16, 16}, {0, 0}, MenuArt::DotOff(), Palette::text);

    engine::Button& skip = UiKit::Button("SkipButton", deckObject.transform(), {240, UiLook::touchHeight},
                                         {0, 0}, TextKeys::uiSkip, Palette::secondary, 24);
    UiLook::FitText(*UiKit::ButtonLabel(skip), 16, 24);
    UiKit::Pinned(skip.gameObject(), {1, 1}, {240, UiLook::touchHeight}, {-16, UiLook::touchHeight + 12});

    GameObject& arrows = UiKit::Node("Arrows", &cover.transform());
    // The row is 720 + 220 = 940 wide and the arrows sit at -430 and 430, so their centres are 70
    // outside the card's edges at -360 and 360. It takes the same drop as the deck to stay level
    // with it.
    UiKit::Rect(arrows).SetSizeDelta({kSlidesCard.x + 220, UiLook::touchHeight});
    UiKit::Rect(arrows).SetAnchoredPosition({0, -kSlidesDeckDrop});
    SwipeNavigationButtons& nav = arrows.AddComponent<SwipeNavigationButtons>();
    for (int side : {-1, 1}) {
        engine::Button& button = UiKit::TextButton(side < 0 ? "PrevButton" : "NextButton", arrows.transform(),
                                                   {UiLook::touchHeight, UiLook::touchHeight},
                                                   {side * 430.0f, 0}, "", Palette::secondary);
        button.gameObject().GetComponent<engine::Image>()->sprite = engine::Sprite::Circle("ArrowButton");
        // The name Icon is the one the JumpingArrow clip moves, so a renamed picture would no
        // longer bob.
        MenuArt::Picture("Icon", button.transform(), {34, 40}, {0, 0},
                         engine::Sprite::Triangle(side < 0 ? engine::Sprite::Direction::Left
                                                           : engine::Sprite::Direction::Right),
                         Palette::text);
        button.gameObject().AddComponent<engine::Animator>().controller = MenuAnimations::JumpingArrow(side);
        (side < 0 ? nav.prevButton : nav.nextButton) = &button;
    }

    SwipeInstructionsPanel& deck = deckObject.AddComponent<SwipeInstructionsPanel>();
    deck.slidesParent = &slides;
    deck.finalSlide = last;
    deck.pageDotsHolder = &row;
    deck.iconPageOffSprite = MenuArt::DotOff();
    deck.iconPageOnSprite = MenuArt::DotOn();
    deck.skipButton = &skip;
    deck.skipToPanel = last;
    built.deck = &deck;
    // The listeners hold a Ref and test it before use, since a plain pointer would dangle if the
    // object were gone by the time of a click.
    engine::Ref<SwipeInstructionsPanel> deckRef(deck);
    if (last) {
        if (engine::Transform* done = last->transform().Find("Card/DoneButton")) {
            done->gameObject().GetComponent<engine::Button>()->onClick.AddListener([deckRef] {
                if (deckRef) deckRef->ClickedDoneButton();
            });
        }
    }
    engine::Ref<GameObject> coverRef(cover);
    // The cover goes before onDone runs, so whatever onDone shows is not left under it. An empty
    // onDone is allowed and skipped.
    deck.OnClickedDoneButton.AddListener([coverRef, onDone] {
        if (coverRef) coverRef->SetActive(false);
        if (onDone) onDone();
    });
    return built;
}
