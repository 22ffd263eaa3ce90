#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Shows the phrase of `localizationKey` in the text widget on the same object, and shows it anew whenever the
// learner picks another language (the phrase dictionary calls UpdateText on every one, hidden ones too).
class LocalizableText : public engine::Behaviour {
public:
    std::string localizationKey;

    // Re-reads the phrase into the widget; logs an error and changes nothing when the object has no text
    // widget.
    void UpdateText();
    // The widget, once found (null before the first update or when there is none).
    engine::Text* textComponent() const { return _textComponent.get(); }

    void Start() override;
    void OnEnable() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    engine::Ref<engine::Text> _textComponent;
};
