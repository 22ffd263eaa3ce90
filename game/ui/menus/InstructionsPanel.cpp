/*
 * Pages through a set of slides, one active at a time. Awake collects the slides, shows the first
 * and connects the buttons; each turn then hides the current slide, moves currentSlide, shows the
 * new one and calls UpdatePage to refresh the number and buttons. Show and the turning methods all
 * check against numSlides, so it must match the collected list.
 */
#include "game/ui/menus/InstructionsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/SoundtrackManager.h"

void InstructionsPanel::Awake() {
    // Must come before the slides are collected: they are taken in child order, so this puts the
    // final slide at the end.
    if (finalSlide)
        finalSlide->transform().SetAsLastSibling();
    else
        engine::Log::Warning("No final slide.");
    slides.clear();
    if (slidesParent) {
        for (engine::Transform* child : slidesParent->transform().children()) {
            // Children without a CanvasGroup are not slides and keep their active state.
            if (auto* group = child->gameObject().GetComponent<engine::CanvasGroup>())
                slides.emplace_back(group);
        }
    }
    numSlides = static_cast<int>(slides.size());
    // Hides every slide first, since the scene may have been saved with several of them active.
    for (int i = 0; i < numSlides; ++i) Show(i, false);
    currentSlide = 0;
    Show(currentSlide, true);
    engine::Ref<InstructionsPanel> self(this);
    if (prevButton) {
        prevButton->onClick.AddListener([self] {
            if (self) self->ClickedPreviousPage();
        });
    }
    if (nextButton) {
        nextButton->onClick.AddListener([self] {
            if (self) self->ClickedNextPage();
        });
    }
    UpdatePage();
}

void InstructionsPanel::Show(int index, bool shown) {
    if (index >= 0 && index < numSlides && slides[index]) slides[index]->gameObject().SetActive(shown);
}

void InstructionsPanel::UpdatePage() {
    // With three slides the first reads "1 / 3" and the third counts as last, which hides the
    // number and the next button. An empty panel also counts as last.
    const bool last = currentSlide >= numSlides - 1;
    if (pageNumberText) {
        pageNumberText->text = std::to_string(currentSlide + 1) + " / " + std::to_string(numSlides);
        pageNumberText->SetEnabled(!last);
    }
    if (prevButton) prevButton->gameObject().SetActive(currentSlide != 0);
    if (nextButton) nextButton->gameObject().SetActive(!last);
}

void InstructionsPanel::ClickedNextPage() {
    // The buttons are hidden at the ends; a turn past them still keeps to the pages there are.
    if (currentSlide + 1 >= numSlides) return;
    // The old slide has to be hidden before the index moves, as Show finds it by currentSlide.
    Show(currentSlide, false);
    ++currentSlide;
    Show(currentSlide, true);
    UpdatePage();
    SoundtrackManager::PlayBeepIfPresent();
}

void InstructionsPanel::ClickedPreviousPage() {
    if (currentSlide <= 0) return;
    Show(currentSlide, false);
    --currentSlide;
    Show(currentSlide, true);
    UpdatePage();
    SoundtrackManager::PlayBeepIfPresent();
}

void InstructionsPanel::GoToPanel(engine::GameObject* panel) {
    // Only a direct child of slidesParent is accepted; other objects leave the page as it is.
    // Unlike the buttons, this turn plays no beep.
    if (!panel || !slidesParent || panel->transform().parent() != &slidesParent->transform()) return;
    const int index = panel->transform().GetSiblingIndex();
    if (index < 0 || index >= numSlides) return;
    Show(currentSlide, false);
    currentSlide = index;
    Show(currentSlide, true);
    UpdatePage();
}

void InstructionsPanel::ClickedDoneButton() {
    SoundtrackManager::PlayBeepIfPresent();
    // Closing the panel or moving on is left to the listeners; nothing here changes the slides.
    OnClickedDoneButton.Invoke();
}

void InstructionsPanel::Inspect(engine::Inspector& out) const {
    out.Field("numSlides", numSlides);
    out.Field("currentSlide", currentSlide);
    out.Field("pageNumberText", pageNumberText ? pageNumberText->text : std::string());
}
