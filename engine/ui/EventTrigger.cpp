/*
 * Stores callbacks in the order they were added and calls those whose type matches the event.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, Callback callback) {
    _entries.push_back({type, std::move(callback)});
}

void EventTrigger::RemoveAllListeners() {
    _entries.clear();
}

void EventTrigger::Raise(EventTriggerType type, BaseEventData& data) {
    // Iterates over a copy, so a callback may add or clear listeners without invalidating the
    // loop.
    auto entries = _entries;
    for (auto& e : entries) {
        if (e.type == type && e.callback) e.callback(data);
    }
}

}  // namespace engine
