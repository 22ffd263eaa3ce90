/*
 * Polls the keys every frame and invokes the click event of the button on the same object. Update
 * picks the mode: useKeyDown clicks on a fresh press, otherwise a held key repeats, spaced by
 * timeOfLastClick. Both modes go through Click, which refuses a button the user could not press.
 */
#include "game/ui/popups/ClickButtonWithKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

void ClickButtonWithKey::Awake() {
    // Starting one interval back lets the first held key click without waiting.
    timeOfLastClick = -repeatTime;
}

bool ClickButtonWithKey::KeyWentDown() const {
    if (anyKey && engine::Input::anyKeyDown()) return true;
    for (engine::KeyCode key : keyCodes) {
        if (engine::Input::GetKeyDown(key)) return true;
    }
    return false;
}

bool ClickButtonWithKey::KeyHeld() const {
    if (anyKey && engine::Input::anyKey()) return true;
    for (engine::KeyCode key : keyCodes) {
        if (engine::Input::GetKey(key)) return true;
    }
    return false;
}

void ClickButtonWithKey::Update() {
    if (useKeyDown) {
        if (KeyWentDown()) Click();
    } else if (engine::Time::unscaledTime() - timeOfLastClick > repeatTime && KeyHeld()) {
        Click();
    }
}

void ClickButtonWithKey::Click() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return;
    if (const engine::CanvasGroup* group = engine::CanvasGroup::Nearest(gameObject());
        group && group->alpha <= 0) {
        return;
    }
    button->onClick.Invoke();
    // Reached only after a real click; a refused one does not restart the interval.
    timeOfLastClick = engine::Time::unscaledTime();
}

void ClickButtonWithKey::Inspect(engine::Inspector& out) const {
    out.Field("anyKey", anyKey);
    out.Field("useKeyDown", useKeyDown);
    out.Field("repeatTime", repeatTime);
    out.Field("timeOfLastClick", timeOfLastClick);
}
