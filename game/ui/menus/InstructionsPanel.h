/*
 * Declares a component for a paged instruction deck, with its references, page index and page
 * count public so that other code can wire and read them.
 */
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
// Forward declarations are enough because these types appear here only inside Ref or as a pointer;
// code that uses their members includes their headers.
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

// Instruction pages turned with two buttons and a page counter ("3 / 7"), without swiping.
class InstructionsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> slidesParent;
    engine::Ref<engine::GameObject> finalSlide;
    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Text> pageNumberText;
    std::vector<engine::Ref<engine::CanvasGroup>> slides;
    int numSlides = 0;
    int currentSlide = 0;
    engine::EventList<> OnClickedDoneButton;

    void ClickedNextPage();
    void ClickedPreviousPage();
    void ClickedDoneButton();
    void GoToPanel(engine::GameObject* panel);

    void Awake() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    void Show(int index, bool shown);
    void UpdatePage();
};
