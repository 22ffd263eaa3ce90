/*
 * Checks the race ranking from its plain functions up to its network messages. First come the
 * formatting of times and the ordering of entries, then a server-side manager fed by real player
 * objects, and last the passing of full states and changes to copies. Players enter the list when
 * a frame first runs them, and their finish times come from the engine clock, so the tests advance
 * frames by hand. The ranking text is the common yardstick: one line per player, numbered once
 * that player has finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/multiplayer/Player.h"
#include "game/multiplayer/PlayerRanking.h"
#include "game/sailing/NavBoatControl.h"
#include "support/EngineTest.h"

TEST(RaceTime, WholeSecondsAsMinutesAndSeconds) {
    // Fractions are cut off, not rounded: 59.9 gives 00:59. Minutes run on past an hour, so 3600
    // gives 60:00, up to a ceiling of 99:59, and negative times show as 00:00. The huge value
    // matters because converting a float that large to an integer is undefined in C++.
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"},       {59.9f, "00:59"}, {60, "01:00"},    {75.4f, "01:15"}, {58.2f, "00:58"},
        {3599.9f, "59:59"}, {3600, "60:00"},  {7e28f, "99:59"}, {-5, "00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatRaceTime(seconds), text) << seconds;
}

TEST(RankingText, FinishersByTimeWithNumbersThenTheSailorsStillOutInJoinOrder) {
    struct Case {
        const char* what;
        std::vector<PlayerRanking> joined;  // in join order
        std::string text;
    };
    // The last number of an entry is its finish time, and 0 means still sailing. With Ann at 75.4
    // and Bo at 58.2, Bo moves to the front as number 1. Equal times must keep the join order, so
    // the sort has to be stable.
    const Case cases[] = {
        {"nobody has finished", {{"Ann", 0, 1, 0}, {"Bo", 0, 2, 0}}, "Ann\nBo\n"},
        {"the slower one finished first", {{"Ann", 0, 1, 75.4f}, {"Bo", 0, 2, 0}}, "1 - Ann 01:15\nBo\n"},
        {"both finished", {{"Ann", 0, 1, 75.4f}, {"Bo", 0, 2, 58.2f}}, "1 - Bo 00:58\n2 - Ann 01:15\n"},
        {"the last joiner finished, the others still sailing keep their order",
         {{"Ann", 0, 1, 0}, {"Bo", 0, 2, 0}, {"Cy", 0, 3, 59.9f}},
         "1 - Cy 00:59\nAnn\nBo\n"},
        {"equal times keep the join order",
         {{"Ann", 0, 1, 61}, {"Bo", 0, 2, 61}},
         "1 - Ann 01:01\n2 - Bo 01:01\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankingText(RankedByFinishTimes(c.joined)), c.text) << c.what;
    }
}

namespace {

// The server's side of the ranking with real player objects on real boats, the clock stepped by hand.
class RankingOnTheServer : public testing_support::EngineTest {
protected:
    // Builds a boat with its player and brings it into the ranking. The order of calls to this
    // method is the join order that the tests expect to see.
    Player& Join(const std::string& name, std::uint32_t netId) {
        engine::GameObject& boat = engine::GameObject::Create("Boat");
        auto& control = boat.AddComponent<NavBoatControl>();
        auto& player = boat.AddComponent<Player>();
        player.navBoatControl = &control;
        player.netId = netId;
        player.isServer = true;
        player.playerName.Set(name);
        // The boat, id, server flag and name are all set before this frame, because the player
        // enters the ranking when it first runs.
        Frame();
        return player;
    }
    MultiplayerManager& Manager() {
        auto& m = engine::GameObject::Create("MultiplayerManager").AddComponent<MultiplayerManager>();
        m.SetServer(true);
        return m;
    }
};

}  // namespace

TEST_F(RankingOnTheServer, FinishTimesOrderTheListAndALeaverVanishes) {
    MultiplayerManager& m = Manager();
    // With the start at 0, a finish time is simply the engine clock at the moment of finishing.
    m.raceStartTime = 0;
    Player& ann = Join("Ann", 11);
    Player& bo = Join("Bo", 12);
    Player& cy = Join("Cy", 13);
    EXPECT_EQ(m.rankingTextValue(), "Ann\nBo\nCy\n");
    EXPECT_TRUE(engine::Log::Contains("OnPlayerNameChanged Bo"));

    while (engine->time().time < 58.2) Frame(0.1f);
    // The clock moved in steps of 0.1, so it stands at or just past 58.2, and cutting off the
    // fraction gives 00:58.
    m.BoatFinishedRace(*bo.navBoatControl);
    EXPECT_EQ(m.rankingTextValue(), "1 - Bo 00:58\nAnn\nCy\n");
    while (engine->time().time < 75.4) Frame(0.1f);
    m.BoatFinishedRace(*ann.navBoatControl);
    m.BoatFinishedRace(*bo.navBoatControl);  // a second pass of the line changes nothing
    EXPECT_EQ(m.rankingTextValue(), "1 - Bo 00:58\n2 - Ann 01:15\nCy\n");

    // The entry goes away with the player object, after which the remaining finisher keeps number
    // 1 and Cy stays unnumbered.
    engine::Destroy(ann.gameObject());
    Frame();
    EXPECT_EQ(m.rankingTextValue(), "1 - Bo 00:58\nCy\n");
    (void)cy;
}

TEST_F(RankingOnTheServer, AFinishForABoatWithoutAnEntryChangesNothing) {
    MultiplayerManager& m = Manager();
    Player& ann = Join("Ann", 11);
    engine::GameObject& stray = engine::GameObject::Create("Stray");
    auto& strayBoat = stray.AddComponent<NavBoatControl>();
    m.BoatFinishedRace(strayBoat);  // no player at all
    auto& ghost = stray.AddComponent<Player>();
    ghost.navBoatControl = &strayBoat;
    ghost.netId = 99;
    ghost.playerName.Set("Ghost");
    // It has not run yet, so it has no entry: logged, nothing changes.
    m.BoatFinishedRace(strayBoat);
    // The player is found through its boat, but the list holds no entry for it, so the name
    // appears in the error and Ann's line stays untouched.
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "PlayerRanking for player Ghost not found"));
    EXPECT_EQ(m.rankingTextValue(), "Ann\n");
    (void)ann;
}

TEST_F(RankingOnTheServer, TheMirrorFollowsEveryChangeAndRefusesListMessagesOnTheServer) {
    MultiplayerManager& server = Manager();
    auto& mirror = engine::GameObject::Create("Mirror").AddComponent<MultiplayerManager>();
    Player& ann = Join("Ann", 11);
    // The copy starts from a full state. The changes taken later build on it and must not enter
    // Ann a second time.
    ASSERT_TRUE(mirror.ReceiveState(true, server.FullState(), true));
    EXPECT_EQ(mirror.rankingTextValue(), "Ann\n");
    Join("Bo", 12);
    // A time of 0 leaves Ann among those still sailing, so the expected text remains the two names
    // in join order.
    server.SetBoatRanking(*ann.navBoatControl, 0);
    const auto changes = server.TakeChanges();
    ASSERT_FALSE(changes.empty());
    ASSERT_TRUE(mirror.ReceiveState(false, changes, true));
    EXPECT_EQ(mirror.rankingTextValue(), server.rankingTextValue());
    // The server owns the list, so it must refuse even changes that the mirror has just accepted.
    EXPECT_FALSE(server.ReceiveState(false, changes, false));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "SyncList playerRankings called on server."));
    // Junk leaves the mirror as it was.
    const std::vector<std::uint8_t> junk = {1, 1, 3, 40};
    EXPECT_FALSE(mirror.ReceiveState(false, junk, true));
    EXPECT_EQ(mirror.rankingTextValue(), "Ann\nBo\n");
}

TEST_F(RankingOnTheServer, PartialPlayerUpdatesRunTheHandlersColourFirst) {
    Player& server = Join("Ann", 11);
    engine::GameObject& copy = engine::GameObject::Create("Copy");
    auto& client = copy.AddComponent<Player>();
    ASSERT_TRUE(client.ReceiveState(true, server.FullState()));
    EXPECT_EQ(client.playerName.value(), "Ann");
    // Emptied so that the first two lines below can come only from the partial update.
    engine::Log::Clear();
    // Both fields change before the changes are taken, so one message carries them together.
    server.playerColor.Set({0, 1, 0, 1});
    server.playerName.Set("Anna");
    ASSERT_TRUE(client.ReceiveState(false, server.TakeChanges()));
    EXPECT_EQ(copy.name, "Player: Anna");
    EXPECT_EQ(client.playerColor.value(), engine::Vector4(0, 1, 0, 1));
    ASSERT_GE(engine::Log::Lines().size(), 2u);
    // The colour handler still logs the old name, "Ann", which shows that it ran before the new
    // name was applied. The name handler then logs "Anna".
    EXPECT_EQ(engine::Log::Lines()[0].text, "OnColorChange Ann");
    EXPECT_EQ(engine::Log::Lines()[1].text, "OnPlayerNameChanged Anna");
    const std::vector<std::uint8_t> badMask = {8};
    EXPECT_FALSE(client.ReceiveState(false, badMask));
    EXPECT_EQ(Player::PlayerForNavBoatControl(server.navBoatControl.get()), &server);
    EXPECT_EQ(Player::PlayerForNavBoatControl(nullptr), nullptr);
}
