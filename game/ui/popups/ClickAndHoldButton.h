#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/ui/EventData.h"

// A control that acts only when held: the hidden reset of the awards. Held for `duration` seconds it raises
// `onHold`, which asks "Reset awards data?" and, on yes, clears the learner's progress and goes back to the
// main menu; let go or slid off earlier, it raises `onReleaseEarly` and nothing else happens.
class ClickAndHoldButton : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
public:
    float duration = 1;
    engine::EventList<> onPress;  // for the scene; the button never raises it itself
    engine::EventList<> onReleaseEarly;
    engine::EventList<> onHold;
    bool pointerDown = false;
    bool pointerInside = false;

    bool holding() const { return _hold.running(); }

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Coroutine HoldSequence();
    static void AskToReset();

    engine::CoroutineHandle _hold;
};
