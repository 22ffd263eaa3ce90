/*
 * Decides which widgets of a panel the focus can visit and which one gets it first, and reports
 * the panel to the event system as it is enabled and disabled. Widget lists are gathered from the
 * object tree on each call, so nothing here goes stale when widgets appear or are switched off.
 * Paging callbacks are lent by one owner at a time, which is remembered only by its address.
 */
#include "engine/ui/FocusScope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Widgets whose middles lie within this share of the taller one's height stand in one row.
constexpr float kRowTolerance = 0.5f;

bool ReadsBefore(const Selectable* a, const Selectable* b) {
    const UiRect ra = a->rectTransform().ScreenRect();
    const UiRect rb = b->rectTransform().ScreenRect();
    const float rowGap = std::abs(ra.center().y - rb.center().y);
    // With heights 40 and 30 the limit is 20: middles 12 apart share a row and are ordered by x,
    // middles 25 apart are ordered by y.
    if (rowGap > kRowTolerance * std::max(ra.height, rb.height)) {
        return ra.center().y > rb.center().y;  // screen y grows upward: the upper row first
    }
    return ra.center().x < rb.center().x;
}

}  // namespace

std::vector<Selectable*> FocusScope::Selectables() const {
    std::vector<Selectable*> out;
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>()) {
        if (s->isActiveAndEnabled() && s->IsInteractable() && s->navigation != Selectable::Navigation::None)
            out.push_back(s);
    }
    std::stable_sort(out.begin(), out.end(), ReadsBefore);
    return out;
}

Selectable* FocusScope::FirstSelectable() const {
    // Containment is tested because `firstSelected` can refer to a widget outside this panel.
    // Navigation is not, so a widget the arrows skip can still be the first choice.
    auto usable = [this](Selectable* s) {
        return s && s->isActiveAndEnabled() && s->IsInteractable() && Contains(&s->gameObject());
    };
    // The panel's own choice may be a card still sliding in, not yet pressable: it is the one to focus.
    if (preferredFocus) {
        if (Selectable* s = preferredFocus(); s && s->isActiveAndEnabled() && Contains(&s->gameObject()))
            return s;
    }
    if (Selectable* s = firstSelected.get(); usable(s)) return s;
    const std::vector<Selectable*> all = Selectables();
    return all.empty() ? nullptr : all.front();
}

// Unlike Selectables(), this counts widgets that are not interactable, so a panel whose buttons
// are all disabled still has widgets.
bool FocusScope::HasWidgets() const {
    for (const Selectable* s : gameObject().GetComponentsInChildren<Selectable>()) {
        if (s->isActiveAndEnabled() && s->navigation != Selectable::Navigation::None) return true;
    }
    return false;
}

bool FocusScope::Contains(const GameObject* object) const {
    if (!object) return false;
    // The scope's own object counts as inside, so a widget on the panel object itself qualifies.
    return object == &gameObject() || object->transform().IsChildOf(transform());
}

void FocusScope::SetPager(const Component& owner, std::function<void()> left, std::function<void()> right,
                          std::function<Selectable*()> preferred) {
    _pager = &owner;
    pageLeft = std::move(left);
    pageRight = std::move(right);
    preferredFocus = std::move(preferred);
}

void FocusScope::ClearPager(const Component& owner) {
    // A deck hidden after another has taken over must not wipe the newer one's callbacks: if A
    // sets, B sets and A clears, B's paging stays.
    if (_pager != &owner) return;
    _pager = nullptr;
    pageLeft = nullptr;
    pageRight = nullptr;
    preferredFocus = nullptr;
}

void FocusScope::OnEnable() {
    if (Engine::Exists()) EventSystem::current().OpenScope(*this);
}

void FocusScope::OnDisable() {
    if (Engine::Exists()) {
        // Looks the event system up and tests the result, as there may be none left to tell.
        if (auto* events = Engine::Get().FindModule<EventSystem>()) events->CloseScope(*this);
    }
}

void FocusScope::Inspect(Inspector& inspector) const {
    inspector.Field("pages", pages());
    // Runs the same choice as real focusing, so inspecting a panel also calls `preferredFocus`.
    const Selectable* first = FirstSelectable();
    inspector.Field("firstSelectable", first ? first->gameObject().name : std::string());
}

}  // namespace engine
