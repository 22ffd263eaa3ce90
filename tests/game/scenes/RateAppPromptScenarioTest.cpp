// The rate-the-app prompt in the running game: the tacking lesson played headless to its summary by the
// script in tests/scenarios, on a data folder whose preferences an earlier run left on disk, on a phone on
// its side and on a desktop. The tenth finished lesson after a significant one asks on a phone; a desktop
// only counts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "support/ScenarioRun.h"

namespace {

using nlohmann::json;
using testing_support::ScenarioRun;
using testing_support::ScenarioScript;

// The tack course sailed clean, then both award notices stepped through to the lesson's summary.
constexpr const char* kToTheSummary =
    "33 click GameManager/AwardNotificationScreen/Panel/ContinueButton\n"
    "34 click GameManager/AwardNotificationScreen/Panel/ContinueButton\n";
constexpr float kSummarySeconds = 36;
constexpr const char* kDialogButtons = "GameManager/RateUsDialog/RateUsPanel/Panel/";

class RateAppPromptScenarioTest : public ::testing::Test {
protected:
    RateAppPromptScenarioTest() { engine::Log::SetEcho(false); }
    ~RateAppPromptScenarioTest() override { engine::Application::SetDeviceKind(engine::DeviceKind::Desktop); }

    // Preferences as an earlier run wrote them (the run before that wrote no save file).
    void Seed(const json& values) const {
        std::filesystem::create_directories(run.temp / "data");
        run.temp.Write("data/preferences.json",
                       json{{"format", "bowline-preferences"}, {"version", 1}, {"values", values}}.dump());
    }
    // The lesson to its summary and `more` script lines after that, on a phone or a desktop.
    int PlayToTheSummary(bool phone, const std::string& more = {}, float seconds = kSummarySeconds) {
        std::string script = run.temp.Read("lesson.txt");
        if (script.empty()) {
            std::ifstream in(ScenarioScript("tackgybe_tack.txt"));
            std::string line;
            while (std::getline(in, line)) {
                if (line.find("quit") == std::string::npos) script += line + "\n";
            }
        }
        run.temp.Write("lesson.txt", script);
        run.temp.Write("run.txt", script + kToTheSummary + more);
        bowline::Options o = run.Options("TackGybe", (run.temp / "run.txt").string(), seconds);
        o.screenshot = (run.temp / "end.png").string();
        if (phone) {
            o.device = bowline::Options::Device::Handheld;
            o.width = 2340;
            o.height = 1080;
            o.safeInsets = bowline::SafeInsets{132, 0, 132, 63};
        } else {
            o.device = bowline::Options::Device::Desktop;
        }
        return bowline::Run(o);
    }
    json Preferences() const { return json::parse(run.temp.Read("data/preferences.json"))["values"]; }
    json Rating() const { return run.Fields("GameManager/RateUsDialog", "RateUsManager"); }
    json Summary() const { return run.Fields("GameManager/ModuleSummary", "ModuleSummary"); }

    ScenarioRun run;
};

struct PromptCase {
    const char* name;
    bool phone;
    json seeded;      // the preferences an earlier run left
    bool asked;       // the dialog is over the summary
    json countAfter;  // "courseCompletionCount" after this completion (null: still not kept)
};

TEST_F(RateAppPromptScenarioTest, TheTenthCompletionAsksOnAPhonesSummaryAndNowhereElse) {
    const json significant = {{"completedSignificantModule", "true"}, {"isFirstRun", "false"}};
    auto with = [&](json extra) {
        json values = significant;
        values.update(extra);
        return values;
    };
    const std::vector<PromptCase> cases = {
        {"the tenth on a phone", true, with({{"courseCompletionCount", 9}}), true, 10},
        {"the tenth on a desktop", false, with({{"courseCompletionCount", 9}}), false, 10},
        {"the ninth on a phone", true, with({{"courseCompletionCount", 8}}), false, 9},
        {"the eleventh on a phone", true, with({{"courseCompletionCount", 10}}), false, 1},
        {"after a review", true, with({{"courseCompletionCount", 9}, {"user_has_reviewed_app", 1}}), false,
         10},
        {"before any significant lesson", true, json{{"courseCompletionCount", 9}, {"isFirstRun", "false"}},
         false, 9},
        {"no significant lesson and no count", true, json{{"isFirstRun", "false"}}, false, nullptr},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A data folder of its own, with the lesson's awards still to earn, and a log of this run alone.
        std::filesystem::remove_all(run.temp / "data");
        engine::Log::Clear();
        Seed(c.seeded);
        ASSERT_EQ(PlayToTheSummary(c.phone), 0);
        ASSERT_EQ(Summary()["showing"], true) << "the script no longer reaches the summary";
        const json rating = Rating();
        ASSERT_FALSE(rating.is_null());
        EXPECT_EQ(rating["showing"], c.asked);
        const json stored = Preferences();
        if (c.countAfter.is_null())
            EXPECT_FALSE(stored.contains("courseCompletionCount")) << stored.dump();
        else
            EXPECT_EQ(stored.value("courseCompletionCount", -1), c.countAfter) << stored.dump();
        EXPECT_EQ(ScenarioRun::Logged("Try to show RateApp"),
                  c.asked || (c.phone && c.seeded.value("user_has_reviewed_app", 0) == 1));
        EXPECT_EQ(ScenarioRun::Logged("Analytics event rate_us_screen_shown: current_level=TackGybe"),
                  c.asked);
    }
}

TEST_F(RateAppPromptScenarioTest, OnThePhoneTheDialogAsksInItsFirstStateAndDecliningLeavesTheSummary) {
    Seed({{"completedSignificantModule", "true"}, {"isFirstRun", "false"}, {"courseCompletionCount", 9}});
    const std::string buttons = kDialogButtons;
    ASSERT_EQ(PlayToTheSummary(true,
                               "35.5 dump " + (run.temp / "asked.json").string() + "\n36 click " + buttons +
                                   "LeftButton\n37 click " + buttons + "LeftButton\n",
                               38),
              0);
    std::ifstream in(run.temp / "asked.json");
    const json asked = json::parse(in);
    std::map<std::string, std::string> texts;
    for (const auto& o : asked["objects"]) {
        if (o.contains("fields") && o["fields"].contains("Text"))
            texts[o["path"]] = o["fields"]["Text"]["text"];
    }
    EXPECT_EQ(texts[buttons + "Title"], "What do you think of Bowline?");
    EXPECT_EQ(texts[buttons + "LeftButton/Label"], "It's OK");
    EXPECT_EQ(texts[buttons + "RightButton/Label"], "I love it!");

    // "It's OK", then "No thanks": the dialog goes, the summary stays, and the next prompt waits its turn.
    EXPECT_EQ(Rating()["showing"], false);
    EXPECT_EQ(Summary()["showing"], true);
    EXPECT_EQ(Preferences().value("MinDaysUntilCanRateApp", ""), "30");
    EXPECT_TRUE(ScenarioRun::Logged("Clicked No Thanks. Can Rate Again in X Days: 30"));
    EXPECT_FALSE(Preferences().contains("user_has_reviewed_app"));
}

// The points-of-sail quiz, won and stepped through its two award notices: one completion, counted once on
// the summary, so the tenth asks there and not over the award notices.
TEST_F(RateAppPromptScenarioTest, AWonQuizCountsOnceAndAsksOnItsSummary) {
    Seed({{"completedSignificantModule", "true"}, {"isFirstRun", "false"}, {"courseCompletionCount", 9}});
    std::string script;
    std::ifstream in(ScenarioScript("pos_basic_quiz.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.find("quit") == std::string::npos) script += line + "\n";
    }
    script += "14.5 dump " + (run.temp / "awards.json").string() + "\n" +
              "15 click GameManager/AwardNotificationScreen/Panel/ContinueButton\n"
              "16 click GameManager/AwardNotificationScreen/Panel/ContinueButton\n";
    run.temp.Write("quiz.txt", script);
    bowline::Options o = run.Options("POS", (run.temp / "quiz.txt").string(), 18);
    o.seed = 7;
    o.device = bowline::Options::Device::Handheld;
    o.width = 2340;
    o.height = 1080;
    ASSERT_EQ(bowline::Run(o), 0);

    std::ifstream awards(run.temp / "awards.json");
    for (const auto& object : json::parse(awards)["objects"]) {
        if (object["path"] == "GameManager/RateUsDialog") {
            EXPECT_EQ(object["fields"]["RateUsManager"]["showing"], false) << "asked over the award notices";
        }
    }
    ASSERT_EQ(Summary()["showing"], true) << "the script no longer reaches the summary";
    EXPECT_EQ(Rating()["showing"], true);
    EXPECT_EQ(Preferences().value("courseCompletionCount", -1), 10);
}

}  // namespace
