#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/Messages.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/multiplayer/Player.h"
#include "game/multiplayer/RaceNetwork.h"
#include "game/multiplayer/RaceSetup.h"
#include "game/scenes/SceneList.h"
#include "support/EngineTest.h"
#include "support/NetPump.h"
#include "support/ScriptedRacer.h"

using testing_support::ScriptedRacer;
using testing_support::SecondsNow;

namespace {

// Out and back: two gates on the way out along +X, the finish on the way home (passed westward), so a
// boat can reach the finish line without the gates only by cheating.
RaceCourse OutAndBack() {
    RaceCourse c;
    c.gates = {{"Gate1", {12, -9}, 50, 90}, {"Gate2", {24, -9}, 50, 90}, {"Finish", {6, -9}, 50, 270}};
    c.starts = {{{0, 0}, 90}, {{0, -6}, 90}, {{0, -12}, 90}, {{0, -18}, 90}};
    c.countdownSeconds = 1;
    return c;
}

// The real Race scene as a dedicated server on a free port, stepped in real time, with racers on loopback.
class NetworkedRace : public testing_support::EngineTest {
protected:
    NetworkedRace() {
        engine::GameObject& carrier = engine::GameObject::Create("RaceSetup");
        RaceSetup& setup = carrier.AddComponent<RaceSetupCarrier>().setup;
        setup.role = RaceSetup::Role::Dedicated;
        setup.port = 0;
        setup.discoveryPort = 0;
        engine::DontDestroyOnLoad(carrier);
        RegisterGameScenes();
        engine::SceneManager::LoadScene(SceneNames::Race);
        Frame();
        network = engine::FindObjectOfType<RaceNetwork>();
        manager = engine::FindObjectOfType<MultiplayerManager>();
        network->course = OutAndBack();
        network->hostSettings.timeoutMs = 1500;
        Frame();
    }

    std::uint16_t Port() const { return network->port(); }

    // Steps the engine by the real time that passed and every racer, until `done` or `seconds` run out.
    bool Run(const std::function<bool()>& done, double seconds) {
        const double end = SecondsNow() + seconds;
        double last = SecondsNow();
        while (SecondsNow() < end) {
            const double now = SecondsNow();
            Frame(static_cast<float>(std::min(now - last, 0.1)));
            last = now;
            for (auto& r : racers) {
                if (r) r->Step(now);
            }
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    ScriptedRacer& Add(const std::string& name, engine::Vector4 color, float speed,
                       engine::net::LinkConditions link = {}) {
        racers.push_back(std::make_unique<ScriptedRacer>(Port(), name, color, speed, link));
        return *racers.back();
    }
    bool AllSeeBoats(std::size_t n) {
        return std::all_of(racers.begin(), racers.end(), [n](const auto& r) {
            return !r || (r->boatNetId != 0 && r->ownerOf.size() >= n);
        });
    }
    std::string ServerText() const { return manager->rankingTextValue(); }

    RaceNetwork* network = nullptr;
    MultiplayerManager* manager = nullptr;
    std::vector<std::unique_ptr<ScriptedRacer>> racers;
};

}  // namespace

TEST_F(NetworkedRace, ThreeRacersFinishInTimeOrderAndEveryScreenShowsTheSameRanking) {
    ASSERT_NE(Port(), 0);
    Add("Ann", {1, 0, 0, 1}, 12);
    Add("Bo", {0, 0, 1, 1}, 9);
    // The slowest over a poor link: 100 ms of delay, 50 ms of jitter, a few boat states lost.
    Add("Cy", {0, 1, 0, 1}, 7, {0.10f, 0.05f, 0.02f, 3});
    ASSERT_TRUE(Run([&] { return AllSeeBoats(3); }, 5));
    ASSERT_TRUE(Run([&] { return racers[0]->rankingText() == "Ann\nBo\nCy\n"; }, 3))
        << racers[0]->rankingText();

    // The lobby's names and colours are on every client and on the server's boats.
    for (auto& r : racers) {
        ASSERT_EQ(r->client->lobby().players.size(), 3u);
        EXPECT_EQ(r->client->lobby().players[1].name, "Bo");
        EXPECT_EQ(r->client->lobby().players[1].color, engine::Vector4(0, 0, 1, 1));
    }
    engine::GameObject* bo = engine::GameObject::Find("Player: Bo");
    ASSERT_NE(bo, nullptr);
    EXPECT_EQ(bo->GetComponent<Player>()->playerColor.value(), engine::Vector4(0, 0, 1, 1));

    for (auto& r : racers) r->client->SetReady(true);
    ASSERT_TRUE(Run([&] { return network->phase() == RaceNetwork::Phase::Racing; }, 4));
    ASSERT_TRUE(Run(
        [&] {
            return std::all_of(
                       racers.begin(), racers.end(),
                       [&](const auto& r) { return r->stopped && r->rankingText() == ServerText(); }) &&
                   ServerText().find("3 - Cy") != std::string::npos;
        },
        15))
        << ServerText();
    const std::regex finished("1 - Ann 00:0[3-5]\n2 - Bo 00:0[5-6]\n3 - Cy 00:0[6-8]\n");
    EXPECT_TRUE(std::regex_match(ServerText(), finished)) << ServerText();
    for (auto& r : racers) EXPECT_EQ(r->rankingText(), ServerText());
    EXPECT_TRUE(engine::Log::Contains("Race started"));

    // Bo quits: gone from the server's list and from every other screen.
    racers[1].reset();
    ASSERT_TRUE(Run(
        [&] {
            return ServerText().find("Bo") == std::string::npos && racers[0]->rankingText() == ServerText() &&
                   racers[2]->rankingText() == ServerText();
        },
        3))
        << ServerText();
    EXPECT_TRUE(std::regex_match(ServerText(), std::regex("1 - Ann 00:0[3-5]\n2 - Cy 00:0[6-8]\n")))
        << ServerText();
    EXPECT_EQ(engine::GameObject::Find("Player: Bo"), nullptr);
}

TEST_F(NetworkedRace, ARogueClientCannotCheatCrashOrRenameAnyone) {
    ScriptedRacer& ann = Add("Ann", {1, 0, 0, 1}, 10);
    ScriptedRacer& rogue = Add("Rogue", {0, 0, 0, 1}, 0);
    ASSERT_TRUE(Run([&] { return AllSeeBoats(2); }, 5));
    ann.client->SetReady(true);
    rogue.client->SetReady(true);
    ASSERT_TRUE(Run([&] { return network->phase() == RaceNetwork::Phase::Racing && rogue.racing; }, 4));
    rogue.stopped = true;  // from here the rogue's states are written by hand
    std::uint32_t annBoat = 0;
    for (auto [netId, owner] : rogue.ownerOf) {
        if (owner == ann.client->clientId()) annBoat = netId;
    }
    ASSERT_NE(annBoat, 0u);
    const std::uint32_t mine = rogue.boatNetId;
    auto send = [&](engine::net::BoatState s) { rogue.client->SendBoatState(s); };
    std::uint32_t seq = rogue.sequence + 100;
    // Someone else's boat, a jump across the bay, a speed no polar gives, a heading off the compass, an old
    // state.
    send({annBoat, seq++, 6, -9, 270, 1});
    send({mine, seq++, rogue.x + 400, rogue.z, 90, 5});
    send({mine, seq++, rogue.x, rogue.z, 90, 80});
    send({mine, seq++, rogue.x, rogue.z, 400, 1});
    send({mine, 1, rogue.x, rogue.z, 90, 1});
    // Malformed, oversized and out-of-place packets, a finish by sailing back over the line without the
    // gates.
    const std::uint8_t truncated[] = {static_cast<std::uint8_t>(engine::net::MessageType::BoatState), 1, 2};
    rogue.client->SendRaw(engine::net::Channel::Unreliable, truncated);
    const std::vector<std::uint8_t> oversized(3000, 0x09);
    rogue.client->SendRaw(engine::net::Channel::Reliable, oversized);
    const auto forgedRanking = engine::net::EncodeMessage(
        engine::net::ObjectUpdate{1, true, {1, 3, 'A', 'n', 'n', 1, 1, 0, 0, 0, 0}});
    rogue.client->SendRaw(engine::net::Channel::Reliable, forgedRanking);
    rogue.client->SetLobbyInfo("Ann", {2, 0, 0, 1});
    // Out to x = 9, short of the first gate, and back west over the finish line at x = 6.
    const float rx = rogue.x, rz = rogue.z;
    for (int i = 1; i <= 18; ++i) send({mine, seq++, rx + 0.5f * static_cast<float>(i), rz, 90, 10});
    for (int i = 1; i <= 12; ++i) send({mine, seq++, rx + 9 - 0.5f * static_cast<float>(i), rz, 270, 10});
    Run([] { return false; }, 0.5);

    const std::string who = "Refused from client " + std::to_string(rogue.client->clientId()) + " (Rogue";
    auto refused = [&](const std::string& kind) {
        int n = 0;
        for (const auto& line : engine::Log::Lines()) {
            if (line.text.rfind(who, 0) == 0 && line.text.find("): " + kind) != std::string::npos) ++n;
        }
        return n;
    };
    for (const char* kind : {"packet for another player's object", "position jump",
                             "speed beyond the boat's polar", "heading out of range",
                             "out-of-order boat state", "malformed packet", "message a client may not send",
                             "lobby change after the start", "finish without the checkpoints in order"}) {
        EXPECT_EQ(refused(kind), 1) << kind;
    }
    // Nobody's name, colour or time moved, the rogue's own name included.
    EXPECT_EQ(ServerText(), "Ann\nRogue\n");
    ASSERT_NE(engine::GameObject::Find("Player: Ann"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Player: Ann")->GetComponent<Player>()->playerColor.value(),
              engine::Vector4(1, 0, 0, 1));

    // A flood is cut off and the server carries on; Ann still finishes.
    for (int i = 0; i < 600; ++i) rogue.client->SendRaw(engine::net::Channel::Reliable, truncated);
    rogue.client->host().Flush();
    ASSERT_TRUE(Run([&] { return ann.stopped && ServerText().rfind("1 - Ann", 0) == 0; }, 10))
        << ServerText();
    EXPECT_EQ(refused("flood"), 1);
    EXPECT_EQ(ann.rankingText(), ServerText());
}

TEST_F(NetworkedRace, AClientThatFallsSilentTimesOutAndLeavesTheRanking) {
    Add("Ann", {1, 0, 0, 1}, 10);
    ScriptedRacer& ghost = Add("Ghost", {1, 1, 1, 1}, 10);
    ASSERT_TRUE(Run([&] { return AllSeeBoats(2) && ServerText() == "Ann\nGhost\n"; }, 5)) << ServerText();
    // The ghost's program hangs: it stops answering without saying goodbye.
    ScriptedRacer* silent = &ghost;
    std::unique_ptr<ScriptedRacer> held = std::move(racers[1]);
    ASSERT_TRUE(Run([&] { return ServerText() == "Ann\n" && racers[0]->rankingText() == "Ann\n"; }, 6))
        << ServerText();
    EXPECT_TRUE(
        engine::Log::Contains("Client " + std::to_string(silent->client->clientId()) + " (Ghost) left"));
}
