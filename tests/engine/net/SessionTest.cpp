#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/LanDiscovery.h"
#include "engine/net/NetHost.h"
#include "engine/net/Session.h"
#include "support/NetPump.h"

using namespace engine::net;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using testing_support::SecondsNow;

namespace {

class Loopback : public ::testing::Test {
protected:
    Loopback() {
        // The log is shared by the whole process, and tests here expect exact counts, so entries
        // of earlier tests must go.
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
};

std::unique_ptr<SessionServer> Server() {
    std::string error;
    // Port 0 lets the system pick a free port, so clients have to ask port() for the real one.
    // EXPECT is used because ASSERT cannot leave a function that returns a value.
    auto server = SessionServer::Listen(0, HostSettings{}, error);
    EXPECT_TRUE(server) << error;
    return server;
}

// The client returned here has not joined yet; both sides must be polled before welcomed() or the
// lobby shows it.
std::unique_ptr<SessionClient> Join(SessionServer& server, const std::string& name, engine::Vector4 color) {
    std::string error;
    auto client = SessionClient::Connect("127.0.0.1", server.port(), name, color, HostSettings{}, error);
    EXPECT_TRUE(client) << error;
    return client;
}

}  // namespace

TEST_F(Loopback, PacketsCrossBothChannelsAndTheDelayLineHoldsThemBack) {
    std::string error;
    auto server = NetHost::Listen(0, HostSettings{}, error);
    ASSERT_TRUE(server) << error;
    ASSERT_NE(server->port(), 0);
    auto client = NetHost::Connect("127.0.0.1", server->port(), HostSettings{}, error);
    ASSERT_TRUE(client) << error;
    PeerId atServer = kNoPeer;
    bool clientUp = false;
    auto poll = [&] {
        for (auto& e : server->Poll()) {
            if (e.kind == NetEvent::Kind::Connected) atServer = e.peer;
        }
        for (auto& e : client->Poll()) {
            if (e.kind == NetEvent::Kind::Connected) clientUp = true;
        }
    };
    // The two ends learn of the connection separately, and atServer is needed as the address for
    // sending.
    ASSERT_TRUE(PumpUntil(poll, [&] { return atServer != kNoPeer && clientUp; }));

    // 150 ms of delay on the client's side of the link: nothing arrives early, and reliable packets keep
    // order.
    client->SetLinkConditions({0.15f, 0.05f, 0.0f, 7});
    const double sent = SecondsNow();
    for (std::uint8_t i = 0; i < 10; ++i) {
        const std::uint8_t byte[] = {i};
        // The payload is the packet's number, so a sorted result proves that the order was kept.
        server->Send(atServer, Channel::Reliable, byte);
    }
    server->Flush();
    std::vector<std::uint8_t> got;
    double firstArrival = 0;
    auto pollReceive = [&] {
        // Its events are of no interest here, but the server is still polled so that its end of
        // the link keeps running.
        server->Poll();
        for (auto& e : client->Poll()) {
            if (e.kind != NetEvent::Kind::Received) continue;
            if (got.empty()) firstArrival = SecondsNow();
            got.push_back(e.data[0]);
        }
    };
    ASSERT_TRUE(PumpUntil(pollReceive, [&] { return got.size() == 10; }));
    // The earliest arrival is 0.15 - 0.05 = 0.10 s after the start, and 0.095 leaves 5 ms of
    // slack. The clock is read before the first send, so the time spent sending can only add to
    // the difference.
    EXPECT_GE(firstArrival - sent, 0.095) << "delay 0.15 s minus at most 0.05 s of jitter";
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end())) << "reliable order survives the jitter";

    // Half of the unreliable packets lost.
    client->SetLinkConditions({0.0f, 0.0f, 0.5f, 7});
    got.clear();
    for (int i = 0; i < 200; ++i) {
        const std::uint8_t byte[] = {1};
        server->Send(atServer, Channel::Unreliable, byte);
        if (i % 20 == 0) server->Flush();
    }
    server->Flush();
    // Lost packets give no sign, so there is no count to wait for and the test pumps for a fixed
    // time.
    PumpFor(pollReceive, 0.3);
    // About 100 of the 200 should arrive; the wide bounds leave room for chance.
    EXPECT_GT(got.size(), 50u);
    EXPECT_LT(got.size(), 150u);
}

TEST_F(Loopback, TheLobbyShowsEveryPlayersNameColourAndReadyOnEveryClient) {
    auto server = Server();
    // The local player has no client connection but still takes a place in the lobby, which makes
    // three with Ann and Bo.
    server->AddLocalPlayer("Host", {1, 1, 0, 1});
    auto ann = Join(*server, "Ann", {1, 0, 0, 1});
    auto bo = Join(*server, "  Bo\n ", {0, 0, 1, 1});
    auto poll = [&] {
        server->Poll(SecondsNow());
        ann->Poll();
        bo->Poll();
    };
    ASSERT_TRUE(
        PumpUntil(poll, [&] { return ann->lobby().players.size() == 3 && bo->lobby().players.size() == 3; }));
    EXPECT_NE(ann->clientId(), bo->clientId());
    ann->SetReady(true);
    ann->SetLobbyInfo("Anna", {0, 1, 0, 1});
    // Returns a pointer into the client's own list. Callers look the entry up again after polling
    // instead of keeping it, since a lobby update may replace it.
    auto seen = [](const SessionClient& c, const std::string& name) {
        for (const auto& p : c.lobby().players) {
            if (p.name == name) return &p;
        }
        return static_cast<const LobbyEntry*>(nullptr);
    };
    // Waits on Bo's side, so the change has gone from Ann through the server to another client.
    // Name and ready flag are sent by separate calls, and both must have arrived.
    ASSERT_TRUE(PumpUntil(poll, [&] {
        const LobbyEntry* a = seen(*bo, "Anna");
        return a && a->ready;
    }));
    EXPECT_EQ(seen(*bo, "Anna")->color, engine::Vector4(0, 1, 0, 1));
    EXPECT_TRUE(seen(*ann, "Bo")) << "the name is trimmed of spaces and control characters";
    EXPECT_TRUE(seen(*ann, "Host"));
    EXPECT_FALSE(server->everyoneReady());

    // A second "Anna" is told apart; a bad colour is refused and the old one kept.
    bo->SetLobbyInfo("Anna", {5, 0, 0, 1});
    ASSERT_TRUE(PumpUntil(poll, [&] { return seen(*ann, "Anna 2") != nullptr; }));
    // The 5 in the new colour is out of range, so Bo keeps the blue he joined with, while the name
    // from the same call is still taken.
    EXPECT_EQ(seen(*ann, "Anna 2")->color, engine::Vector4(0, 0, 1, 1));

    // A leaver vanishes from the lobby.
    bo.reset();
    // A new lambda is needed because poll would call through bo, which is null now.
    ASSERT_TRUE(PumpUntil(
        [&] {
            server->Poll(SecondsNow());
            ann->Poll();
        },
        [&] { return ann->lobby().players.size() == 2; }));
}

TEST_F(Loopback, ObjectsReachLateJoinersAndBoatStatesOnlyCountFromTheirOwner) {
    auto server = Server();
    std::vector<std::pair<std::uint32_t, BoatState>> accepted;
    // Collects the states that the server let through, so its size later tells how many passed the
    // ownership check.
    server->handlers.boatState = [&](std::uint32_t client, const BoatState& s) {
        accepted.emplace_back(client, s);
    };
    std::vector<std::uint32_t> joined;
    server->handlers.joined = [&](std::uint32_t c) { joined.push_back(c); };
    auto ann = Join(*server, "Ann", {1, 0, 0, 1});
    auto poll = [&] {
        server->Poll(SecondsNow());
        ann->Poll();
    };
    // Waits for both sides: the client must be welcomed before its id is used as an owner, and the
    // server must have reported the join.
    ASSERT_TRUE(PumpUntil(poll, [&] { return ann->welcomed() && joined.size() == 1; }));
    // The callback supplies the object's state bytes; the 42 has to turn up in the spawn that a
    // later joiner receives. The second object passes nullptr and has no such state.
    const std::uint32_t annBoat = server->Spawn(ann->clientId(), "SailingPlayer", {1, 0, 2}, 90,
                                                [] { return std::vector<std::uint8_t>{42}; });
    const std::uint32_t serverBoat = server->Spawn(kServerClient, "Mark", {0, 0, 0}, 0, nullptr);

    std::vector<Spawn> spawnsSeenByBo;
    auto bo = Join(*server, "Bo", {0, 0, 1, 1});
    // Set before bo is polled for the first time, so no spawn goes unnoticed.
    bo->handlers.spawn = [&](const Spawn& s) { spawnsSeenByBo.push_back(s); };
    std::vector<BoatState> boSees;
    bo->handlers.boatState = [&](const BoatState& s) { boSees.push_back(s); };
    auto poll2 = [&] {
        poll();
        bo->Poll();
    };
    ASSERT_TRUE(PumpUntil(poll2, [&] { return spawnsSeenByBo.size() == 2; }));
    EXPECT_EQ(spawnsSeenByBo[0].netId, annBoat);
    EXPECT_EQ(spawnsSeenByBo[0].state, std::vector<std::uint8_t>{42});

    // The x of 3 marks the rightful state and 99 the foreign ones, so a wrong one getting through
    // would show in the values too.
    ann->SendBoatState({annBoat, 1, 3, 4, 90, 2});
    bo->SendBoatState({annBoat, 1, 99, 99, 0, 0});     // someone else's boat
    bo->SendBoatState({serverBoat, 1, 99, 99, 0, 0});  // the server's own object
    // Refused packets send nothing back to wait for, so the pump runs for a fixed time.
    PumpFor(poll2, 0.2);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].first, ann->clientId());
    EXPECT_EQ(
        engine::Log::Count("Refused from client " + std::to_string(bo->clientId()) +
                           " (Bo): packet for another player's object: object " + std::to_string(annBoat)),
        1);
    // Passes on the one accepted state by hand; Bo then sees Ann's x of 3.
    server->RelayBoatState(accepted[0].second);
    ASSERT_TRUE(PumpUntil(poll2, [&] { return !boSees.empty(); }));
    EXPECT_EQ(boSees[0].x, 3);
}

TEST_F(Loopback, GarbageAndFloodsAreRefusedOnceAndTheServerCarriesOn) {
    auto server = Server();
    auto rogue = Join(*server, "Rogue", {1, 0, 0, 1});
    auto poll = [&] {
        server->Poll(SecondsNow());
        rogue->Poll();
    };
    ASSERT_TRUE(PumpUntil(poll, [&] { return rogue->welcomed(); }));
    // The first byte is the message type: 0xEE is 238, the number in the expected log entry.
    const std::uint8_t garbage[] = {0xEE, 1, 2, 3};
    // Sent five times but expected in the log once, so a client repeating the same mistake cannot
    // fill it.
    for (int i = 0; i < 5; ++i) rogue->SendRaw(Channel::Reliable, garbage);
    // A well-formed message, but one that goes from server to client; it is refused for its
    // direction, not its contents.
    const auto welcome = EncodeMessage(Welcome{1});
    rogue->SendRaw(Channel::Reliable, welcome);
    const std::vector<std::uint8_t> big(3000, 0x09);
    rogue->SendRaw(Channel::Reliable, big);
    PumpFor(poll, 0.2);
    const std::string who = "Refused from client " + std::to_string(rogue->clientId()) + " (Rogue): ";
    EXPECT_EQ(engine::Log::Count(who + "malformed packet: unknown message type 238"), 1);
    EXPECT_EQ(engine::Log::Count(who + "message a client may not send: type 2"), 1);
    // 600 packets in a burst pass the limit of 240 a second, and the flood is likewise logged
    // once.
    for (int i = 0; i < 600; ++i) rogue->SendRaw(Channel::Unreliable, garbage);
    PumpFor(poll, 0.3);
    EXPECT_EQ(engine::Log::Count(who + "flood: more than 240 packets in a second"), 1);
    // Refusing packets does not end the connection: the client stays connected and is still
    // counted.
    EXPECT_TRUE(rogue->connected());
    EXPECT_EQ(server->clientCount(), 1u);
}

TEST_F(Loopback, AHostIsFoundOnTheLocalNetwork) {
    std::string error;
    // Port 0 is for the beacon's own socket, while 7777 is the game port it announces; the finder
    // asks the first and must report the second.
    auto beacon = LanBeacon::Open(0, 7777, "Ann's race", error);
    ASSERT_TRUE(beacon) << error;
    auto finder = LanFinder::Open(error);
    ASSERT_TRUE(finder) << error;
    // Asks the loopback address directly, so the test does not depend on broadcasts getting
    // through.
    finder->Ask(beacon->port(), "127.0.0.1");
    ASSERT_TRUE(PumpUntil(
        [&] {
            beacon->Poll();
            finder->Poll();
        },
        [&] { return !finder->hosts().empty(); }));
    EXPECT_EQ(finder->hosts()[0].address, "127.0.0.1");
    EXPECT_EQ(finder->hosts()[0].port, 7777);
    EXPECT_EQ(finder->hosts()[0].name, "Ann's race");
}
