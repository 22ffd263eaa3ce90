/*
 * Binds a phrase key to a text widget. Start, OnEnable and the manager's language change all go
 * through UpdateText, which asks the manager for the phrase.
 */
#include "game/localization/LocalizableText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"

void LocalizableText::Start() {
    _textComponent = GetComponent<engine::Text>();
    UpdateText();
}

void LocalizableText::OnEnable() {
    // Before Start the widget is not known yet; Start shows the phrase then.
    if (_textComponent) UpdateText();
}

void LocalizableText::UpdateText() {
    // The manager also updates hidden texts, whose Start may not have run, so the widget is looked
    // up here when needed.
    if (!_textComponent) _textComponent = GetComponent<engine::Text>();
    if (!_textComponent) {
        engine::Log::Error("LocalizedText: " + gameObject().name +
                           " does not have an attached Text component.");
        return;
    }
    _textComponent->text = LocalizationManager::GetPhrase(localizationKey, this);
}

void LocalizableText::Inspect(engine::Inspector& inspector) const {
    inspector.Field("localizationKey", localizationKey);
}
