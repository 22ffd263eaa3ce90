#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Selectable;

// Marks a panel whose widgets the keyboard and a game controller work: when the panel is shown, its first
// widget (or `firstSelected`) takes the focus; the arrows move the focus among the panel's widgets only,
// Tab and Shift+Tab step through them in reading order, Return presses. A panel that pages (cards, slides)
// sets `pageLeft` and `pageRight`: Left and Right (and the controller's shoulder buttons) then turn its
// pages instead of moving the focus sideways, and `preferredFocus` names the widget of the new page.
//
// Panels shown over others take the focus from them; when they close, the panel below gets it back. A
// panel nested in another is a scope of its own while it is shown.
class FocusScope : public Behaviour {
public:
    Ref<Selectable> firstSelected;
    std::function<void()> pageLeft;
    std::function<void()> pageRight;
    std::function<Selectable*()> preferredFocus;

    // A deck or carousel inside the panel hands it its paging while it is shown, and takes it back when
    // hidden; of several, the one shown last pages.
    void SetPager(const Component& owner, std::function<void()> left, std::function<void()> right,
                  std::function<Selectable*()> preferred);
    void ClearPager(const Component& owner);

    // Every active, interactable, navigable widget of the panel, top row first, left to right in a row.
    std::vector<Selectable*> Selectables() const;
    // What takes the focus when the panel is shown or its focus is lost: `preferredFocus`, then
    // `firstSelected`, then the first of Selectables(); none when the panel has nothing to press.
    Selectable* FirstSelectable() const;
    bool Contains(const GameObject* object) const;
    // Whether the panel shows any widget at all (a backdrop with none holds no focus).
    bool HasWidgets() const;
    bool pages() const { return pageLeft || pageRight; }

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& inspector) const override;

private:
    const Component* _pager = nullptr;
};

}  // namespace engine
