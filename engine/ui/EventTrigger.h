/*
 * Turns the separate pointer, focus and submit handler calls into one lookup by type. Each
 * override passes its own type tag to Raise, which goes through a single list holding the entries
 * of every type. Callbacks receive the event as BaseEventData, so one that needs pointer details
 * has to cast it.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"

namespace engine {

// Calls scene-wired callbacks for pointer and focus events of its object (a button that grows while held).
// It takes no drag events, so a drag still reaches a scroll view behind it.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler {
public:
    enum class EventTriggerType {
        PointerEnter,
        PointerExit,
        PointerDown,
        PointerUp,
        PointerClick,
        Select,
        Deselect,
        Submit
    };
    using Callback = std::function<void(BaseEventData&)>;

    // Adding twice for one type keeps both entries, and both are called, first added first.
    void AddListener(EventTriggerType type, Callback callback);
    // Drops the entries of every type, not of one.
    void RemoveAllListeners();
    int count() const { return static_cast<int>(_entries.size()); }

    void OnPointerEnter(PointerEventData& e) override { Raise(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Raise(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
    void OnSelect(BaseEventData& e) override { Raise(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Raise(EventTriggerType::Deselect, e); }
    void OnSubmit(BaseEventData& e) override { Raise(EventTriggerType::Submit, e); }

private:
    // A listener added during a raise is first called by the next one; a listener cleared during
    // it is still called this time.
    void Raise(EventTriggerType type, BaseEventData& data);
    struct Entry {
        EventTriggerType type;
        // May be empty: Raise skips it, since calling an empty std::function throws.
        Callback callback;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
