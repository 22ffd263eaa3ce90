#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class SwipeMenu;

// The lesson chooser page: its deck takes swipes only once the page's animation has brought it on screen.
class ModulesMenu : public engine::Behaviour {
public:
    engine::Ref<SwipeMenu> mySwipeMenu;

    void ToggleSwipeOn();
    void ToggleSwipeOff();

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& inspector) const override;
};
