#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiKit.h"
#include "game/ui/menus/MenuAnimations.h"
#include "game/ui/menus/MenuArt.h"
#include "game/ui/menus/SwipeNavigationButtons.h"
#include "support/EngineTest.h"
#include "support/Gestures.h"

namespace menus_test {

// Slide decks built the way the scenes build them: slides with a canvas group and the slide animation,
// a page-dot row with its template dot, and a pair of arrows with their bounce.
class DeckTest : public testing_support::EngineTest {
protected:
    struct Deck {
        engine::GameObject* root = nullptr;
        engine::GameObject* slides = nullptr;
        std::vector<engine::GameObject*> slideObjects;
        engine::GridLayoutGroup* dots = nullptr;
        SwipeNavigationButtons* arrows = nullptr;
    };

    // Builds the parts; the caller adds its deck behaviour to `root` inside the same build scope.
    Deck Parts(int slideCount, engine::Transform& canvas) {
        Deck deck;
        deck.root = &UiKit::Node("Deck", &canvas);
        UiKit::Rect(*deck.root).Stretch();
        deck.slides = &UiKit::Node("Slides", &deck.root->transform());
        UiKit::Rect(*deck.slides).SetSizeDelta({600, 300});
        for (int i = 0; i < slideCount; ++i) {
            engine::GameObject& slide = UiKit::Node("Slide" + std::to_string(i), &deck.slides->transform());
            UiKit::Rect(slide).Stretch();
            slide.AddComponent<engine::CanvasGroup>();
            slide.AddComponent<engine::Animator>().controller = MenuAnimations::Slide();
            UiKit::TextButton("Button", slide.transform(), {200, 80}, {0, 0}, "Go");
            deck.slideObjects.push_back(&slide);
        }
        engine::GameObject& dots = UiKit::Node("Dots", &deck.root->transform());
        deck.dots = &dots.AddComponent<engine::GridLayoutGroup>();
        MenuArt::Picture("Dot", dots.transform(), {16, 16}, {0, 0}, MenuArt::DotOff(), {1, 1, 1, 1});
        engine::GameObject& arrows = UiKit::Node("Arrows", &canvas);
        deck.arrows = &arrows.AddComponent<SwipeNavigationButtons>();
        for (int side : {-1, 1}) {
            engine::Button& b = UiKit::TextButton(side < 0 ? "Prev" : "Next", arrows.transform(), {88, 88},
                                                  {side * 400.0f, 0}, "");
            MenuArt::Picture("Icon", b.transform(), {30, 30}, {0, 0}, engine::Sprite::Circle(), {1, 1, 1, 1});
            b.gameObject().AddComponent<engine::Animator>().controller = MenuAnimations::JumpingArrow(side);
            (side < 0 ? deck.arrows->prevButton : deck.arrows->nextButton) = &b;
        }
        return deck;
    }

    engine::GameObject& Canvas() {
        engine::GameObject& canvas = UiKit::Canvas("Canvas", 0);
        UiKit::Rect(canvas).Stretch();
        return canvas;
    }

    // A touch from `from` to `to` (screen pixels), a few frames down, then lifted.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        testing_support::DragTouch(*engine, input, from, to, steps);
    }

    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->gameObject().activeSelf();
    }
    static float ScreenWidth() { return static_cast<float>(engine::Screen::width()); }

    engine::ScriptedInput input;
};

}  // namespace menus_test
