#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/menus/SwipeDeck.h"

namespace engine {
class Button;
}

// A lesson's instruction slides: swiped or paged with the scene's arrows, an optional skip button that
// jumps ahead (to `skipToPanel`, or to the last slide when that is not one of the deck's), and a done
// button that closes the deck and tells the lesson.
class SwipeInstructionsPanel : public SwipeDeck {
public:
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::GameObject> skipToPanel;
    int skipToIndex = 0;
    bool usingSkipButton = false;
    bool resetOnEnable = true;
    engine::EventList<> OnClickedDoneButton;

    void ClickedSkipButton();
    void ClickedDoneButton();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(engine::Inspector& inspector) const override;

    // Shows the arrows (and the skip button) that lead somewhere, while the deck takes page turns.
    void UpdateButtons() override;

protected:
    void OnPageTurned() override;
    void FinishSettle() override;

private:
    bool _awake = false;
};
