#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Session.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/multiplayer/RaceNetwork.h"

namespace testing_support {

// A racer without a scene of its own: a real client of a real race server that sails a straight line along
// +X at a fixed speed once the start signal comes, sending its boat's state twenty times a second like the
// game does. Its ranking is a MultiplayerManager fed by what the server sends, as on a learner's screen.
class ScriptedRacer {
public:
    ScriptedRacer(std::uint16_t port, std::string name, engine::Vector4 color, float speed,
                  engine::net::LinkConditions link = {})
        : _speed(speed) {
        std::string error;
        client = engine::net::SessionClient::Connect("127.0.0.1", port, std::move(name), color, {}, error);
        if (!client) return;
        client->host().SetLinkConditions(link);
        mirror = &engine::GameObject::Create("RankingOf" + std::to_string(port) + "_" +
                                             std::to_string(reinterpret_cast<std::uintptr_t>(this)))
                      .AddComponent<MultiplayerManager>();
        client->handlers.spawn = [this](const engine::net::Spawn& s) {
            if (s.kind == MultiplayerManager::NetworkName) {
                _managerNetId = s.netId;
                mirror->ReceiveState(true, s.state, true);
            }
            if (s.kind == RaceNetwork::PlayerKind) ownerOf[s.netId] = s.ownerClientId;
            if (s.kind == RaceNetwork::PlayerKind && s.ownerClientId == client->clientId()) {
                boatNetId = s.netId;
                x = s.position.x;
                z = s.position.z;
                heading = s.heading;
            }
        };
        client->handlers.update = [this](const engine::net::ObjectUpdate& u) {
            if (u.netId == _managerNetId) mirror->ReceiveState(u.full, u.state, true);
        };
        client->handlers.signal = [this](const engine::net::Signal& s) {
            if (s.name == "go") racing = true;
        };
    }

    // Polls and, every 1/20 s of `now` (seconds), moves on and sends the boat's state.
    void Step(double now) {
        if (!client) return;
        client->Poll();
        if (boatNetId == 0) return;
        if (_nextState == 0) _nextState = now;
        while (now >= _nextState) {
            if (racing && !stopped) {
                // Out along +X to the turn, then back along -X until past the finish.
                x += (heading == 90 ? _speed : -_speed) / 20.0f;
                if (heading == 90 && x >= turnX) heading = 270;
                if (heading == 270 && x <= stopX) stopped = true;
            }
            engine::net::BoatState state{boatNetId, ++sequence, x,
                                         z,         heading,    racing && !stopped ? _speed : 0};
            client->SendBoatState(state);
            _nextState += 1.0 / 20.0;
        }
        client->host().Flush();
    }
    const std::string& rankingText() const { return mirror->rankingTextValue(); }

    std::unique_ptr<engine::net::SessionClient> client;
    MultiplayerManager* mirror = nullptr;
    std::uint32_t boatNetId = 0;
    std::uint32_t sequence = 0;
    float x = 0, z = 0, heading = 90;
    bool racing = false;
    bool stopped = false;
    float turnX = 27;
    float stopX = 3;
    std::map<std::uint32_t, std::uint32_t> ownerOf;  // every boat's owner, by net id

private:
    float _speed;
    std::uint32_t _managerNetId = 0;
    double _nextState = 0;
};

}  // namespace testing_support
