/*
 * Runs a race over the network, as the server or as a client, chosen once in Start. The server
 * gives each joining player a boat, has every boat state judged before it is relayed, and moves
 * the phase from lobby through countdown to racing. A client follows the signals, spawns and
 * updates it is sent and simulates only its own boat. Update drives both sides: incoming traffic
 * first, then the local boat's state, then the flush that sends what was queued. Boats are keyed
 * by netId on both sides.
 */
#include "game/multiplayer/RaceNetwork.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/lessons/navigation/Checkpoint.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextKeys.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/multiplayer/Player.h"
#include "game/multiplayer/RemoteBoatMotion.h"
#include "game/sailing/Heading.h"
#include "game/sailing/NavBoatControl.h"

namespace net = engine::net;

namespace {

std::string Phrase(std::string_view key) {
    return LocalizationManager::GetPhrase(key);
}

// Each channel is clamped and rounded, so 0.5 becomes 128 and prints as 80. Alpha is left out.
std::string HexColor(engine::Vector4 c) {
    char text[16];
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.x), byte(c.y), byte(c.z));
    return text;
}

// Rich-text markup in a name would colour or size the lobby list: the angle brackets are shown as
// look-alikes.
std::string Plain(const std::string& name) {
    std::string out;
    // Going byte by byte is fine for UTF-8, where the bytes of a longer character never equal an
    // ASCII bracket.
    for (char c : name) {
        if (c == '<')
            out += "\u2039";
        else if (c == '>')
            out += "\u203A";
        else
            out += c;
    }
    return out;
}

}  // namespace

// A steady clock, unaffected by changes to the system time. Only differences between two readings
// mean anything.
double RaceNetwork::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The listening server knows its real port; a client, or a server that is not up, reports the one
// from the setup.
std::uint16_t RaceNetwork::port() const {
    if (_server) return _server->port();
    return setup.port;
}

// The text is kept even without a widget, because status() and Inspect read it.
void RaceNetwork::SetStatus(std::string status) {
    _status = std::move(status);
    if (auto* text = statusText.get()) text->text = _status;
}

// ServerJoined takes a start modulo their number, so the list must not be empty. Every role but
// Join runs a server, with or without a player of its own.
void RaceNetwork::Start() {
    if (course.starts.empty()) course = BuiltInRaceCourse();
    if (setup.role == RaceSetup::Role::Join) {
        StartClient();
    } else {
        StartServer();
    }
}

// The finish subscription ends first, so a checkpoint that outlives this object no longer reports
// to the manager. The beacon goes before the server whose port it announces.
void RaceNetwork::OnDestroy() {
    _finishLine = {};
    _beacon.reset();
    _client.reset();
    _server.reset();
}

// ---- server ----

void RaceNetwork::StartServer() {
    std::string error;
    _server = net::SessionServer::Listen(setup.port, hostSettings, error);
    // With no server and no client, Update has nothing to poll and the error stays on screen.
    if (!_server) {
        engine::Log::Error("Race server could not start: " + error);
        _phase = Phase::Disconnected;
        SetStatus(Phase::Disconnected == _phase ? Phrase(TextKeys::raceConnectionLost) + "\n" + error
                                                : error);
        return;
    }
    engine::Log::Info("Race server listening on port " + std::to_string(_server->port()));
    // The finish line's "reached" ends that boat's race.
    if (!checkpoints.empty() && checkpoints.back()) {
        // The callback holds its own reference to the manager and tests it when called, as the
        // manager may be gone by then.
        engine::Ref<MultiplayerManager> finishManager = manager;
        _finishLine =
            checkpoints.back()->OnCheckpointReached.Subscribe([finishManager](NavBoatControl& boat) {
                if (finishManager) finishManager->BoatFinishedRace(boat);
            });
    }
    if (manager) {
        manager->SetServer(true);
        engine::Ref<MultiplayerManager> m = manager;
        // A function is passed instead of bytes, so the full state can be read when it is needed.
        // The id is kept for the updates sent from ServerUpdate.
        _managerNetId = _server->Spawn(net::kServerClient, MultiplayerManager::NetworkName, {}, 0,
                                       [m] { return m ? m->FullState() : std::vector<std::uint8_t>{}; });
    }
    _server->handlers.joined = [this](std::uint32_t c) { ServerJoined(c); };
    _server->handlers.left = [this](std::uint32_t c) { ServerLeft(c); };
    _server->handlers.boatState = [this](std::uint32_t c, const net::BoatState& s) {
        ServerBoatState(c, s, false);
    };
    _server->handlers.lobbyChanged = [this] { ShowLobby(_server->LobbyEntries()); };
    // Port 0 turns discovery off. A beacon that fails to open costs only a warning, since the race
    // can still be joined by address.
    if (setup.discoveryPort != 0) {
        std::string beaconError;
        _beacon = net::LanBeacon::Open(setup.discoveryPort, _server->port(),
                                       setup.role == RaceSetup::Role::Host ? setup.name : "Bowline race",
                                       beaconError);
        if (!_beacon) engine::Log::Warning("The race cannot be found on the local network: " + beaconError);
    }
    _phase = Phase::Lobby;
    // ServerJoined makes the host's own boat as well, so the handlers must be set before this
    // call.
    if (setup.role == RaceSetup::Role::Host) _server->AddLocalPlayer(setup.name, setup.color);
    SetStatus(Phrase(TextKeys::raceWaitingForReady));
}

// Makes the boat for a new client, spawns it on the network and opens its track for the referee.
// Without a lobby entry or a boat builder it does nothing.
void RaceNetwork::ServerJoined(std::uint32_t clientId) {
    const net::SessionServer::Client* client = _server->FindClient(clientId);
    if (!client || !makeBoat) return;
    // Starts are handed out in joining order and wrap round: with eight of them the ninth player
    // gets the first again.
    const RaceStart& start = course.starts[static_cast<std::size_t>(_startsUsed++) % course.starts.size()];
    const engine::Vector3 position{start.position.x, 0, start.position.y};
    const bool local = clientId == net::kLocalClient;
    engine::GameObject* boat = makeBoat(position, start.heading, local);
    Player* player = boat ? boat->GetComponent<Player>() : nullptr;
    if (!player) {
        engine::Log::Error("The race scene made no boat with a Player for client " +
                           std::to_string(clientId));
        return;
    }
    player->isServer = true;
    player->isLocalPlayer = local;
    player->ownerClientId = clientId;
    // The hook runs before the spawn, so whatever it sets on the player is part of the spawned
    // state.
    lobbyHook->OnLobbyServerSceneLoadedForPlayer(*this, client->lobby, *player);
    engine::Ref<Player> ref(player);
    player->netId = _server->Spawn(clientId, PlayerKind, position, start.heading,
                                   [ref] { return ref ? ref->FullState() : std::vector<std::uint8_t>{}; });
    player->TakeChanges();  // the spawn carried them
    ServerBoat sb;
    sb.client = clientId;
    sb.player = ref;
    // The track begins at the start position as if a state had already arrived, so a client's
    // first state is judged as a move from there and cannot place the boat just anywhere. The same
    // point is where a sunk boat may reappear.
    sb.track.hasState = true;
    sb.track.position = start.position;
    sb.track.heading = start.heading;
    sb.track.arrival = Now();
    sb.track.respawn = start.position;
    sb.track.hasRespawn = true;
    _serverBoats[player->netId] = sb;
    if (local) _localPlayer = ref;
    // A learner who joins a race under way sails it from the start line.
    if (_phase == Phase::Racing) _server->SendSignal("go", 0);
}

// Erasing returns the next entry, so the loop steps forward only when it keeps one.
void RaceNetwork::ServerLeft(std::uint32_t clientId) {
    for (auto it = _serverBoats.begin(); it != _serverBoats.end();) {
        if (it->second.client != clientId) {
            ++it;
            continue;
        }
        _server->Despawn(it->first);
        if (Player* p = it->second.player.get()) engine::Destroy(p->gameObject());
        it = _serverBoats.erase(it);
    }
}

// Judges one boat state, then shows it, relays it and passes a checkpoint if a gate was crossed.
// Remote states come through the handler, the host's own from SendLocalBoatState.
void RaceNetwork::ServerBoatState(std::uint32_t clientId, const net::BoatState& state, bool trusted) {
    auto it = _serverBoats.find(state.netId);
    // The netId comes from the sender, so it must name a boat of that same client; otherwise the
    // state is dropped without an answer.
    if (it == _serverBoats.end() || it->second.client != clientId) return;
    ServerBoat& sb = it->second;
    const Verdict verdict = JudgeBoatState(sb.track, state, Now(), _phase == Phase::Racing, course, limits);
    if (!verdict.accepted()) {
        _server->Refuse(clientId, RefusalName(verdict.kind), verdict.detail);
        return;
    }
    // accepted() lets through more than the plain Accepted kind. The sender is told what was
    // wrong, and the state still goes on with the judged position.
    if (verdict.kind != Verdict::Kind::Accepted)
        _server->Refuse(clientId, RefusalName(verdict.kind), verdict.detail);
    Player* player = sb.player.get();
    if (!player) return;
    // What the others see is the server's copy: after a jump, where the boat could have got to.
    net::BoatState judged = state;
    judged.x = sb.track.position.x;
    judged.z = sb.track.position.y;
    // The host's own boat is moved by its physics here, so it needs no pushed motion. It passes
    // the same judge as the others.
    if (!trusted) {
        if (auto* motion = player->GetComponent<RemoteBoatMotion>()) motion->Push(judged, Now());
    }
    _server->RelayBoatState(judged);
    // A gateCrossed below zero means no gate. Gates and checkpoints share their index, so both
    // lists must keep the same order.
    if (verdict.gateCrossed >= 0 && verdict.gateCrossed < static_cast<int>(checkpoints.size())) {
        Checkpoint* checkpoint = checkpoints[static_cast<std::size_t>(verdict.gateCrossed)].get();
        if (checkpoint && player->navBoatControl) checkpoint->BoatHasReached(*player->navBoatControl);
    }
}

// Polling comes first so that joins, lobby edits and boat states from this frame are already in
// the changes sent below.
void RaceNetwork::ServerUpdate() {
    _server->Poll(Now());
    if (_beacon) _beacon->Poll();
    // A name or colour changed in the lobby reaches the boat, its tag and the ranking.
    for (auto& [netId, sb] : _serverBoats) {
        Player* player = sb.player.get();
        const net::SessionServer::Client* client = _server->FindClient(sb.client);
        if (!player || !client) continue;
        if (client->lobby.color != player->playerColor.value()) player->OnColorChanged(client->lobby.color);
        if (client->lobby.name != player->playerName.value()) {
            player->OnPlayerNameChanged(client->lobby.name);
            // The ranking keeps its own copy of the name, so an existing entry is rewritten too.
            PlayerRanking entry;
            if (manager && manager->GetPlayerRanking(*player, entry)) {
                entry.playerName = client->lobby.name;
                manager->SetPlayerRanking(*player, entry);
            }
        }
        // Taken after the edits above, so a new name or colour leaves in the same frame.
        std::vector<std::uint8_t> changes = player->TakeChanges();
        if (!changes.empty()) _server->SendUpdate(netId, false, std::move(changes));
    }
    // This waits until the loop over the boats is done, because a rename there changes the
    // ranking.
    if (manager) {
        std::vector<std::uint8_t> changes = manager->TakeChanges();
        if (!changes.empty()) _server->SendUpdate(_managerNetId, false, std::move(changes));
    }
    // The boat test keeps an empty server from starting a race with nobody in it. Leaving the
    // Lobby phase makes this run once.
    if (_phase == Phase::Lobby && !_serverBoats.empty() && _server->everyoneReady()) {
        _phase = Phase::Countdown;
        _countdownLeft = course.countdownSeconds;
        _server->LockLobby(true);
        _server->SendSignal("countdown", _countdownLeft);
        engine::Log::Info("Everyone is ready: the race starts in " +
                          std::to_string(static_cast<int>(_countdownLeft)) + " seconds");
    }
    // Tested separately and not as an else, so a countdown of 0 seconds begins the race in the
    // same update.
    if (_phase == Phase::Countdown) {
        _countdownLeft -= engine::Time::deltaTime();
        if (_countdownLeft <= 0) BeginRace();
    }
}

// Starts the race on the server: the clock is set, the checkpoint chain and each track's nextGate
// go back to the first gate together, and then the clients get their signal.
void RaceNetwork::BeginRace() {
    _phase = Phase::Racing;
    _countdownLeft = 0;
    if (manager) manager->raceStartTime = engine::Time::time();
    for (auto& cp : checkpoints) {
        if (cp) cp->Reset();
    }
    for (auto& [netId, sb] : _serverBoats) sb.track.nextGate = 0;
    _server->SendSignal("go", 0);
    engine::Log::Info("Race started");
    ReleaseLocalBoat();
}

// ---- client ----

void RaceNetwork::StartClient() {
    std::string error;
    _client =
        net::SessionClient::Connect(setup.address, setup.port, setup.name, setup.color, hostSettings, error);
    // A null client means the attempt failed at once. Otherwise the phase stays at Connecting
    // until the welcome arrives.
    if (!_client) {
        engine::Log::Error("Cannot join the race: " + error);
        _phase = Phase::Disconnected;
        SetStatus(Phrase(TextKeys::raceConnectionLost) + "\n" + error);
        return;
    }
    if (manager) manager->SetServer(false);
    _phase = Phase::Connecting;
    SetStatus(Phrase(TextKeys::raceConnecting));
    _client->handlers.welcomed = [this](std::uint32_t) {
        _phase = Phase::Lobby;
        SetStatus(Phrase(TextKeys::raceWaitingForReady));
    };
    _client->handlers.lobby = [this](const net::Lobby& lobby) { ShowLobby(lobby.players); };
    _client->handlers.spawn = [this](const net::Spawn& s) { ClientSpawn(s); };
    _client->handlers.update = [this](const net::ObjectUpdate& u) { ClientUpdate(u); };
    _client->handlers.despawn = [this](std::uint32_t id) { ClientDespawn(id); };
    _client->handlers.boatState = [this](const net::BoatState& s) {
        auto it = _clientBoats.find(s.netId);
        // The learner's own boat is simulated here, so a relayed copy of its state must not steer
        // it.
        if (it == _clientBoats.end() || !it->second || it->second.get() == _localPlayer.get()) return;
        if (auto* motion = it->second->GetComponent<RemoteBoatMotion>()) motion->Push(s, Now());
    };
    _client->handlers.signal = [this](const net::Signal& s) { ClientSignal(s); };
    _client->handlers.disconnected = [this] {
        _phase = Phase::Disconnected;
        SetStatus(Phrase(TextKeys::raceConnectionLost));
    };
}

// The kind tells the manager's state from a player's boat. The scene already has the manager, so
// only its id is stored and its state taken over, while a boat is built.
void RaceNetwork::ClientSpawn(const net::Spawn& spawn) {
    if (spawn.kind == MultiplayerManager::NetworkName) {
        _managerNetId = spawn.netId;
        if (manager) manager->ReceiveState(true, spawn.state, true);
        return;
    }
    // A netId already known is ignored, and the number of boats is capped, so repeated or surplus
    // spawns add nothing to the scene.
    if (spawn.kind != PlayerKind || !makeBoat || _clientBoats.count(spawn.netId) ||
        _clientBoats.size() >= net::kMaxLobbyPlayers) {
        return;
    }
    const bool local = spawn.ownerClientId == _client->clientId();
    engine::GameObject* boat = makeBoat(spawn.position, spawn.heading, local);
    Player* player = boat ? boat->GetComponent<Player>() : nullptr;
    if (!player) return;
    player->netId = spawn.netId;
    player->ownerClientId = spawn.ownerClientId;
    player->isLocalPlayer = local;
    player->ReceiveState(true, spawn.state);
    _clientBoats[spawn.netId] = player;
    if (local) _localPlayer = player;
}

void RaceNetwork::ClientUpdate(const net::ObjectUpdate& update) {
    // An id of 0 means the manager's spawn has not come yet, so an update carrying 0 must not be
    // taken for it.
    if (update.netId == _managerNetId && _managerNetId != 0) {
        if (manager) manager->ReceiveState(update.full, update.state, true);
        return;
    }
    auto it = _clientBoats.find(update.netId);
    if (it != _clientBoats.end() && it->second) it->second->ReceiveState(update.full, update.state);
}

void RaceNetwork::ClientDespawn(std::uint32_t netId) {
    auto it = _clientBoats.find(netId);
    if (it == _clientBoats.end()) return;
    // The boat may be gone from the scene already; its entry is erased either way.
    if (Player* p = it->second.get()) engine::Destroy(p->gameObject());
    _clientBoats.erase(it);
}

// The server sends "go" again whenever someone joins during the race. Boats already racing ignore
// it, or their clock would restart; a newcomer takes it in any other phase, without a countdown.
void RaceNetwork::ClientSignal(const net::Signal& signal) {
    if (signal.name == "countdown" && _phase == Phase::Lobby) {
        _phase = Phase::Countdown;
        _countdownLeft = std::clamp(signal.value, 0.0f, 60.0f);
    } else if (signal.name == "go" && _phase != Phase::Racing) {
        _phase = Phase::Racing;
        _countdownLeft = 0;
        if (manager) manager->raceStartTime = engine::Time::time();
        ReleaseLocalBoat();
    }
}

// ---- both ----

void RaceNetwork::ReleaseLocalBoat() {
    // Without a local boat, as on a server with no player of its own, this does nothing.
    Player* local = _localPlayer.get();
    NavBoatControl* boat = local ? local->navBoatControl.get() : nullptr;
    if (auto* body = boat ? boat->rigidbody() : nullptr) body->SetIsKinematic(false);
}

// At most one of the two sessions exists, so only one of these calls takes effect.
void RaceNetwork::SetReady(bool ready) {
    _ready = ready;
    if (_server) _server->SetReady(net::kLocalClient, ready);
    if (_client) _client->SetReady(ready);
}

// Sends the learner's boat to the judge: by direct call on the server, over the network from a
// client. A netId of 0 means the boat has not been spawned yet.
void RaceNetwork::SendLocalBoatState() {
    Player* local = _localPlayer.get();
    NavBoatControl* boat = local ? local->navBoatControl.get() : nullptr;
    if (!boat || local->netId == 0) return;
    const engine::Vector3 p = boat->transform().position();
    float h = heading::Yaw(boat->transform());
    // The referee takes headings from 0 up to but not including 360, so -90 becomes 270. A tiny
    // negative value can round to exactly 360 when added, which the second test turns into 0.
    if (h < 0) h += 360;
    if (h >= 360) h -= 360;
    // The sequence is a clock of state slots since the first state: a slow frame that sends late says how
    // much time its move took, so the server does not read a late state as a jump.
    const double now = Now();
    if (_localSequence == 0) _stateEpoch = now;
    const auto slot = static_cast<std::uint32_t>((now - _stateEpoch) * stateRate) + 1;
    // With 20 states a second, a state sent 0.5 s after the first falls in slot 11 and so claims
    // ten slots, or 0.5 s. The maximum keeps the sequence rising when two states share a slot. The
    // referee divides by limits.stateRate, so that must match stateRate.
    _localSequence = std::max(_localSequence + 1, slot);
    const net::BoatState state{local->netId, _localSequence, p.x, p.z, h, boat->currentSpeed()};
    if (_server) {
        ServerBoatState(net::kLocalClient, state, true);
    } else if (_client) {
        _client->SendBoatState(state);
    }
}

void RaceNetwork::ShowLobby(const std::vector<net::LobbyEntry>& players) {
    std::string text;
    for (const net::LobbyEntry& p : players) {
        text += "<color=" + HexColor(p.color) + ">\u25A0</color> " + Plain(p.name);
        if (p.ready) text += "  \u2713 " + Phrase(TextKeys::raceReady);
        text += "\n";
    }
    if (auto* t = lobbyText.get()) t->text = text;
}

void RaceNetwork::Update() {
    if (_server) {
        ServerUpdate();
    } else if (_client) {
        _client->Poll();
        // The client's countdown is for display: it stops at 0 and waits for the server's "go".
        if (_phase == Phase::Countdown)
            _countdownLeft = std::max(0.0f, _countdownLeft - engine::Time::deltaTime());
    }
    const double now = Now();
    if (_localPlayer && now >= _nextStateTime) {
        SendLocalBoatState();
        // Stepping from the planned time keeps the average rate steady. After a long stall the
        // backlog is cut to half a second, about ten states at 20 a second, sent one per frame.
        _nextStateTime = std::max(_nextStateTime + 1.0 / stateRate, now - 0.5);
    }
    // Flushed last, so that everything queued in this frame leaves with it.
    if (_server) _server->host().Flush();
    if (_client) _client->host().Flush();
    if (auto* panel = lobbyPanel.get()) {
        const bool show = _phase == Phase::Connecting || _phase == Phase::Lobby || _phase == Phase::Countdown;
        if (panel->activeSelf() != show) panel->SetActive(show);
    }
    switch (_phase) {
        case Phase::Countdown: {
            char text[64];
            // Rounded up, so 4.2 seconds left reads as 5.
            std::snprintf(text, sizeof text, "%d", static_cast<int>(std::ceil(_countdownLeft)));
            SetStatus(Phrase(TextKeys::raceStartsIn) + " " + text);
            break;
        }
        case Phase::Racing:
            // The start word shows for two seconds, then the line is cleared.
            SetStatus(engine::Time::time() - (manager ? manager->raceStartTime : 0) < 2
                          ? Phrase(TextKeys::raceGo)
                          : "");
            break;
        // The other phases keep the text set by the event that led to them.
        default:
            break;
    }
}

void RaceNetwork::Inspect(engine::Inspector& inspector) const {
    // Indexed by the value of Phase, so the names must keep the order of that enum.
    static constexpr const char* kPhases[] = {"Connecting", "Lobby", "Countdown", "Racing", "Disconnected"};
    inspector.Field("phase", kPhases[static_cast<int>(_phase)]);
    inspector.Field("status", _status);
    inspector.Field("isServer", _server != nullptr);
    inspector.Field("port", static_cast<int>(port()));
    inspector.Field("ready", _ready);
    inspector.Field("countdownLeft", _countdownLeft);
    inspector.Field("boats", static_cast<int>(_server ? _serverBoats.size() : _clientBoats.size()));
}
