// A navigation course's manager on a small course: the win after the delay, the record of times per boat,
// the fewest tacks and the stars, the time, tack and star awards, and the result panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/lessons/navigation/CollectableStar.h"
#include "game/lessons/navigation/FastestTimesDisplay.h"
#include "game/lessons/navigation/NavManager.h"
#include "game/lessons/navigation/WayPoint.h"
#include "game/lessons/navigation/WayPointGroup.h"
#include "game/lessons/navigation/YourTimeWasPanel.h"
#include "game/sailing/PlayerBoat.h"
#include "game/sailing/PlayerBoatChanger.h"
#include "game/sailing/SailingTest.h"
#include "game/save/SaveDataManager.h"

namespace navigation_manager_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The boat, group and manager pointers own nothing and refer to objects in the open scene. A test
// that opens the scene again has to clear boat, make the HUD anew and call MakeCourse before it
// uses them.
class NavManagerTest : public sailing_test::SailingTest {
protected:
    NavManagerTest() {
        hud = MakeHud();
        // The registered scene builds nothing, so whatever a test needs comes from MakeCourse and
        // Boat.
        engine::SceneManager::Register("NavTest", 120, [](engine::Scene&) {});
        Open("NavTest");
        // Times are stored by boat index, so each test starts from the first boat, whose time is
        // fastestTimes[0].
        SetBoat(0);
    }

    // The course: `gates` gates far from the boat (the tests reach them by hand) and three stars.
    NavManager& MakeCourse(const std::string& levelID = "nav001", int gates = 3, int stars = 3) {
        GameObject& gateObject = GameObject::Create("Gates");
        group = &gateObject.AddComponent<WayPointGroup>();
        for (int i = 0; i < gates; ++i) {
            GameObject& g = GameObject::Create("Gate" + std::to_string(i + 1), &gateObject.transform());
            // Three gates stand at x = 500, 540 and 580. They get no collider here; the tests call
            // Reached on them instead.
            g.transform().SetPosition({500.0f + 40.0f * static_cast<float>(i), 0, 0});
            group->waypoints.emplace_back(&g.AddComponent<WayPoint>());
        }
        GameObject& starsObject = GameObject::Create("Stars");
        for (int i = 0; i < stars; ++i) {
            GameObject& s = GameObject::Create("Star" + std::to_string(i + 1), &starsObject.transform());
            // The stars stand at z = 0, 40 and 80. With a pick-up radius of 4 their volumes lie
            // well apart, so a boat at one star touches no other.
            s.transform().SetPosition({-500.0f, 1, 40.0f * static_cast<float>(i)});
            auto& pickUp = s.AddComponent<engine::SphereCollider>();
            pickUp.SetIsTrigger(true);
            pickUp.SetRadius(4);
            s.AddComponent<CollectableStar>();
        }
        GameObject& object = GameObject::Create("NavManager");
        // The object stays inactive until its fields are filled, so that the manager comes to life
        // with its level ID, gates and stars already known.
        object.SetActive(false);
        NavManager& m = object.AddComponent<NavManager>();
        m.levelID = levelID;
        m.levelName = "Harbor Tour";
        m.wayPoints = group;
        m.collectableStarsParent = &starsObject;
        // The tests read these awards back by number through Stars: 19 for stars, 20 and 21 for
        // the easy and hard time, 34 for tacks.
        m.starAwardIndex = 19;
        m.easyTimeAwardIndex = 20;
        m.easyAwardTime = 180;
        m.hardTimeAwardIndex = 21;
        m.hardAwardTime = 120;
        m.easyTackAwardIndex = 34;
        m.easyTackAwardLimit = 10;
        // Without a countdown the seconds sailed after StartGame are the seconds on the clock,
        // which Run depends on.
        m.countdonwTime = 0;
        object.SetActive(true);
        // The listener holds a Ref and tests it before the call, so a group that completes after
        // its manager is gone wins nothing.
        engine::Ref<NavManager> ref(m);
        group->OnGroupCompleted.AddListener([ref](WayPointGroup&) {
            if (ref) ref->WinGame();
        });
        // This counts finished courses over the whole test, not per run. A win that is still
        // waiting out its delay is not in it yet.
        m.OnCourseCompleted.AddListener([this](NavManager&) { ++completions; });
        Steps(2);
        manager = &m;
        return m;
    }

    // The learner's sailboat, held still so that no gate or star is reached by chance.
    NavBoatControl& Boat() {
        // The boat is built on the first call and handed out again afterwards. SetBoat therefore
        // changes the chosen index only, not the boat that is sailing.
        if (!boat) {
            boat = &MakeBoat(0, 0, "DaySailor");
            auto& handle = boat->gameObject().AddComponent<PlayerBoat>();
            handle._boatName = "Day Sailor";
            handle._rigidbody = boat->gameObject().GetComponent<engine::Rigidbody>();
            boat->SetAsInstance();
        }
        return *boat;
    }

    // The changer is needed just for this one call. The choice outlives the destroyed object and
    // decides which entry of fastestTimes is written and shown.
    void SetBoat(int index) {
        GameObject& object = GameObject::Create("Changer");
        auto& changer = object.AddComponent<PlayerBoatChanger>();
        changer.playerBoatTemplates = {"DaySailorX", "CatamaranX", "CruiserX"};
        changer.SetPlayerBoat(index);
        engine::Destroy(object);
    }

    // Sails a run of about `seconds` and passes the last gate.
    void Run(float seconds) {
        // MakeCourse must have run first, as manager and group are null until then. A call after
        // an earlier win starts a new run.
        manager->StartGame();
        SailFor(seconds);
        // Reaching the last gate counts the gates before it too, which completes the group and so
        // calls WinGame through the listener in MakeCourse.
        group->waypoints.back()->Reached();
        // The win comes only once winDelay has passed; the extra tenth of a second carries the run
        // beyond it.
        SailFor(manager->winDelay + 0.1f);
    }

    // The tests use the result without a null check, so the course's record must exist by the time
    // this is called.
    std::unique_ptr<NavModuleSaveData> Record(const std::string& levelID = "nav001") {
        return ModuleSaveDataAs<NavModuleSaveData>(SaveDataManager::instance().GetLevelSaveData(levelID));
    }
    static int Stars(int award) { return SaveDataManager::instance().GetAwardData(award)->currentStars; }

    Hud hud;
    NavBoatControl* boat = nullptr;
    WayPointGroup* group = nullptr;
    NavManager* manager = nullptr;
    int completions = 0;
};

TEST_F(NavManagerTest, AFinishStoresItsTimeAndASlowerOneKeepsTheBetter) {
    Boat();
    MakeCourse();
    ASSERT_EQ(manager->gameState(), NavManager::GameState::Instructions);
    Run(30);
    ASSERT_EQ(manager->gameState(), NavManager::GameState::Win);
    EXPECT_TRUE(manager->completedCourse);
    EXPECT_NEAR(manager->elapsedTime, 30, 0.1f) << "the clock stops at the last gate, not after the delay";
    EXPECT_NEAR(Record()->fastestTimes[0], manager->elapsedTime, 1e-3f);
    EXPECT_TRUE(engine::Log::Contains("win state"));

    // The same manager runs again: the clock starts from zero, giving 45 and not 75, and the gates
    // can be reached anew. The slower run still counts as a completion but leaves the stored 30
    // alone.
    Run(45);
    EXPECT_NEAR(manager->elapsedTime, 45, 0.1f);
    EXPECT_NEAR(Record()->fastestTimes[0], 30, 0.1f);
    EXPECT_EQ(completions, 2);
}

TEST_F(NavManagerTest, TheLastGateTwiceWithinTheDelayWinsOnce) {
    Boat();
    MakeCourse();
    manager->StartGame();
    SailFor(5);
    manager->WinGame();
    SailFor(0.3f);
    // This second call falls 0.3 seconds into the delay. The check 1.2 seconds later is 1.5
    // seconds after the first call, and the 2 seconds after that would bring out a second win if
    // this call had queued one.
    manager->WinGame();
    EXPECT_TRUE(manager->winPending());
    SailFor(1.2f);
    EXPECT_EQ(manager->gameState(), NavManager::GameState::Win);
    SailFor(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(NavManagerTest, SinkingWithinTheDelayCancelsTheWinAndTheGatesStartAgain) {
    NavBoatControl& b = Boat();
    MakeCourse();
    manager->StartGame();
    SailFor(5);
    group->waypoints.back()->Reached();
    ASSERT_TRUE(manager->winPending());
    b.Sink();
    // The pending win is dropped inside Sink itself, as no time passes between the two lines.
    EXPECT_FALSE(manager->winPending());
    SailFor(8);  // down and back at the respawn point
    EXPECT_EQ(manager->gameState(), NavManager::GameState::Gameplay);
    EXPECT_EQ(group->reachedCount(), 0) << "the boat came back: the gates start again";
    EXPECT_EQ(completions, 0);
    // StartGame is not called again: the run goes on after the respawn and can still be won.
    group->waypoints.back()->Reached();
    SailFor(1.2f);
    EXPECT_EQ(manager->gameState(), NavManager::GameState::Win);
}

// The order of the rows matters, because earned stars stay. The boats that must earn nothing come
// first, though their 60 and 100 seconds beat both limits. Then boat 0 earns the easy award with
// 150 seconds (under 180, over 120) and the hard one with 100, while the easy award stays at one
// star.
TEST_F(NavManagerTest, TimesAreKeptPerBoatAndOnlyTheFirstBoatEarnsTimeAwards) {
    struct Case {
        int boat;
        float seconds;
        int easy, hard;  // the time awards' stars after the run
    };
    // With boat 1 and 2 no time award; the tack award comes with any boat.
    for (const Case c : {Case{1, 60, 0, 0}, Case{2, 100, 0, 0}, Case{0, 150, 1, 0}, Case{0, 100, 1, 1}}) {
        SetBoat(c.boat);
        Steps(2);
        Boat();
        // One course serves all four runs, so their times gather in a single record.
        if (!manager) MakeCourse();
        Run(c.seconds);
        EXPECT_EQ(Stars(20), c.easy) << "boat " << c.boat << " in " << c.seconds;
        EXPECT_EQ(Stars(21), c.hard) << "boat " << c.boat << " in " << c.seconds;
        EXPECT_EQ(Stars(34), 1) << "fewest tacks 0 is below the limit of 10, with any boat";
    }
    const auto record = Record();
    // Boat 0 sailed 150 and then 100 seconds, and the faster run replaced the slower. The other
    // two boats keep their own single times.
    EXPECT_NEAR(record->fastestTimes[0], 100, 0.2f);
    EXPECT_NEAR(record->fastestTimes[1], 60, 0.2f);
    EXPECT_NEAR(record->fastestTimes[2], 100, 0.2f);
    // Zero tacks is a real result here and has to be stored as one, not taken for a missing entry.
    EXPECT_EQ(record->fewestTacks, 0);
}

TEST_F(NavManagerTest, ACollectedStarRaisesTheStarAwardAndStaysHiddenNextTime) {
    NavBoatControl& b = Boat();
    MakeCourse();
    manager->StartGame();
    // Sail the boat into the second star.
    b.transform().SetPosition({-500, 0, 30});
    // At z = 30 the boat is still 6 units short of the second star's volume, which begins at z =
    // 36. The next move takes it in.
    SailFor(0.5f);
    b.transform().SetPosition({-500, 0, 40});
    SailFor(2);
    EXPECT_TRUE(manager->collectableStars[1]->collected());
    EXPECT_EQ(Stars(19), 1);
    const auto record = Record();
    // The record holds one flag per star, in the order of collectableStars.
    ASSERT_EQ(record->inGameStars.size(), 3u);
    EXPECT_FALSE(record->inGameStars[0]);
    EXPECT_TRUE(record->inGameStars[1]);
    EXPECT_FALSE(manager->collectableStars[1]->gameObject().activeSelf()) << "gone after its flourish";

    // The course opened again: that star stays hidden, the others show.
    Open("NavTest");
    // Boat builds a new boat only when this pointer is null, so without this line it would return
    // the one from the scene before.
    boat = nullptr;
    hud = MakeHud();
    Boat();
    MakeCourse();
    EXPECT_TRUE(manager->collectableStars[0]->gameObject().activeSelf());
    EXPECT_FALSE(manager->collectableStars[1]->gameObject().activeSelf());
    EXPECT_TRUE(manager->collectableStars[2]->gameObject().activeSelf());
    // The record has three flags for three stars, so the mismatch error must not appear.
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "does not match"));
}

TEST_F(NavManagerTest, ARecordWithFewerStarFlagsLogsTheMismatchAndLeavesTheExtraStarsVisible) {
    // The record is stored before the course is made, because the manager compares it with the
    // stars as it starts. Star 0 has a true flag and is hidden, star 1 has a false one, and star 2
    // has none and so stays visible.
    NavModuleSaveData old(2, "nav001", "NavTest");
    old.inGameStars = {true, false};
    SaveDataManager::instance().SetLevelSaveData(old);
    Boat();
    MakeCourse();
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error,
        "The amount of stars in save data does not match the amount of stars in the scene."));
    EXPECT_FALSE(manager->collectableStars[0]->gameObject().activeSelf());
    EXPECT_TRUE(manager->collectableStars[1]->gameObject().activeSelf());
    EXPECT_TRUE(manager->collectableStars[2]->gameObject().activeSelf());
    // A star beyond the record is logged and kept out of the record rather than written past its end.
    manager->CollectedStar(2);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "NavManager: star 2 has no place in the course's record"));
    EXPECT_EQ(Record()->inGameStars.size(), 2u);
}

TEST_F(NavManagerTest, TheFastestTimeDisplayShowsTheBoatsTimeOrTheNoEntryText) {
    GameObject& object = GameObject::Create("Fastest");
    object.SetActive(false);
    auto& text = object.AddComponent<engine::Text>();
    auto& display = object.AddComponent<FastestTimesDisplay>();
    display.levelID = "nav003";
    display.noEntryText = "no time yet";
    display.timeText = &text;
    object.SetActive(true);
    EXPECT_EQ(text.text, "no time yet") << "a course never sailed";

    NavModuleSaveData sailed(3, "nav003", "IslandTour");
    // 125.7 seconds are 2 minutes and 5.7 seconds. The display drops the fraction and shows
    // 02'05", where rounding would give 06. A zero means no time yet, which is why the second boat
    // gets the no-entry text.
    sailed.fastestTimes = {125.7f, 0, 0};
    SaveDataManager::instance().SetLevelSaveData(sailed);
    display.Refresh();
    EXPECT_EQ(text.text, "02'05\"");
    SetBoat(1);
    display.Refresh();
    EXPECT_EQ(text.text, "no time yet") << "the catamaran has not sailed it";

    // A record of another module's type is stored under this ID. The display has to check the type
    // and log an error instead of reading times from it.
    SaveDataManager::instance().SetLevelSaveData(
        BaseModuleSaveData(BaseModuleSaveData::ModuleType::POS, "nav004", "X"));
    display.levelID = "nav004";
    display.Refresh();
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error,
                              "LevelSaveData for levelID nav004 was found but is not a NavModuleSaveData."));
}

TEST_F(NavManagerTest, TheResultPanelShowsTheNewBestOrTheFastestTime) {
    GameObject& object = GameObject::Create("YourTime");
    auto& panel = object.AddComponent<YourTimeWasPanel>();
    GameObject& best = GameObject::Create("NewBest", &object.transform());
    GameObject& fastest = GameObject::Create("Fastest", &object.transform());
    GameObject& other = GameObject::Create("Label", &object.transform());
    panel.newFastestTimeMsessage = &best;
    panel.fastestTimeDisplay = &fastest;
    // One step lets the panel start, so that it is registered before instance is read.
    Steps(1);
    EXPECT_EQ(YourTimeWasPanel::instance(), &panel);
    panel.Hide();
    // Hiding covers every child, even the label that no field of the panel names.
    EXPECT_FALSE(best.activeSelf() || fastest.activeSelf() || other.activeSelf());
    panel.SetNewFastestTime(true);
    panel.Show();
    EXPECT_TRUE(best.activeSelf());
    EXPECT_FALSE(fastest.activeSelf());
    EXPECT_TRUE(other.activeSelf());
    // The flag works on a panel that is already showing: the two messages swap without another
    // Show.
    panel.SetNewFastestTime(false);
    EXPECT_FALSE(best.activeSelf());
    EXPECT_TRUE(fastest.activeSelf());
    panel.Hide();
    EXPECT_FALSE(panel.newFastestTime());
    EXPECT_FALSE(other.activeSelf());
}

}  // namespace
}  // namespace navigation_manager_test
