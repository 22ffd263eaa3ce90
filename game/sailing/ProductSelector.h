#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// One entry of a chooser (the boat chooser): at most one entry is selected at a time. The scene binds what
// selecting and deselecting do (choosing the boat, lighting the entry).
class ProductSelector : public engine::Behaviour {
public:
    bool selected = false;
    engine::EventList<> OnSelected;
    engine::EventList<> OnDeselected;

    // Every live entry, in the order they were created.
    static const std::vector<ProductSelector*>& entries() { return s_entries; }

    // Selects this entry and deselects every other selected one; nothing when already selected.
    void Select();
    void Deselect();
    // Set or clear the flag and invoke the matching list, whatever the other entries are.
    void DoSelect();
    void DoDeselect();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    static inline std::vector<ProductSelector*> s_entries;
};
