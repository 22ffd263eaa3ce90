/*
 * Checks the limits and the wording of PrefKeys::UnexpectedValue, which gives back either nothing
 * or one sentence on why the value stored under a key does not belong there. A table pairs each
 * key with a function that stores a value and with the exact sentence expected. For each case the
 * loop empties the store, checks the absent key, stores the value and checks again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/save/PrefKeys.h"
#include "game/save/PrefValueCheck.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {

using engine::Preferences;

class PrefValueCheckTest : public testing_support::EngineTest {
protected:
    // Members are built before the constructor body runs, so dir already has its folder here.
    PrefValueCheckTest() { engine::Application::SetPersistentDataPath(dir.path().string()); }
    testing_support::TempDir dir;
};

TEST_F(PrefValueCheckTest, ValuesOfAnotherKindOrOutOfRangeAreNamedWithTheirKeyAndValue) {
    struct Case {
        std::string key;
        std::function<void(const std::string&)> store;
        const char* problem;  // none: the value is one the game writes itself
    };
    // This and the next two make a function that stores a fixed value under whatever key it is
    // given. The value is captured by copy, as the function outlives the call that made it.
    auto integer = [](int value) {
        return [value](const std::string& key) { Preferences::SetInt(key, value); };
    };
    auto decimal = [](float value) {
        return [value](const std::string& key) { Preferences::SetFloat(key, value); };
    };
    auto text = [](const char* value) {
        return [value](const std::string& key) { Preferences::SetString(key, value); };
    };
    const std::string music(PrefKeys::musicVolume), sfx(PrefKeys::sfxVolume),
        tiller(PrefKeys::tillerControls), boat(PrefKeys::currentBoat), firstRun(PrefKeys::isFirstRun),
        language(PrefKeys::language), reviewed(PrefKeys::userHasReviewedApp);
    // The ends of a range belong to it: 0 and 100 pass for a volume, while -40 and 101 are named.
    const Case cases[] = {
        {music, text("abc"),
         R"(Preference "musicVolume" holds the text "abc", but the game keeps an integer there)"},
        {music, decimal(0.5f),
         R"(Preference "musicVolume" holds the decimal 0.5, but the game keeps an integer there)"},
        {sfx, integer(-40),
         R"(Preference "sfxVolume" holds the integer -40, outside the range the game keeps there (0 to 100))"},
        {sfx, integer(101),
         R"(Preference "sfxVolume" holds the integer 101, outside the range the game keeps there (0 to 100))"},
        {sfx, integer(0), nullptr},
        {music, integer(100), nullptr},
        {tiller, integer(2),
         R"(Preference "tillerControls" holds the integer 2, outside the range the game keeps there (0 to 1))"},
        {boat, integer(-1),
         R"(Preference "current_boat" holds the integer -1, outside the range the game keeps there (0 or more))"},
        {language, integer(12),
         R"(Preference "language" holds the integer 12, but the game keeps a text there)"},
        {language, text("de"), nullptr},
        {firstRun, text("True"),
         R"(Preference "isFirstRun" holds the text "True", but the game keeps "true" or "false" there)"},
        {firstRun, text("false"), nullptr},
        // Only whether the flag is there counts, never what it holds.
        {reviewed, text("yes"), nullptr},
        {"someone else's key", text("x"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Several cases share a key, musicVolume for one, so the last case's value must go or the
        // check for an absent key would find it.
        Preferences::DeleteAll();
        EXPECT_EQ(PrefKeys::UnexpectedValue(c.key), std::nullopt) << "absent is always fine";
        c.store(c.key);
        std::optional<std::string> expected;
        // With a null problem expected stays empty, and the comparison below then demands that
        // nothing is reported.
        if (c.problem) expected = c.problem;
        EXPECT_EQ(PrefKeys::UnexpectedValue(c.key), expected);
    }
}

}  // namespace
