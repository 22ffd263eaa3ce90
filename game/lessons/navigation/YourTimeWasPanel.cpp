/*
 * Switches the result panel on and off through its child objects and leaves the panel's own object
 * alone. The _newFastestTime flag outlasts the call that sets it: SetNewFastestTime may come
 * before Show, which applies the flag again once every child is on. Hide clears it, so it must be
 * set anew for each run.
 */
#include "game/lessons/navigation/YourTimeWasPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/ui/Text.h"
#include "game/lessons/navigation/FastestTimesDisplay.h"

void YourTimeWasPanel::Awake() {
    if (!_instance) _instance = this;
}

void YourTimeWasPanel::OnDestroy() {
    // A later panel that never became the instance must not clear the first one's place.
    if (_instance.get() == this) _instance.reset();
}

void YourTimeWasPanel::SetChildrenActive(bool active) {
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject().SetActive(active);
}

void YourTimeWasPanel::Show() {
    _showing = true;
    SetChildrenActive(true);
    // SetChildrenActive has just turned both lines on; this turns one off again.
    SetNewFastestTime(_newFastestTime);
}

void YourTimeWasPanel::Hide() {
    _showing = false;
    SetChildrenActive(false);
    _newFastestTime = false;
}

void YourTimeWasPanel::SetTime(const std::string& time) {
    if (engine::Text* text = timeText.get()) text->text = time;
}

void YourTimeWasPanel::SetNewFastestTime(bool value) {
    _newFastestTime = value;
    if (engine::GameObject* message = newFastestTimeMsessage.get()) message->SetActive(value);
    if (engine::GameObject* fastest = fastestTimeDisplay.get()) {
        fastest->SetActive(!value);
        // It shows the time stored a moment ago, not the one it read when the scene opened.
        if (!value) {
            if (auto* display = fastest->GetComponent<FastestTimesDisplay>()) display->Refresh();
        }
    }
}

void YourTimeWasPanel::Inspect(engine::Inspector& inspector) const {
    inspector.Field("showing", _showing);
    inspector.Field("newFastestTime", _newFastestTime);
    if (const engine::Text* text = timeText.get()) inspector.Field("timeText", text->text);
}
