#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"

namespace engine {

class Graphic;
class RectTransform;

// The base of every widget the learner operates: whether it reacts (`interactable`, and every enclosing
// CanvasGroup), its look in each state (a colour tint on `targetGraphic`), keyboard focus and moving the
// focus with the arrow keys.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Navigation { None, Automatic };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Navigation navigation = Navigation::Automatic;
    Ref<Graphic> targetGraphic;  // the object's own graphic unless set

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Own flag and every enclosing CanvasGroup.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }
    bool hasSelection() const { return _hasSelection; }

    // Gives this widget the keyboard focus.
    void Select();
    // The nearest active, interactable widget in a screen direction, or none.
    Selectable* FindSelectable(Vector2 direction) const;
    RectTransform& rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

protected:
    // Shows a state: tints the target graphic (at once, or eased over the fade duration).
    virtual void DoStateTransition(SelectionState state, bool instant);
    void RefreshState(bool instant);
    // Shows the pressed tint for a moment, as a submit from the keyboard does.
    void FlashPressed();

private:
    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
    bool _stateKnown = false;
    SelectionState _shownState = SelectionState::Normal;
    float _flashUntil = -1;
};

}  // namespace engine
