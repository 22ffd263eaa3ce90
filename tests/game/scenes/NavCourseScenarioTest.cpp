// The harbour tour and the night course sailed from start to finish as the game runs headless: the scenario
// in tests/scenarios casts off, sails through every gate, picks up a star on the way and finishes; the
// course's record, the star award and the certificate picture are then read from the data folder, as the
// learner's device keeps them. The scenario itself was written by sailing the course with the course sailor
// of tests/support (RecordHarbourTour below, run by hand: --gtest_also_run_disabled_tests).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "app/FrameInput.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiSystem.h"
#include "game/lessons/navigation/CollectableStar.h"
#include "game/lessons/navigation/NavManager.h"
#include "game/lessons/navigation/WayPoint.h"
#include "game/lessons/navigation/WayPointGroup.h"
#include "game/scenes/SceneList.h"
#include "support/CourseSailor.h"
#include "support/TempDir.h"

namespace nav_course_scenario_test {
namespace {

using nlohmann::json;

// Ties a course's scene to the three things needed to check it: the id its record is saved under,
// the script that sails it, and the position, counted from zero, of its star award in the saved
// list.
struct Course {
    const char* scene;
    const char* levelID;
    const char* script;
    int starAward;
};
// The recording tests at the end and the rating test pick courses by index, so a change of order
// here would make them sail or overwrite another course's script.
const Course kCourses[] = {
    {SceneNames::HarborTour, "nav001", "nav001_harbour_tour.txt", 19},
    {SceneNames::NightCourse, "nav002", "nav002_night_course.txt", 22},
    {SceneNames::IslandTour, "nav003", "nav003_island_tour.txt", 25},
    {SceneNames::BviTour, "nav004", "nav004_bvi_tour.txt", 28},
    {SceneNames::TackMaster, "nav005", "nav005_tack_master.txt", 31},
};
// Points into the source tree, so the recorder writes the same file that the scenario tests
// replay.
std::string ScriptPath(const Course& course) {
    return std::string(BOWLINE_SOURCE_DIR).append("/tests/scenarios/").append(course.script);
}

class CourseScenario : public ::testing::Test {
protected:
    CourseScenario() { engine::Log::SetEcho(false); }

    // Only builds the options and runs nothing; callers hand the result to bowline::Run. The data
    // folder and the dump lie in the fixture's temporary directory, apart from the user's own.
    bowline::Options Run(const Course& course, float seconds) {
        bowline::Options o;
        o.headless = true;
        o.scene = course.scene;
        o.script = ScriptPath(course);
        o.seconds = seconds;
        o.dataDir = (temp / "data").string();
        o.dump = (temp / "dump.json").string();
        return o;
    }

    testing_support::TempDir temp;
};

TEST_F(CourseScenario, EachCourseIsSailedToItsFinishWithAStarAndItsCertificateIsSaved) {
    for (const Course& course : kCourses) {
        SCOPED_TRACE(course.scene);
        // The courses share one folder, so it is emptied first; otherwise the last course's stars
        // or certificate could pass for this one's.
        std::filesystem::remove_all(temp / "data");
        // The run is given 320 seconds, a little more than the 300 within which the course must be
        // finished.
        ASSERT_EQ(bowline::Run(Run(course, 320)), 0);
        std::ifstream in(temp / "dump.json");
        const json dump = json::parse(in);
        const json* manager = nullptr;
        for (const auto& o : dump["objects"]) {
            if (o["path"] == "NavManager") manager = &o;
        }
        ASSERT_NE(manager, nullptr);
        const json& fields = (*manager)["fields"]["NavManager"];
        ASSERT_EQ(fields["gameState"], 2) << "the scenario no longer reaches the finish";
        const float time = fields["elapsedTime"].get<float>();
        EXPECT_GT(time, 60);
        EXPECT_LT(time, 300);

        pugi::xml_document save;
        ASSERT_TRUE(save.load_file((temp / "data" / "level_save_data.xml").c_str()));
        // Stays empty if no saved record carries this course's id, and an empty node tests as
        // false below.
        pugi::xml_node record;
        for (pugi::xml_node r : save.child("root").child("levels").children("navModuleSaveData")) {
            if (std::string(r.child_value("levelID")) == course.levelID) record = r;
        }
        ASSERT_TRUE(record) << "no record of the harbour tour";
        // One time for each boat. The data folder was empty and only the day sailor has sailed, so
        // the other two must still be 0.
        std::vector<float> fastest;
        for (pugi::xml_node t : record.child("fastestTimes").children())
            fastest.push_back(t.text().as_float());
        ASSERT_EQ(fastest.size(), 3u);
        EXPECT_NEAR(fastest[0], time, 0.01f) << "the day sailor's time";
        EXPECT_EQ(fastest[1], 0);
        EXPECT_EQ(fastest[2], 0);
        // A missing element reads as -1 and so fails the lower bound, where a default of 0 would
        // look like a course sailed without tacking.
        const int tacks = record.child("fewestTacks").text().as_int(-1);
        EXPECT_GE(tacks, 1) << "the beat up the channel needs a tack";
        EXPECT_LT(tacks, 20);
        std::vector<std::string> stars;
        for (pugi::xml_node s : record.child("inGameStars").children()) stars.push_back(s.text().as_string());
        ASSERT_EQ(stars.size(), 3u);
        EXPECT_EQ(stars[0], "true") << "the star between the second and third gates";
        int starAward = -1, index = 0;
        for (pugi::xml_node a : save.child("root").child("awards").children("award")) {
            // The index advances on every award, so the match goes by position in the list. If the
            // list is too short, starAward stays at -1 and fails below.
            if (index++ == course.starAward) starAward = a.child("currentStars").text().as_int(-1);
        }
        EXPECT_GE(starAward, 1);

        // The certificate: in the data folder and in the run's own pictures folder, never the user's.
        std::filesystem::path picture;
        // Only the start and the extension of the file name are fixed, so the folder is searched
        // for them. The same file name must then turn up in the pictures folder.
        for (const auto& entry : std::filesystem::directory_iterator(temp / "data")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("screen_1000x1000_", 0) == 0 && entry.path().extension() == ".png")
                picture = entry.path();
        }
        ASSERT_FALSE(picture.empty()) << "no certificate in the data folder";
        EXPECT_TRUE(std::filesystem::exists(temp / "data" / "Pictures" / "Bowline" / picture.filename()));
        const std::optional<engine::Texture2D> image = engine::Texture2D::LoadPNG(picture);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 1000);
        EXPECT_EQ(image->height, 1000);
        // The course's text is drawn on the card: the card's dark middle holds light letters.
        int light = 0;
        // Takes every second pixel each way: 65 rows of 350, or 22,750 samples. The 300 required
        // below are little more than one in a hundred, which thin lettering can reach and an empty
        // dark card cannot.
        for (int y = 730; y < 860; y += 2) {
            for (int x = 150; x < 850; x += 2) {
                const engine::Color c = image->GetPixel(x, y);
                // All three channels must be high, so a bright colour does not count as lettering.
                if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++light;
            }
        }
        EXPECT_GT(light, 300) << "no time written on the certificate";
        bool logged = false;
        for (const auto& line : dump["log"]) {
            if (line["text"].get<std::string>().find("Plugin: Cert Image finished saving to") !=
                std::string::npos)
                logged = true;
        }
        EXPECT_TRUE(logged);
    }
}

// A finished course counts once towards the rate-the-app cycle: the learner clicks through the two award
// notifications to the summary, and the count stands at 1 (the course's own finish used to count it as well).
TEST_F(CourseScenario, AFinishedCourseCountsOnceTowardsTheRatingPrompt) {
    const Course& course = kCourses[0];
    std::ifstream recorded(ScriptPath(course));
    std::stringstream script;
    // The clicks go after the recorded lines, at times that must fall once the course is finished
    // and the notifications are up. If a new recording finishes later, these times and the length
    // of the run have to move with it.
    script << recorded.rdbuf() << "141 click GameManager/AwardNotificationScreen/Panel/ContinueButton\n"
           << "142 click GameManager/AwardNotificationScreen/Panel/ContinueButton\n";
    const std::filesystem::path scriptFile = temp / "to_summary.txt";
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the run reads it.
    std::ofstream(scriptFile) << script.str();
    // Leaves three seconds after the second click for the summary to appear.
    bowline::Options options = Run(course, 145);
    options.script = scriptFile.string();
    ASSERT_EQ(bowline::Run(options), 0);

    std::ifstream in(temp / "dump.json");
    const json dump = json::parse(in);
    bool summaryShown = false;
    for (const auto& o : dump["objects"]) {
        if (o["path"] == "GameManager/ModuleSummary/Panel/Buttons/MainMenuButton") summaryShown = o["active"];
    }
    EXPECT_TRUE(summaryShown) << "the summary did not come up after the award notifications";
    std::ifstream prefs(temp / "data" / "preferences.json");
    const json stored = json::parse(prefs);
    EXPECT_EQ(stored["values"]["completedSignificantModule"], "true");
    // Exactly 1: a count of 2 would mean the finish and the summary had both added to it.
    EXPECT_EQ(stored["values"]["courseCompletionCount"], 1);
}

// Writes the scenario: sails the tour with the course sailor, frame by frame as the runner steps a
// headless run, and records every change of the keys it holds.
void Record(const Course& course) {
    engine::Log::SetEcho(false);
    testing_support::TempDir temp;
    // Uses the default seed, as the scenario tests do by leaving the seed alone, so recording and
    // replay start from the same random state.
    engine::Engine engine(bowline::Options{}.seed);
    engine::Application::SetHeadless(true);
    ASSERT_TRUE(engine::Application::SetPersistentDataPath((temp / "data").string()));
    RegisterGameScenes();
    engine::DataFolder::ClaimForWriting();
    engine::UiSystem::SetScreenSize({1280, 720});
    const std::string opening = "1.0 click HUD/Instructions/Panel/StartButton\n";
    // Plays the very line that is written at the head of the script, so the replay casts off at
    // the same moment as the recording.
    bowline::ScriptPlayer player(*bowline::ParseScript(opening).script);
    engine::SceneManager::LoadScene(course.scene);
    std::ostringstream lines;
    lines << "# The harbour tour, sailed by the course sailor of tests/support (NavCourseScenarioTest "
             "records it):\n"
             "# cast off, the reach and the run through the first three gates with the star between them, "
             "back\n"
             "# west and the beat up the channel to the finish.\n"
          << opening;
    // The axes as last written to the script; a line is added only when the sailor's answer
    // differs from them.
    engine::Vector2 held{0, 0};
    std::unique_ptr<testing_support::CourseSailor> sailor;
    // Runs parallel to the sailor's places, entry for entry, with null where the place is the star
    // and not a gate.
    std::vector<engine::Ref<WayPoint>> gates;
    std::string error;
    long frame = 0;
    // At 60 frames a second this is seven minutes of sailing, after which a course that cannot be
    // finished is given up.
    for (; frame < 60 * 420; ++frame) {
        ASSERT_TRUE(player.ApplyDue(engine::Time::unscaledTime(), 720, error)) << error;
        auto* manager = dynamic_cast<NavManager*>(BaseLevelManager::instance());
        // The sailor is made once, on the first frame of play, because the gates and stars are
        // read from the running level.
        if (!sailor && manager && manager->gameState() == NavManager::GameState::Gameplay) {
            std::vector<testing_support::CourseSailor::Place> places;
            for (const auto& gate : manager->wayPoints->waypoints) {
                places.push_back({gate->transform().position(), 8});
                gates.push_back(gate);
                // Puts the first star in after the second gate, so the places run gate, gate,
                // star, gate. The null keeps both lists in step; without it each later gate would
                // be checked against the wrong place.
                if (gates.size() == 2) {
                    places.push_back({manager->collectableStars[0]->transform().position(), 4});
                    gates.push_back(nullptr);
                }
            }
            sailor = std::make_unique<testing_support::CourseSailor>(places);
        }
        if (sailor) {
            // Moves on from gates the game already counts as reached, even if the sailor has not
            // got to their centre. A null entry stops the loop, so the star is never skipped this
            // way.
            while (!sailor->done() && gates[sailor->next()] && gates[sailor->next()]->reached())
                sailor->Skip();
            const engine::Vector2 now = sailor->Frame();
            // Half a frame early, so that rounding to four decimals cannot push the key into the
            // next frame. A change on frame 120 is written as 1.9917, between frame 119 at 1.9833
            // and frame 120 at 2.0.
            const double at = (static_cast<double>(frame) - 0.5) / 60.0;
            if (now.x != held.x)
                lines << std::fixed << std::setprecision(4) << at << " axis Horizontal " << now.x << "\n";
            if (now.y != held.y)
                lines << std::fixed << std::setprecision(4) << at << " axis Vertical " << now.y << "\n";
            held = now;
        }
        // The step comes after the keys are noted, and its length is the one the times in the
        // script are reckoned by.
        engine.Step(1.0f / 60.0f);
        if (manager && manager->gameState() == NavManager::GameState::Win) break;
    }
    auto* manager = dynamic_cast<NavManager*>(BaseLevelManager::instance());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameState(), NavManager::GameState::Win);
    // Centres the helm half a second, or 30 frames, after the finish.
    lines << std::fixed << std::setprecision(4) << (frame + 30) / 60.0 << " axis Horizontal 0\n";
    std::ofstream(ScriptPath(course)) << lines.str();
    std::cout << "finished in " << manager->elapsedTime << " s, " << manager->runTacks()
              << " tacks; script written to " << ScriptPath(course) << "\n";
}

// The DISABLED_ prefix keeps an ordinary test run from overwriting the script in the source tree.
TEST(CourseRecording, DISABLED_RecordHarbourTour) {
    Record(kCourses[0]);
}

TEST(CourseRecording, DISABLED_RecordNightCourse) {
    Record(kCourses[1]);
}

TEST(CourseRecording, DISABLED_RecordIslandTour) {
    Record(kCourses[2]);
}

TEST(CourseRecording, DISABLED_RecordBviTour) {
    Record(kCourses[3]);
}

TEST(CourseRecording, DISABLED_RecordTackMaster) {
    Record(kCourses[4]);
}

}  // namespace
}  // namespace nav_course_scenario_test
