/*
 * Runs the whole app headless from a script of key presses and judges it by the JSON dump of the
 * run. Each test fills an Options with scene, script, length and a data folder in the fixture's
 * temporary directory, requires Run to return 0, then parses the dump and looks objects up by
 * path. Whatever a test wants to check must therefore appear in that dump.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// A desktop learner who plays with the keyboard alone, as the scenario runner presses the keys: the menu's
// panels take the focus, Left and Right page the cards, Return presses.
class KeyboardScenarioTest : public ::testing::Test {
protected:
    KeyboardScenarioTest() { engine::Log::SetEcho(false); }
    testing_support::TempDir temp;
};

// The pointer refers into the dump, so the dump must outlive it. Null means no object has that
// path, which is itself an answer for the boat that was not picked.
const json* Find(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"]) {
        if (o["path"] == path) return &o;
    }
    return nullptr;
}

TEST_F(KeyboardScenarioTest, FromTheStartScreenToSailingTheCruiserWithTheKeysAlone) {
    bowline::Options o;
    o.headless = true;
    o.scene = "MainMenu";
    o.script = std::string(BOWLINE_SOURCE_DIR) + "/tests/scenarios/keyboard_menu_to_free_sail.txt";
    o.seconds = 13.5f;
    o.dataDir = (temp / "data").string();
    o.dump = (temp / "end.json").string();
    ASSERT_EQ(bowline::Run(o), 0);

    std::ifstream in(temp / "end.json");
    const json dump = json::parse(in);
    EXPECT_EQ(dump["scene"], "FreeSail") << "Return on the boat page's Start sets sail";
    EXPECT_NE(Find(dump, "CruisingMonohull"), nullptr) << "Right and Return picked the third boat";
    EXPECT_EQ(Find(dump, "Catamaran"), nullptr);
    // Starts false, so a dump without the panel fails as well. The panel is matched by the end of
    // its path, whatever its parent.
    bool castOff = false;
    for (const auto& object : dump["objects"]) {
        const std::string path = object["path"];
        if (path.size() >= 13 && path.ends_with("/Instructions")) castOff = !object["active"].get<bool>();
    }
    EXPECT_TRUE(castOff) << "Return on the free-sailing start panel casts off";
}

TEST_F(KeyboardScenarioTest, ThePointsOfSailQuizIsReachedAndAnsweredWithTheKeysAlone) {
    bowline::Options o;
    o.headless = true;
    o.scene = "POS";
    o.script = std::string(BOWLINE_SOURCE_DIR) + "/tests/scenarios/keyboard_pos_quiz.txt";
    o.seconds = 8.5f;
    o.seed = 7;
    o.dataDir = (temp / "data").string();
    o.dump = (temp / "quiz.json").string();
    ASSERT_EQ(bowline::Run(o), 0);

    std::ifstream in(temp / "quiz.json");
    const json dump = json::parse(in);
    const json* manager = Find(dump, "POSModuleManager");
    ASSERT_NE(manager, nullptr);
    const json& fields = (*manager)["fields"]["POSModuleManager"];
    EXPECT_EQ(fields["modeName"], "Basic") << "Down and Return on the mode menu chose the easy quiz";
    EXPECT_EQ(fields["gameState"], "Playing");
    // Adding right and wrong answers counts the submissions without depending on which answers
    // were right.
    EXPECT_EQ(fields["corrects"].get<int>() + fields["incorrects"].get<int>(), 2) << "each Return submitted";
}

}  // namespace
