#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/net/LanDiscovery.h"
#include "engine/net/Session.h"
#include "game/multiplayer/PlayerLobbyHook.h"
#include "game/multiplayer/RaceCourse.h"
#include "game/multiplayer/RaceReferee.h"
#include "game/multiplayer/RaceSetup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Checkpoint;
class MultiplayerManager;
class Player;

// The race scene's tie to the network. As the server (a host or the dedicated server) it runs the lobby,
// makes a boat for every player, judges every boat state, passes the checkpoints and runs the start and the
// clock; as a client it mirrors the lobby, the boats and the ranking and sends its own boat's state twenty
// times a second.
class RaceNetwork : public engine::Behaviour {
public:
    enum class Phase { Connecting, Lobby, Countdown, Racing, Disconnected };
    static constexpr const char* PlayerKind = "SailingPlayer";

    RaceSetup setup;
    RaceCourse course;
    RefereeLimits limits;
    engine::Ref<MultiplayerManager> manager;
    // The course's chain, one per gate; the last one's "reached" is the finish.
    std::vector<engine::Ref<Checkpoint>> checkpoints;
    // Builds a player's boat (sailboat, Player, tint, name tag) at a start; the scene supplies it.
    std::function<engine::GameObject*(engine::Vector3 position, float heading, bool local)> makeBoat;
    std::unique_ptr<PlayerLobbyHook> lobbyHook = std::make_unique<PlayerLobbyHook>();
    engine::Ref<engine::Text> lobbyText;
    engine::Ref<engine::Text> statusText;
    // Shown until the race starts.
    engine::Ref<engine::GameObject> lobbyPanel;
    float stateRate = 20;
    engine::net::HostSettings hostSettings;

    Phase phase() const { return _phase; }
    const std::string& status() const { return _status; }
    bool isServer() const { return _server != nullptr; }
    engine::net::SessionServer* server() { return _server.get(); }
    engine::net::SessionClient* client() { return _client.get(); }
    std::uint16_t port() const;
    float countdownLeft() const { return _countdownLeft; }
    // The learner's own ready switch in the lobby.
    void SetReady(bool ready);
    bool ready() const { return _ready; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Inspect(engine::Inspector& inspector) const override;

private:
    struct ServerBoat {
        std::uint32_t client = 0;
        engine::Ref<Player> player;
        BoatTrack track;
    };

    void StartServer();
    void StartClient();
    void ServerJoined(std::uint32_t clientId);
    void ServerLeft(std::uint32_t clientId);
    void ServerBoatState(std::uint32_t clientId, const engine::net::BoatState& state, bool trusted);
    void ServerUpdate();
    void ClientSpawn(const engine::net::Spawn& spawn);
    void ClientUpdate(const engine::net::ObjectUpdate& update);
    void ClientDespawn(std::uint32_t netId);
    void ClientSignal(const engine::net::Signal& signal);
    void SendLocalBoatState();
    void BeginRace();
    void ReleaseLocalBoat();
    void ShowLobby(const std::vector<engine::net::LobbyEntry>& players);
    void SetStatus(std::string status);
    double Now() const;

    std::unique_ptr<engine::net::SessionServer> _server;
    std::unique_ptr<engine::net::SessionClient> _client;
    std::unique_ptr<engine::net::LanBeacon> _beacon;
    Phase _phase = Phase::Connecting;
    std::string _status;
    bool _ready = false;
    float _countdownLeft = 0;
    std::uint32_t _managerNetId = 0;
    std::map<std::uint32_t, ServerBoat> _serverBoats;           // by netId
    std::map<std::uint32_t, engine::Ref<Player>> _clientBoats;  // by netId, on a client
    engine::Ref<Player> _localPlayer;
    std::uint32_t _localSequence = 0;
    double _nextStateTime = 0;
    double _stateEpoch = 0;
    int _startsUsed = 0;
    engine::Subscription _finishLine;
};
