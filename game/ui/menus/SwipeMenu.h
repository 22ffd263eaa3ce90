#pragma once

#include "engine/core/Ref.h"
#include "game/ui/menus/SwipeDeck.h"

namespace engine {
class Animator;
}

// The main menu's deck of lesson slides. It takes swipes only while its own animation shows it on screen
// (state "onScreen"); the arrows show where there is a page to go to.
class SwipeMenu : public SwipeDeck {
public:
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;

    // Shows the arrows that lead somewhere.
    void UpdateButtons() override;

protected:
    bool SwipeGateOpen() const override;
    void FinishSettle() override;
};
