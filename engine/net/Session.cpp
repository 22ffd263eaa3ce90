/*
 * Runs the session on both ends: SessionServer keeps the clients, the lobby and the networked
 * objects, and SessionClient reports what the server sends through its handlers. A connection
 * becomes a player when its Hello is accepted; from then on it counts as greeted and gets
 * broadcasts. Client packets pass the rate limit, the decoder and the hello check in Received
 * before they can change the lobby. The server answers a Hello with Welcome, the spawns of
 * existing objects and then the lobby. Each end must be polled regularly, since incoming packets
 * are handled inside Poll.
 */
#include "engine/net/Session.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/net/Wire.h"

namespace engine::net {

// Returns an empty string when nothing usable remains, and for text that is not valid UTF-8;
// callers choose their own fallback.
std::string CleanPlayerName(std::string_view name) {
    if (!IsValidUtf8(name)) return {};
    std::string cleaned;
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
        cleaned += c;
    }
    const auto first = cleaned.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    cleaned = cleaned.substr(first, cleaned.find_last_not_of(' ') - first + 1);
    if (cleaned.size() > kMaxNameBytes) {
        // Cut at a character boundary so the name stays UTF-8.
        std::size_t cut = kMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(cleaned[cut]) & 0xC0) == 0x80) --cut;
        // If byte 32 is the second half of a two-byte character, cut moves to 31 and the character
        // is dropped whole.
        cleaned.resize(cut);
    }
    return cleaned;
}

bool IsValidColor(Vector4 color) {
    for (int i = 0; i < 4; ++i) {
        // NaN would slip through both comparisons, so isfinite is needed.
        if (!std::isfinite(color[i]) || color[i] < 0 || color[i] > 1) return false;
    }
    return true;
}

// ---- server ----

std::unique_ptr<SessionServer> SessionServer::Listen(std::uint16_t port, const HostSettings& settings,
                                                     std::string& error) {
    auto host = NetHost::Listen(port, settings, error);
    if (!host) return nullptr;
    return std::unique_ptr<SessionServer>(new SessionServer(std::move(host)));
}

SessionServer::Client* SessionServer::ClientOfPeer(PeerId peer) {
    for (auto& [id, client] : _clients) {
        if (client.peer == peer) return &client;
    }
    return nullptr;
}

void SessionServer::Poll(double now) {
    for (NetEvent& event : _host->Poll()) {
        switch (event.kind) {
            case NetEvent::Kind::Connected: {
                Client client;
                // The client has an id from here on but stays out of the lobby and broadcasts
                // until its Hello is accepted.
                client.id = _nextClient++;
                client.peer = event.peer;
                client.lobby.clientId = client.id;
                client.secondStart = now;
                _clients.emplace(client.id, std::move(client));
                break;
            }
            case NetEvent::Kind::Disconnected: {
                Client* client = ClientOfPeer(event.peer);
                if (!client) break;
                // Copied because erase destroys the client. The entry goes before the handler and
                // the broadcast, so both see the lobby without it; a client that was not greeted
                // leaves unannounced.
                const std::uint32_t id = client->id;
                const bool greeted = client->greeted;
                engine::Log::Info("Client " + std::to_string(id) + " (" + client->lobby.name + ") left");
                _clients.erase(id);
                if (greeted && handlers.left) handlers.left(id);
                if (greeted) BroadcastLobby();
                break;
            }
            case NetEvent::Kind::Received: {
                if (Client* client = ClientOfPeer(event.peer)) Received(*client, event, now);
                break;
            }
        }
    }
}

void SessionServer::Received(Client& client, const NetEvent& event, double now) {
    // A fixed window, opened by the first packet at least a second after the previous opening:
    // with secondStart at 10.0, a packet at 10.9 still counts towards the old window and one at
    // 11.0 starts again at 1.
    if (now - client.secondStart >= 1.0) {
        client.secondStart = now;
        client.packetsThisSecond = 0;
    }
    // Packets over the limit are dropped before they are decoded, which keeps a flood cheap; the
    // connection stays open.
    if (++client.packetsThisSecond > maxPacketsPerSecond) {
        Refuse(client.id, "flood",
               "more than " + std::to_string(maxPacketsPerSecond) + " packets in a second");
        return;
    }
    DecodeResult decoded = DecodeMessage(event.data);
    if (!decoded.message) {
        Refuse(client.id, "malformed packet", decoded.error);
        return;
    }
    const std::uint32_t id = client.id;
    Message& message = *decoded.message;
    if (!client.greeted) {
        const Hello* hello = std::get_if<Hello>(&message);
        if (!hello) {
            Refuse(id, "message before hello", "type " + std::to_string(static_cast<int>(TypeOf(message))));
            return;
        }
        if (hello->protocol != kProtocolVersion) {
            Refuse(id, "protocol", "version " + std::to_string(hello->protocol));
            // This requests the disconnect; the client entry stays until the Disconnected event.
            Kick(id);
            return;
        }
        client.greeted = true;
        client.lobby.name = UniqueName(CleanPlayerName(hello->name), id);
        client.lobby.color = IsValidColor(hello->color) ? hello->color : Vector4{1, 1, 1, 1};
        engine::Log::Info("Client " + std::to_string(id) + " (" + client.lobby.name + ") joined from " +
                          _host->PeerAddress(client.peer));
        SendTo(client, Welcome{id});
        // Objects spawned before this client was greeted missed it in SendToGreeted, so they are
        // sent now, with fullState called afresh for their present state.
        for (const auto& [netId, object] : _objects) {
            SendTo(client, net::Spawn{netId, object.owner, object.kind, object.position, object.heading,
                                      object.fullState ? object.fullState() : std::vector<std::uint8_t>{}});
        }
        // Must follow the loop: an object spawned by this handler already reaches the newcomer
        // through SendToGreeted, and with the handler first the loop would send it again.
        if (handlers.joined) handlers.joined(id);
        BroadcastLobby();
        return;
    }
    if (auto* info = std::get_if<LobbyInfo>(&message)) {
        if (_lobbyLocked) {
            Refuse(id, "lobby change after the start", "");
            return;
        }
        SetLobbyInfo(id, info->name, info->color);
    } else if (auto* ready = std::get_if<Ready>(&message)) {
        if (_lobbyLocked) return;
        SetReady(id, ready->ready);
    } else if (auto* boat = std::get_if<BoatState>(&message)) {
        if (event.channel != Channel::Unreliable) {
            Refuse(id, "boat state on the wrong channel", "");
            return;
        }
        const Object* object = FindObject(boat->netId);
        // A client may move just the objects it owns; an unknown id, perhaps one already
        // despawned, is refused the same way.
        if (!object || object->owner != id) {
            Refuse(id, "packet for another player's object", "object " + std::to_string(boat->netId));
            return;
        }
        // Nothing is stored or passed on here; that takes a call to RelayBoatState.
        if (handlers.boatState) handlers.boatState(id, *boat);
    } else {
        // A second Hello lands here too, since the client is already greeted.
        Refuse(id, "message a client may not send",
               "type " + std::to_string(static_cast<int>(TypeOf(message))));
    }
}

// Name and colour are judged apart: a bad one is logged and keeps its old value while the other
// still applies. The lobby lock is checked in Received, not here, so the server's own code can
// call this after the start.
void SessionServer::SetLobbyInfo(std::uint32_t clientId, const std::string& name, Vector4 color) {
    auto it = _clients.find(clientId);
    if (it == _clients.end()) return;
    const std::string cleaned = CleanPlayerName(name);
    if (cleaned.empty()) {
        Refuse(clientId, "bad lobby name", "");
    } else {
        it->second.lobby.name = UniqueName(cleaned, clientId);
    }
    if (!IsValidColor(color)) {
        Refuse(clientId, "bad lobby colour", "");
    } else {
        it->second.lobby.color = color;
    }
    BroadcastLobby();
}

void SessionServer::SetReady(std::uint32_t clientId, bool ready) {
    auto it = _clients.find(clientId);
    // No change means no broadcast, so a repeated Ready costs the other players nothing.
    if (it == _clients.end() || it->second.lobby.ready == ready) return;
    it->second.lobby.ready = ready;
    BroadcastLobby();
}

std::string SessionServer::UniqueName(std::string name, std::uint32_t clientId) const {
    if (name.empty()) name = "Sailor " + std::to_string(clientId);
    // Leaves out the client's own entry, so a player can send the name they already have and keep
    // it.
    auto taken = [&](const std::string& candidate) {
        return std::any_of(_clients.begin(), _clients.end(), [&](const auto& entry) {
            return entry.first != clientId && entry.second.greeted && entry.second.lobby.name == candidate;
        });
    };
    if (!taken(name)) return name;
    for (int n = 2;; ++n) {
        // Leaves 4 bytes for the space and up to three digits: 28 + 1 + 3 = 32, the name cap. A
        // second "Ann" becomes "Ann 2".
        std::string candidate = name.substr(0, kMaxNameBytes - 4) + " " + std::to_string(n);
        // The cut at 28 bytes may split a multi-byte character; the name is then replaced by one
        // like "Sailor 7.2".
        if (!IsValidUtf8(candidate))
            candidate = "Sailor " + std::to_string(clientId) + "." + std::to_string(n);
        if (!taken(candidate)) return candidate;
    }
}

void SessionServer::AddLocalPlayer(std::string name, Vector4 color) {
    Client local;
    local.id = kLocalClient;
    // There is no connection to wait for, so the local player counts as greeted at once; the
    // senders skip clients without a peer.
    local.greeted = true;
    local.lobby.clientId = kLocalClient;
    local.lobby.name = UniqueName(CleanPlayerName(name), kLocalClient);
    local.lobby.color = IsValidColor(color) ? color : Vector4{1, 1, 1, 1};
    _clients[kLocalClient] = std::move(local);
    if (handlers.joined) handlers.joined(kLocalClient);
    BroadcastLobby();
}

std::uint32_t SessionServer::Spawn(std::uint32_t owner, std::string kind, Vector3 position, float heading,
                                   std::function<std::vector<std::uint8_t>()> fullState) {
    Object object{_nextNetId++, owner, std::move(kind), position, heading, std::move(fullState)};
    // Copied because object is moved into the map below. The message is built before that move,
    // while kind and fullState are still there.
    const std::uint32_t netId = object.netId;
    SendToGreeted(net::Spawn{netId, owner, object.kind, position, heading,
                             object.fullState ? object.fullState() : std::vector<std::uint8_t>{}},
                  Channel::Reliable);
    _objects.emplace(netId, std::move(object));
    return netId;
}

void SessionServer::Despawn(std::uint32_t netId) {
    // A second Despawn of the same id finds nothing and sends nothing.
    if (_objects.erase(netId) == 0) return;
    SendToGreeted(net::Despawn{netId}, Channel::Reliable);
}

void SessionServer::SendUpdate(std::uint32_t netId, bool full, std::vector<std::uint8_t> state) {
    if (!_objects.count(netId)) return;
    SendToGreeted(ObjectUpdate{netId, full, std::move(state)}, Channel::Reliable);
}

void SessionServer::RelayBoatState(const BoatState& state) {
    auto it = _objects.find(state.netId);
    if (it == _objects.end()) return;
    // Stored for players who join later, whose Spawn carries this position. A boat state has no
    // height, so y keeps its old value.
    it->second.position = {state.x, it->second.position.y, state.z};
    it->second.heading = state.heading;
    SendToGreeted(state, Channel::Unreliable, it->second.owner);
}

void SessionServer::SendSignal(std::string name, float value) {
    SendToGreeted(Signal{std::move(name), value}, Channel::Reliable);
}

// This just logs: callers must return, or call Kick, themselves. The insert tells whether the kind
// is new for this client, and after 16 kinds nothing more is logged about it.
void SessionServer::Refuse(std::uint32_t clientId, const std::string& kind, const std::string& detail) {
    auto it = _clients.find(clientId);
    if (it == _clients.end()) return;
    // Once per client and kind: a rogue client's flood must not flood the log (the log keeps every line).
    if (it->second.refusedKinds.size() >= 16 || !it->second.refusedKinds.insert(kind).second) return;
    engine::Log::Warning("Refused from client " + std::to_string(clientId) + " (" + it->second.lobby.name +
                         "): " + kind + (detail.empty() ? "" : ": " + detail));
}

void SessionServer::Kick(std::uint32_t clientId) {
    auto it = _clients.find(clientId);
    if (it == _clients.end() || it->second.peer == kNoPeer) return;
    _host->Disconnect(it->second.peer);
}

const SessionServer::Client* SessionServer::FindClient(std::uint32_t clientId) const {
    auto it = _clients.find(clientId);
    return it == _clients.end() ? nullptr : &it->second;
}

const SessionServer::Object* SessionServer::FindObject(std::uint32_t netId) const {
    auto it = _objects.find(netId);
    return it == _objects.end() ? nullptr : &it->second;
}

std::vector<LobbyEntry> SessionServer::LobbyEntries() const {
    std::vector<LobbyEntry> entries;
    for (const auto& [id, client] : _clients) {
        if (client.greeted) entries.push_back(client.lobby);
    }
    return entries;
}

bool SessionServer::everyoneReady() const {
    const auto entries = LobbyEntries();
    // all_of is true for an empty list, so an empty lobby is ruled out first.
    return !entries.empty() &&
           std::all_of(entries.begin(), entries.end(), [](const LobbyEntry& e) { return e.ready; });
}

void SessionServer::SendTo(const Client& client, const Message& message, Channel channel) {
    if (client.peer == kNoPeer) return;
    _host->Send(client.peer, channel, EncodeMessage(message));
}

void SessionServer::SendToGreeted(const Message& message, Channel channel, std::uint32_t except) {
    const std::vector<std::uint8_t> bytes = EncodeMessage(message);
    for (const auto& [id, client] : _clients) {
        if (id == except || !client.greeted || client.peer == kNoPeer) continue;
        _host->Send(client.peer, channel, bytes);
    }
}

void SessionServer::BroadcastLobby() {
    Lobby lobby{LobbyEntries()};
    // DecodeMessage refuses a lobby of more than 32 players whole, so the list is cut to that.
    if (lobby.players.size() > kMaxLobbyPlayers) lobby.players.resize(kMaxLobbyPlayers);
    SendToGreeted(lobby, Channel::Reliable);
    if (handlers.lobbyChanged) handlers.lobbyChanged();
}

// ---- client ----

std::unique_ptr<SessionClient> SessionClient::Connect(const std::string& address, std::uint16_t port,
                                                      std::string name, Vector4 color,
                                                      const HostSettings& settings, std::string& error) {
    auto host = NetHost::Connect(address, port, settings, error);
    if (!host) return nullptr;
    std::unique_ptr<SessionClient> client(new SessionClient(std::move(host)));
    // The connection is not through yet; name and colour wait here for the Hello that Poll sends.
    client->_name = std::move(name);
    client->_color = color;
    return client;
}

void SessionClient::Send(const Message& message, Channel channel) {
    if (_server == kNoPeer) return;
    _host->Send(_server, channel, EncodeMessage(message));
}

void SessionClient::SendRaw(Channel channel, std::span<const std::uint8_t> bytes) {
    if (_server != kNoPeer) _host->Send(_server, channel, bytes);
}

void SessionClient::SetLobbyInfo(const std::string& name, Vector4 color) {
    // Kept so that a change made while still connecting goes out with the Hello; Send drops the
    // LobbyInfo itself at that point.
    _name = name;
    _color = color;
    Send(LobbyInfo{name, color});
}

void SessionClient::SetReady(bool ready) {
    Send(Ready{ready});
}

void SessionClient::SendBoatState(const BoatState& state) {
    Send(state, Channel::Unreliable);
}

void SessionClient::Poll() {
    for (NetEvent& event : _host->Poll()) {
        if (event.kind == NetEvent::Kind::Connected) {
            // Set before the Hello, because Send drops everything while _server is kNoPeer.
            _server = event.peer;
            _connected = true;
            Send(Hello{kProtocolVersion, _name, _color});
            continue;
        }
        if (event.kind == NetEvent::Kind::Disconnected) {
            // Tells a lost connection from an attempt that failed: the handler is called for both,
            // but the log line is written for the first.
            const bool was = _connected;
            _connected = false;
            _server = kNoPeer;
            _clientId = 0;
            if (handlers.disconnected) handlers.disconnected();
            if (was) engine::Log::Info("Disconnected from the race server");
            continue;
        }
        DecodeResult decoded = DecodeMessage(event.data);
        if (!decoded.message) {
            // One log line for the first bad packet; later ones are dropped silently.
            if (!_loggedBadPacket)
                engine::Log::Warning("Dropped a bad packet from the server: " + decoded.error);
            _loggedBadPacket = true;
            continue;
        }
        // Types with no branch below, which are Hello, LobbyInfo and Ready, are ignored when a
        // server sends them.
        std::visit(
            [&](auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, Welcome>) {
                    _clientId = m.clientId;
                    if (handlers.welcomed) handlers.welcomed(m.clientId);
                } else if constexpr (std::is_same_v<M, Lobby>) {
                    _lobby = m;
                    if (handlers.lobby) handlers.lobby(_lobby);
                } else if constexpr (std::is_same_v<M, net::Spawn>) {
                    if (handlers.spawn) handlers.spawn(m);
                } else if constexpr (std::is_same_v<M, net::Despawn>) {
                    if (handlers.despawn) handlers.despawn(m.netId);
                } else if constexpr (std::is_same_v<M, ObjectUpdate>) {
                    if (handlers.update) handlers.update(m);
                } else if constexpr (std::is_same_v<M, BoatState>) {
                    if (handlers.boatState) handlers.boatState(m);
                } else if constexpr (std::is_same_v<M, Signal>) {
                    if (handlers.signal) handlers.signal(m);
                }
            },
            *decoded.message);
    }
}

}  // namespace engine::net
