/*
 * Switches toggles on and off and keeps the members of a group in step. Clicks and submits reach
 * Set through Flip and SetIsOn; Set asks the group's rule, stores the state, has the group switch
 * the others off, fades the graphic and informs listeners last. The group changes its other
 * members directly, not through Set, so the rule that protects the last one on does not block it.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // Setting the same state raises no event but snaps the graphic into place, ending up right
    // even if it had drifted.
    if (_isOn == on) {
        ShowGraphic(true);
        return;
    }
    ToggleGroup* g = _group.get();
    // The last toggle on in a group that may not be empty stays on.
    if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff) {
        bool anotherOn = false;
        for (Toggle* t : g->ActiveToggles()) anotherOn = anotherOn || t != this;
        if (!anotherOn) return;
    }
    // Stored before the group is told, so listeners of the toggles going off already see this one
    // on.
    _isOn = on;
    if (on && g && g->isActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    ShowGraphic(!isActiveAndEnabled());
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

// Null just leaves the old group. A toggle that is on when it joins wins over the one on there.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.get()) old->UnregisterToggle(*this);
    _group = group;
    if (group) {
        group->RegisterToggle(*this);
        if (_isOn && isActiveAndEnabled()) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.get()) g->UnregisterToggle(*this);
}

// These checks bind user input only; SetIsOn also works on a disabled toggle.
void Toggle::Flip() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Flip();
}

void Toggle::OnSubmit(BaseEventData&) {
    FlashPressed();
    Flip();
}

void Toggle::Inspect(Inspector& inspector) const {
    inspector.Field("isOn", _isOn);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::none_of(_toggles.begin(), _toggles.end(),
                     [&](const Ref<Toggle>& t) { return t.get() == &toggle; })) {
        _toggles.emplace_back(&toggle);
    }
}

// Also sweeps out references that have become empty.
void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Loops over a copy, because listeners may add or remove toggles meanwhile.
    for (auto& ref : std::vector<Ref<Toggle>>(_toggles)) {
        Toggle* t = ref.get();
        if (!t || t == &toggle || !t->_isOn) continue;
        t->_isOn = false;
        t->ShowGraphic(!t->isActiveAndEnabled());
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

// Active means switched on here; disabled toggles count too.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& ref : _toggles) {
        if (Toggle* t = ref.get(); t && t->_isOn) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to switch off the last one.
    allowSwitchOff = true;
    for (auto& ref : std::vector<Ref<Toggle>>(_toggles)) {
        if (Toggle* t = ref.get()) t->Set(false, notify);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (auto& ref : _toggles) {
        if (Toggle* t = ref.get(); t && t->isActiveAndEnabled()) {
            // Returning at once matters: a listener may have changed `_toggles`, making the loop's
            // iterator invalid.
            t->SetIsOn(true);
            return;
        }
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

}  // namespace engine
