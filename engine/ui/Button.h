#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A press target: a click (press and release on it) or a submit while it has the focus calls `onClick`,
// when the button is active and interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    EventList<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void Inspect(Inspector& inspector) const override;

private:
    void Press();
};

}  // namespace engine
