/*
 * Shows or hides the sailing widgets as a group, makes the HUD that wakes the current instance,
 * and reports which widgets are wired. Any widget may be missing, so each reference is tested
 * before use.
 */
#include "game/ui/hud/CommonUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/UISpeedometer.h"
#include "game/ui/hud/UIWindIndicator.h"

void CommonUI::ShowSailingControls(bool shown) {
    // Converting these pointers to Behaviour needs the full class definitions, which is why the
    // slider, speedometer and wind indicator headers are included above.
    const std::initializer_list<engine::Behaviour*> widgets{boomSlider(), rudderSlider(), speedometer(),
                                                            windIndicator()};
    for (engine::Behaviour* widget : widgets) {
        // Switches the widget's whole game object, not just the component.
        if (widget) widget->gameObject().SetActive(shown);
    }
    // The display is a GameObject and not a Behaviour, so it cannot join the list.
    if (engine::GameObject* display = pointOfSailDisplay()) display->SetActive(shown);
}

void CommonUI::Awake() {
    _instance = this;
}

void CommonUI::Inspect(engine::Inspector& out) const {
    out.Field("isInstance", _instance.get() == this);
    // The text and display fields are left out of the dump when they are not wired.
    if (const engine::Text* text = _pointOfSailText.get()) out.Field("pointOfSailText", text->text);
    if (const engine::GameObject* display = _pointOfSailDisplay.get()) {
        out.Field("pointOfSailDisplayShown", display->activeInHierarchy());
    }
    // Which widgets this HUD offers, so a dump shows what a lesson can reach.
    std::vector<std::string> wired;
    // Adds the name only for a widget that is present, so the list holds no entries for missing
    // ones.
    auto note = [&wired](const char* name, bool present) {
        if (present) wired.emplace_back(name);
    };
    note("swipeNavigationButtons", _swipeNavigationButtons.get() != nullptr);
    note("speedometer", _speedometer.get() != nullptr);
    note("windIndicator", _windIndicator.get() != nullptr);
    note("compass", _compass.get() != nullptr);
    note("pointOfSailDisplay", _pointOfSailDisplay.get() != nullptr);
    note("pointOfSailText", _pointOfSailText.get() != nullptr);
    note("masteryMeter", _masteryMeter.get() != nullptr);
    note("timer", _timer.get() != nullptr);
    note("boomSlider", _boomSlider.get() != nullptr);
    note("rudderSlider", _rudderSlider.get() != nullptr);
    note("directionHint", _direcionHint.get() != nullptr);
    note("scoreDisplay", _scoreDisplay.get() != nullptr);
    note("stopWatch", _stopWatch.get() != nullptr);
    note("messages", _messages.get() != nullptr);
    out.Field("widgets", wired);
}
