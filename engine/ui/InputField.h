#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Image;
class Text;

// A text entry box: pressing it takes the keyboard focus and shows a blinking caret; typed letters are
// checked one by one against the validation (a letter that does not fit is dropped), Backspace, Delete and
// the arrow keys edit, Enter submits a single-line field, Escape gives back the text it had when editing
// began. Leaving the field (the focus going elsewhere) ends the edit.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public ITextInputHandler {
public:
    enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // letters; 0 for none
    LineType lineType = LineType::SingleLine;
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 1;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    // Called for each typed letter after the built-in validation: return the letter to keep, or 0 to drop it.
    std::function<char32_t(const std::string& text, int charIndex, char32_t added)> onValidateInput;

    EventList<const std::string&> onValueChanged;
    EventList<const std::string&> onEndEdit;
    EventList<const std::string&> onSubmit;

    const std::string& text() const { return _text; }
    // Validates the whole text letter by letter and keeps what passes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType type);
    CharacterValidation characterValidation() const { return _validation; }
    void SetCharacterValidation(CharacterValidation validation);

    bool isFocused() const { return _focused; }
    bool editing() const override { return _focused; }
    // In letters, 0..length.
    int caretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    void ActivateInputField();
    void DeactivateInputField();

    // The letter kept when `added` is typed at `index` of `text` under a validation, or 0 for none.
    static char32_t Validate(CharacterValidation validation, const std::u32string& text, int index,
                             char32_t added);

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(UiKey key) override;
    void Inspect(Inspector& inspector) const override;

private:
    void Insert(const std::u32string& letters);
    void Changed();
    void UpdateLabel();
    void EnsureCaret();
    void EndEdit(bool submitted);
    std::string DisplayText() const;

    std::string _text;
    std::u32string _letters;
    std::string _textAtActivation;
    ContentType _contentType = ContentType::Standard;
    CharacterValidation _validation = CharacterValidation::None;
    bool _focused = false;
    int _caret = 0;
    float _blinkStart = 0;
    Ref<Image> _caretImage;
};

}  // namespace engine
