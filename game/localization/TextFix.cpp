/*
 * Writes a constant string into the Text component on the same object when Start runs. Both
 * behaviours share one helper, which logs an error when the object has no such component.
 */
#include "game/localization/TextFix.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {

void SetFixedText(engine::Behaviour& behaviour, const char* text) {
    if (auto* widget = behaviour.GetComponent<engine::Text>()) {
        widget->text = text;
    } else {
        engine::Log::Error(behaviour.gameObject().name + " has no Text component for its fixed text.");
    }
}

}  // namespace

void TextFix1::Start() {
    SetFixedText(*this, fixedText);
}
void TextFix2::Start() {
    SetFixedText(*this, fixedText);
}
