/*
 * Keeps a shared list of live entries and moves the selection between them. Entries join in Awake
 * and leave in OnDestroy, and Select walks a copy of the list.
 */
#include "game/sailing/ProductSelector.h"

#include <algorithm>

#include "engine/core/Inspector.h"

void ProductSelector::Awake() {
    if (std::find(s_entries.begin(), s_entries.end(), this) == s_entries.end()) s_entries.push_back(this);
}

void ProductSelector::OnDestroy() {
    std::erase(s_entries, this);
}

void ProductSelector::Start() {
    if (selected) {
        OnSelected.Invoke();
    } else {
        OnDeselected.Invoke();
    }
}

void ProductSelector::Select() {
    if (selected) return;
    const auto snapshot = s_entries;  // a handler may create or destroy entries
    for (ProductSelector* entry : snapshot) {
        // An entry destroyed by an earlier handler has left s_entries, so its stale pointer is
        // skipped.
        if (std::find(s_entries.begin(), s_entries.end(), entry) == s_entries.end()) continue;
        if (entry == this) {
            // The flag is set before the handlers run, so a handler that calls Select on this
            // entry again returns at once.
            entry->selected = true;
            entry->OnSelected.Invoke();
        } else if (entry->selected) {
            entry->selected = false;
            entry->OnDeselected.Invoke();
        }
    }
}

void ProductSelector::Deselect() {
    if (!selected) return;
    selected = false;
    OnDeselected.Invoke();
}

void ProductSelector::DoSelect() {
    selected = true;
    OnSelected.Invoke();
}

void ProductSelector::DoDeselect() {
    selected = false;
    OnDeselected.Invoke();
}

void ProductSelector::Inspect(engine::Inspector& inspector) const {
    inspector.Field("selected", selected);
}
