#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/platform/TextEntry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

using Validation = InputField::CharacterValidation;

struct TypingCase {
    const char* name;
    Validation validation;
    const char* typed;
    const char* kept;
};
class Typing : public UiTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, KeepsOnlyTheLettersTheValidationAllows) {
    auto& go = Panel("Field", {300, 40});
    auto& field = go.AddComponent<InputField>();
    field.SetCharacterValidation(GetParam().validation);
    Tap({400, 300});
    ASSERT_TRUE(field.isFocused());
    // Letter by letter, as a keyboard delivers them.
    for (char32_t c : DecodeUtf8(GetParam().typed))
        EventSystem::current().TypeText(EncodeUtf8(std::u32string(1, c)));
    EXPECT_EQ(field.text(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(TypingCase{"Free", Validation::None, "Größe 5!", "Größe 5!"},
                      TypingCase{"Integer", Validation::Integer, "-12-3a4", "-1234"},
                      TypingCase{"Decimal", Validation::Decimal, "3.1.4,5", "3.145"},
                      TypingCase{"Alphanumeric", Validation::Alphanumeric, "ab_12 ö!", "ab12"},
                      TypingCase{"Name", Validation::Name, "anna  maria-o'neil", "Anna Maria-O'neil"},
                      TypingCase{"Email", Validation::EmailAddress, "@sk..ipper@@hafen.de ",
                                 "sk.ipper@hafen.de"}),
    [](const auto& shown) { return std::string(shown.param.name); });

class Field : public UiTest {
protected:
    Field() {
        auto& go = Panel("Email", {300, 40});
        field = &go.AddComponent<InputField>();
        auto& label = Panel("Text", go, {280, 30}, {0, 0}, {0.5f, 0.5f}, false);
        text = &label.AddComponent<Text>();
        text->raycastTarget = false;
        auto& hint = Panel("Placeholder", go, {280, 30}, {0, 0}, {0.5f, 0.5f}, false);
        placeholder = &hint.AddComponent<Text>();
        placeholder->raycastTarget = false;
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        field->onSubmit.AddListener([this](const std::string& s) { submitted.push_back(s); });
    }
    // A field still focused when the scene goes ends its edit and calls the listeners above, so the engine
    // must go before the vectors they write into.
    ~Field() override { engine.reset(); }
    void Type(const std::string& s) { EventSystem::current().TypeText(s); }
    void Key(UiKey k) { EventSystem::current().PressKey(k); }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ended, submitted;
};

TEST_F(Field, TypingEditsAtTheCaretAndShowsTheText) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Tap({400, 300});
    Type("Kiel");
    Key(UiKey::Left);
    Key(UiKey::Left);
    Key(UiKey::Backspace);
    Type("a");
    Key(UiKey::End);
    Key(UiKey::Delete);  // nothing after the caret
    EXPECT_EQ(field->text(), "Kael");
    EXPECT_EQ(field->caretPosition(), 4);
    Frame();
    EXPECT_EQ(text->text, "Kael");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(changes.back(), "Kael");
    // The caret is drawn beside the letters while focused.
    GameObject* caret = GameObject::FindAtPath("Canvas/Email/Caret");
    ASSERT_NE(caret, nullptr);
}

TEST_F(Field, EnterSubmitsAndLeavingEndsTheEdit) {
    Tap({400, 300});
    Type("a@b.de");
    Key(UiKey::Enter);
    EXPECT_EQ(submitted, std::vector<std::string>{"a@b.de"});
    EXPECT_EQ(ended, std::vector<std::string>{"a@b.de"});
    EXPECT_FALSE(field->isFocused());
    Tap({400, 300});
    Type("x");
    Tap({50, 50});  // pressing elsewhere takes the focus away
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended.back(), "a@b.dex");
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(Field, EscapeRestoresTheTextFromBeforeTheEdit) {
    field->SetText("alt");
    Tap({400, 300});
    Type("neu");
    Key(UiKey::Escape);
    EXPECT_EQ(field->text(), "alt");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(Field, LimitsPasswordsAndAFocusHandOffFromEndEdit) {
    field->characterLimit = 5;
    field->SetContentType(InputField::ContentType::Password);
    field->SetText("geheimnis");
    EXPECT_EQ(field->text(), "gehei");
    Frame();
    EXPECT_EQ(text->text, "*****");

    // Leaving one field hands the focus to the next, as a form does.
    auto& nextGo = Panel("Next", {300, 40}, {0, -100});
    auto& next = nextGo.AddComponent<InputField>();
    field->onEndEdit.AddListener([&](const std::string&) { next.Select(); });
    Tap({400, 300});
    Tap({50, 50});
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), &nextGo);
    EXPECT_TRUE(next.isFocused());
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

// Editing a field tells the platform where the field is (a phone's browser puts its hidden text box
// there for the on-screen keyboard), and ending the edit, however it ends, takes that back.
class PlatformTextEntry : public UiTest {
protected:
    InputField& AddField(const char* name, Vector2 position) {
        return Panel(name, {300, 40}, position).AddComponent<InputField>();
    }
};

TEST_F(PlatformTextEntry, EditingPlacesTheEntryOverTheFieldFromTheTopLeft) {
    auto& field = AddField("Field", {0, 100});
    EXPECT_FALSE(TextEntry::active());
    Tap({400, 400});
    ASSERT_TRUE(field.isFocused());
    ASSERT_TRUE(TextEntry::active());
    const TextEntryArea area = TextEntry::area();
    // 300 x 40 around (400, 400), counted up from the bottom of 800 x 600: its top is 180 from the top.
    EXPECT_FLOAT_EQ(area.x, 250);
    EXPECT_FLOAT_EQ(area.y, 180);
    EXPECT_FLOAT_EQ(area.width, 300);
    EXPECT_FLOAT_EQ(area.height, 40);
}

// A field outside the interface's layout (a plain transform, as a form built in code may have) still asks
// for the keyboard, with no place to give.
TEST_F(PlatformTextEntry, AFieldWithoutALayoutRectAsksForTheKeyboardWithoutAPlace) {
    auto& field = GameObject::Create("Loose").AddComponent<InputField>();
    field.ActivateInputField();
    ASSERT_TRUE(field.isFocused());
    ASSERT_TRUE(TextEntry::active());
    EXPECT_FLOAT_EQ(TextEntry::area().width, 0);
    EXPECT_FLOAT_EQ(TextEntry::area().height, 0);
    field.DeactivateInputField();
    EXPECT_FALSE(TextEntry::active());
}

TEST_F(PlatformTextEntry, EveryWayOfLeavingTheFieldEndsTheEntry) {
    struct Leaving {
        const char* how;
        std::function<void(InputField&)> leave;
    };
    const std::vector<Leaving> ways = {
        {"Enter", [](InputField&) { EventSystem::current().PressKey(UiKey::Enter); }},
        {"Escape", [](InputField&) { EventSystem::current().PressKey(UiKey::Escape); }},
        {"a tap elsewhere",
         [this](InputField&) {
             Tap({50, 50});
         }},
        {"the field hidden", [](InputField& f) { f.gameObject().SetActive(false); }},
        {"deactivated", [](InputField& f) { f.DeactivateInputField(); }},
    };
    for (const Leaving& way : ways) {
        SCOPED_TRACE(way.how);
        auto& field = AddField(way.how, {0, 0});
        Tap({400, 300});
        ASSERT_TRUE(TextEntry::active());
        way.leave(field);
        EXPECT_FALSE(field.isFocused());
        EXPECT_FALSE(TextEntry::active());
        field.gameObject().SetActive(false);  // out of the next one's way
    }
}

TEST_F(PlatformTextEntry, MovingToTheNextFieldKeepsTheEntryOnIt) {
    auto& first = AddField("First", {0, 100});
    auto& second = AddField("Second", {0, -100});
    Tap({400, 400});
    ASSERT_TRUE(first.isFocused());
    Tap({400, 200});
    ASSERT_TRUE(second.isFocused());
    ASSERT_TRUE(TextEntry::active());
    EXPECT_FLOAT_EQ(TextEntry::area().y, 380);
    // The first field ending late (its own End after the second's Begin) leaves the second's entry.
    first.DeactivateInputField();
    EXPECT_TRUE(TextEntry::active());
    second.DeactivateInputField();
    EXPECT_FALSE(TextEntry::active());
}

}  // namespace
}  // namespace ui_test
