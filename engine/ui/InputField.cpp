/*
 * Runs an editable text box: it filters letters on entry, keeps a caret index, mirrors the text
 * into a label and reports changes through events. The decoded `_letters` are what editing works
 * on, and `_text` is their UTF-8 copy, re-encoded after each edit before the label and the
 * listeners see it. Text set from code is rebuilt letter by letter, while typed text goes through
 * Insert at the caret; both pass Validate. Focus opens an edit session that remembers the starting
 * text and begins platform text entry. EndEdit closes the session, whether it came from Enter,
 * Escape, deselection or disabling.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Time.h"
#include "engine/platform/TextEntry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
// Latin letters with accents and umlauts count as letters in names.
bool IsLetter(char32_t c) {
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit in the middle of the
    // accented letters.
    return IsAsciiLetter(c) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
bool IsLower(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}
char32_t ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // Capitals in this block lie 32 below their small letters. 0xDF and 0xFF have no such partner,
    // so they count as lower case but come back unchanged.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}
char32_t ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}
}  // namespace

// Judges one letter by its neighbours and by what the text already holds, never the finished text.
// Unfinished input such as "-" under Integer or "a@" under EmailAddress therefore passes, and
// whoever reads the value must cope with it.
char32_t InputField::Validate(CharacterValidation validation, const std::u32string& text, int index,
                              char32_t c) {
    const int length = static_cast<int>(text.size());
    index = std::clamp(index, 0, length);
    switch (validation) {
        case CharacterValidation::None:
            return c;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            bool minusAtStart = length > 0 && text[0] == '-';
            if (minusAtStart && index == 0) return 0;  // nothing goes before the sign
            if (IsDigit(c)) return c;
            if (c == '-' && index == 0 && !minusAtStart) return c;
            // A comma counts as the decimal separator and is stored as a point; once either is
            // present, further ones are dropped. "3,5" becomes "3.5", and "1.234,5" becomes
            // "1.2345".
            if (validation == CharacterValidation::Decimal && (c == '.' || c == ',') &&
                text.find_first_of(U".,") == std::u32string::npos) {
                return '.';
            }
            return 0;
        }
        case CharacterValidation::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
        case CharacterValidation::Name: {
            char32_t before = index > 0 ? text[index - 1] : U' ';
            char32_t after = index < length ? text[index] : U'\n';
            if (IsLetter(c)) {
                // Words start with a capital; the rest is lower case.
                if (before == U' ' || before == U'-') return ToUpper(c);
                // After an apostrophe the typed case stays, so both "O'Neil" and "D'amico" can be
                // entered.
                if (before == U'\'') return c;
                return IsLower(c) ? c : ToLower(c);
            }
            if (c == U'\'' || c == U'-') {
                if (index == 0 || before == U' ' || before == U'\'' || before == U'-' || after == U'\'' ||
                    after == U'-')
                    return 0;
                // A name holds at most one apostrophe, wherever it stands; hyphens may repeat as
                // long as they do not touch another mark.
                if (c == U'\'' && text.find(U'\'') != std::u32string::npos) return 0;
                return c;
            }
            if (c == U' ') {
                if (index == 0 || before == U' ' || before == U'\'' || before == U'-' || after == U' ')
                    return 0;
                return c;
            }
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if (IsAsciiLetter(c) || IsDigit(c)) return c;
            if (c == U'@') return text.find(U'@') == std::u32string::npos && index > 0 ? c : 0;
            static const std::u32string symbols = U"!#$%&'*+-/=?^_`{|}~";
            if (symbols.find(c) != std::u32string::npos) return c;
            if (c == U'.') {
                // Pretending that a dot precedes the text lets the test for two dots together also
                // refuse a dot at the start.
                char32_t before = index > 0 ? text[index - 1] : U'.';
                char32_t after = index < length ? text[index] : U'\n';
                // No dot at the start, no two dots together, none right around the @.
                if (before == U'.' || after == U'.' || before == U'@' || after == U'@') return 0;
                return c;
            }
            return 0;
        }
    }
    return 0;
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    switch (type) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            _validation = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            _validation = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            _validation = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            _validation = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            _validation = CharacterValidation::EmailAddress;
            break;
        case ContentType::Standard:
        case ContentType::Password:
            _validation = CharacterValidation::None;
            break;
    }
    // The text already held is filtered again under the new rule, without an event: "12a" becomes
    // "12" when a Standard field turns into IntegerNumber. The label is refreshed too, since the
    // content type decides whether it is masked.
    SetTextWithoutNotify(_text);
}

void InputField::SetCharacterValidation(CharacterValidation validation) {
    _validation = validation;
    // Choosing a validation directly drops the content type, and with it the masking that
    // DisplayText does for Password and Pin.
    _contentType = ContentType::Standard;
    SetTextWithoutNotify(_text);
}

void InputField::SetText(const std::string& text) {
    std::string before = _text;
    SetTextWithoutNotify(text);
    // Compares the filtered result, not the argument: setting "1a2" on an Integer field that holds
    // "12" raises no event.
    if (_text != before) onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    // Decoding into a separate string first matters because callers pass `_text` itself, which is
    // overwritten below.
    std::u32string letters = DecodeUtf8(text);
    _letters.clear();
    for (char32_t c : letters) {
        if (characterLimit > 0 && static_cast<int>(_letters.size()) >= characterLimit) break;
        if (c == U'\n' && lineType == LineType::SingleLine) continue;
        // Each letter is checked as if typed at the end of what has been kept so far, so a dropped
        // letter does not count as a neighbour or towards the limit. `onValidateInput` is not
        // consulted here.
        char32_t kept = Validate(_validation, _letters, static_cast<int>(_letters.size()), c);
        if (kept) _letters.push_back(kept);
    }
    _text = EncodeUtf8(_letters);
    _caret = std::clamp(_caret, 0, static_cast<int>(_letters.size()));
    UpdateLabel();
}

void InputField::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, static_cast<int>(_letters.size()));
    _blinkStart = Time::unscaledTime();
}

// Adds letters at the caret and moves it past each one kept. With "13", the caret at 1 and Integer
// validation, inserting "2x" gives "123" with the caret at 2. However many letters arrive
// together, listeners hear of one change.
void InputField::Insert(const std::u32string& letters) {
    bool changed = false;
    for (char32_t c : letters) {
        if (c == U'\r') continue;
        if (c == U'\n' && lineType != LineType::MultiLineNewline) continue;
        if (characterLimit > 0 && static_cast<int>(_letters.size()) >= characterLimit) break;
        // A newline skips Validate, where rules such as Integer or Name would refuse it, but it
        // still goes to `onValidateInput`.
        char32_t kept = c == U'\n' ? c : Validate(_validation, _letters, _caret, c);
        if (kept && onValidateInput) kept = onValidateInput(EncodeUtf8(_letters), _caret, kept);
        if (!kept) continue;
        _letters.insert(_letters.begin() + _caret, kept);
        ++_caret;
        changed = true;
    }
    if (changed) Changed();
}

void InputField::Changed() {
    _text = EncodeUtf8(_letters);
    // Restarting the blink keeps the caret lit while letters are being typed.
    _blinkStart = Time::unscaledTime();
    UpdateLabel();
    onValueChanged.Invoke(_text);
}

std::string InputField::DisplayText() const {
    if (_contentType == ContentType::Password || _contentType == ContentType::Pin) {
        // One star for each letter, not for each UTF-8 byte, so caret indices still match the
        // label's letters.
        return std::string(_letters.size(), '*');
    }
    return _text;
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        label->supportRichText = false;
        label->text = DisplayText();
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(_letters.empty());
}

void InputField::Start() {
    UpdateLabel();
}

void InputField::EnsureCaret() {
    // Created once, at the first activation that finds a text component; without one the field
    // still edits, but shows no caret.
    if (_caretImage || !textComponent) return;
    Text& label = *textComponent;
    GameObject& caret = GameObject::CreateWith<RectTransform>("Caret", label.transform().parent());
    auto& rt = static_cast<RectTransform&>(caret.transform());
    rt.SetSiblingIndex(label.transform().GetSiblingIndex() + 1);
    auto& image = caret.AddComponent<Image>();
    // The caret must not catch presses meant for the field beneath it.
    image.raycastTarget = false;
    image.color = caretColor;
    _caretImage = &image;
}

void InputField::LateUpdate() {
    Image* caret = _caretImage.get();
    if (!caret) return;
    Text* label = textComponent.get();
    bool visible = _focused && label && label->isActiveAndEnabled();
    if (visible && caretBlinkRate > 0) {
        // The phase runs from 0 to 1 in each blink and the caret shows in the first half. At 0.85
        // blinks per second that is about 0.59 s on and 0.59 s off. A rate of 0 or less leaves it
        // steadily lit.
        float phase = std::fmod((Time::unscaledTime() - _blinkStart) * caretBlinkRate, 1.0f);
        visible = phase < 0.5f;
    }
    caret->SetEnabled(visible);
    if (!label) return;
    // Place the caret beside the letter, in the label's parent space.
    float lineHeight = 0;
    Vector2 local = label->CaretLocalPosition(_caret, &lineHeight);
    auto& labelRt = label->rectTransform();
    auto& rt = caret->rectTransform();
    Vector3 world = labelRt.TransformPoint(Vector3(local, 0));
    RectTransform* parent = rt.parentRect();
    Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({caretWidth, lineHeight});
    Vector2 parentCentre = parent ? parent->rect().center() : Vector2(0);
    // With both anchors at the parent's middle, the anchored position counts from there, so the
    // centre is taken off the parent-space point.
    rt.SetAnchoredPosition(Vector2(inParent) - parentCentre);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Activating a field already being edited keeps the caret and the text Escape returns to, and
    // just restarts the blink.
    if (!_focused) {
        _focused = true;
        _textAtActivation = _text;
        _caret = static_cast<int>(_letters.size());
        // A phone's browser brings up its on-screen keyboard only for a text box of the page's own, placed
        // over the field. A field outside the interface's layout (no RectTransform) has no place to give.
        TextEntryArea place;
        if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
            const UiRect area = rect->ScreenRect();
            // Turns the vertical position round to count from the opposite screen edge: on a
            // screen 600 high, an area at y 100 with height 40 gets 460.
            place = {area.x, UiSystem::screenSize().y - area.y - area.height, area.width, area.height};
        }
        TextEntry::Begin(this, place);
    }
    _blinkStart = Time::unscaledTime();
    EnsureCaret();
    // OnSelect calls this method again; `_focused` is already set by then, so the session does not
    // begin twice.
    if (Engine::Exists() && EventSystem::current().currentSelectedGameObject() != &gameObject()) Select();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    EndEdit(false);
}

void InputField::EndEdit(bool submitted) {
    // Cleared before the events go out, so a listener that moves the focus away does not end the
    // edit a second time through OnDeselect. On Enter, `onSubmit` comes before `onEndEdit`.
    _focused = false;
    TextEntry::End(this);
    if (Image* caret = _caretImage.get()) caret->SetEnabled(false);
    if (submitted) onSubmit.Invoke(_text);
    onEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
    if (_focused) EndEdit(false);
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
    // Activation is refused on a disabled or non-interactable field, and then the caret stays put.
    if (!_focused) return;
    if (Text* label = textComponent.get()) {
        Vector2 local;
        if (label->rectTransform().ScreenPointToLocalPoint(eventData.position, local)) {
            // Runs after activation, which sends the caret to the end of the text, so the clicked
            // place wins.
            SetCaretPosition(label->CharIndexAtLocalPoint(local));
        }
    }
}

void InputField::OnSubmit(BaseEventData&) {
    if (!_focused) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!_focused) return;
    Insert(DecodeUtf8(utf8));
}

void InputField::OnKey(UiKey key) {
    if (!_focused) return;
    const int length = static_cast<int>(_letters.size());
    switch (key) {
        case UiKey::Backspace:
            if (_caret > 0) {
                _letters.erase(_letters.begin() + _caret - 1);
                --_caret;
                Changed();
            }
            break;
        case UiKey::Delete:
            if (_caret < length) {
                _letters.erase(_letters.begin() + _caret);
                Changed();
            }
            break;
        case UiKey::Left:
            // SetCaretPosition clamps, so the arrows need no check at either end of the text.
            SetCaretPosition(_caret - 1);
            break;
        case UiKey::Right:
            SetCaretPosition(_caret + 1);
            break;
        case UiKey::Home:
            SetCaretPosition(0);
            break;
        case UiKey::End:
            SetCaretPosition(length);
            break;
        case UiKey::Enter:
            if (lineType == LineType::MultiLineNewline) {
                Insert(U"\n");
            } else {
                EndEdit(true);
            }
            break;
        case UiKey::Escape: {
            std::string original = _textAtActivation;
            // Restores the text before ending the edit, so `onValueChanged` reports the return if
            // anything had changed and `onEndEdit` then carries the restored text.
            SetText(original);
            EndEdit(false);
            break;
        }
        case UiKey::Tab:
        case UiKey::Up:
        case UiKey::Down:
            break;
    }
}

void InputField::Inspect(Inspector& inspector) const {
    inspector.Field("text", _text);
    inspector.Field("isFocused", _focused);
}

}  // namespace engine
