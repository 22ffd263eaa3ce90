/*
 * Checks the lookups from names to key codes and back, from mouse button numbers to keys, and from
 * script words to pointer actions. These are plain function calls, so no engine or frame is
 * involved. Several spellings may lead to one key, while the way back gives a single name, and a
 * failed lookup yields an empty optional.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

using engine::KeyCode;
using engine::KeyFromName;
using engine::KeyName;

namespace {

TEST(KeyNames, EveryKeyHasANameThatLeadsBackToIt) {
    std::set<std::string> names;
    // Walks the enum by number, so a key code added below kKeyCodeCount is covered at once and
    // fails here until it has a unique name that leads back to it.
    for (int i = 1; i < engine::kKeyCodeCount; ++i) {
        auto key = static_cast<KeyCode>(i);
        std::string name(KeyName(key));
        EXPECT_NE(name, "None") << "key " << i << " has no name";
        EXPECT_EQ(KeyFromName(name), key) << name;
        // The second member of insert's result is false when the name is already in the set.
        EXPECT_TRUE(names.insert(name).second) << name << " names two keys";
    }
}

TEST(KeyNames, ScriptSpellingsFindTheirKeys) {
    struct Case {
        const char* name;
        KeyCode key;
    };
    const Case cases[] = {
        {"Return", KeyCode::Return},
        {"Enter", KeyCode::Return},
        {"return", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Esc", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow},
        {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow},
        {"DownArrow", KeyCode::DownArrow},
        {"A", KeyCode::A},
        {"z", KeyCode::Z},
        {"0", KeyCode::Alpha0},
        {"9", KeyCode::Alpha9},
        {"Alpha5", KeyCode::Alpha5},
        {"Keypad5", KeyCode::Keypad5},
        {"F12", KeyCode::F12},
        {"]", KeyCode::RightBracket},
        {"RightBracket", KeyCode::RightBracket},
        {"PageUp", KeyCode::PageUp},
        {"KeypadEnter", KeyCode::KeypadEnter},
        {"JoystickA", KeyCode::JoystickA},
        {"Mouse0", KeyCode::Mouse0},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
    // The way back picks one spelling: LeftArrow gives the short "Left", and Alpha3 gives the bare
    // digit.
    EXPECT_EQ(KeyName(KeyCode::LeftArrow), "Left");
    EXPECT_EQ(KeyName(KeyCode::Alpha3), "3");
}

TEST(KeyNames, UnknownNamesFindNothing) {
    // "AA" and "10" begin with valid names, so a matching prefix is not enough; " A" and "Return "
    // show that spaces are not trimmed.
    for (const char* name : {"", "Hyperspace", "AA", "F13", "10", " A", "Return "}) {
        EXPECT_FALSE(KeyFromName(name).has_value()) << "\"" << name << "\"";
    }
}

TEST(KeyNames, MouseButtonsAreKeys) {
    EXPECT_EQ(engine::MouseButtonKey(0), KeyCode::Mouse0);
    EXPECT_EQ(engine::MouseButtonKey(2), KeyCode::Mouse2);
    // Valid buttons run from 0 to 2; 3 and -1 lie just outside on either side.
    EXPECT_FALSE(engine::MouseButtonKey(3).has_value());
    EXPECT_FALSE(engine::MouseButtonKey(-1).has_value());
}

TEST(PointerActions, ScriptWordsParse) {
    EXPECT_EQ(engine::PointerActionFromName("down"), engine::PointerAction::Down);
    EXPECT_EQ(engine::PointerActionFromName("move"), engine::PointerAction::Move);
    EXPECT_EQ(engine::PointerActionFromName("up"), engine::PointerAction::Up);
    EXPECT_EQ(engine::PointerActionFromName("cancel"), engine::PointerAction::Cancel);
    // Case counts here, unlike for key names, where "return" finds Return.
    EXPECT_FALSE(engine::PointerActionFromName("Down").has_value());
    EXPECT_FALSE(engine::PointerActionFromName("press").has_value());
}

}  // namespace
