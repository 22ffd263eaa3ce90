#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click or submit flips it; its `graphic` (the check mark) shows while it is on. In a
// group, switching one on switches the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;
    EventList<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return _group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void Inspect(Inspector& inspector) const override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);
    void Flip();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

// Keeps at most one of its toggles on; with allowSwitchOff false, exactly one once any is on (pressing the
// one that is on leaves it on).
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Switches the others off after `toggle` came on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // With allowSwitchOff false and none on, switches the first on.
    void EnsureValidState();

    void Start() override;

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
