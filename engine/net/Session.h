#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/net/Messages.h"
#include "engine/net/NetHost.h"

namespace engine::net {

// Identities in a session. Client 0 is the server itself (objects it owns); a host that also plays is the
// local client kLocalClient, which has no connection.
inline constexpr std::uint32_t kServerClient = 0;
inline constexpr std::uint32_t kLocalClient = 1;

// A lobby name as the session keeps it: trimmed, at most kMaxNameBytes bytes of UTF-8 without control
// characters. Empty when nothing usable is left.
std::string CleanPlayerName(std::string_view name);
bool IsValidColor(Vector4 color);

// The server side of a race session: the lobby, the networked objects and who owns each, and the refusal
// of whatever a client may not send. The game's authority (what a boat can do) sits on top of it and
// hears of joins, leaves and boat states through the handlers.
class SessionServer {
public:
    struct Client {
        std::uint32_t id = 0;
        PeerId peer = kNoPeer;
        LobbyEntry lobby;
        bool greeted = false;  // its Hello has been accepted
        std::set<std::string> refusedKinds;
        int packetsThisSecond = 0;
        double secondStart = 0;
    };
    struct Object {
        std::uint32_t netId = 0;
        std::uint32_t owner = kServerClient;
        std::string kind;
        Vector3 position{0};
        float heading = 0;
        std::function<std::vector<std::uint8_t>()> fullState;
    };
    struct Handlers {
        std::function<void(std::uint32_t client)> joined;  // lobby entry accepted
        std::function<void(std::uint32_t client)> left;
        std::function<void()> lobbyChanged;
        std::function<void(std::uint32_t client, const BoatState&)> boatState;  // ownership already checked
    };
    // More than this many packets in one second from one client are dropped (and refused once): twelve
    // times what an honest client sends.
    static constexpr int kMaxPacketsPerSecond = 240;
    int maxPacketsPerSecond = kMaxPacketsPerSecond;

    static std::unique_ptr<SessionServer> Listen(std::uint16_t port, const HostSettings& settings,
                                                 std::string& error);

    Handlers handlers;

    // Services the network; `now` is the session's clock in seconds (real time).
    void Poll(double now);
    // The host's own player, in the lobby like any other but without a connection.
    void AddLocalPlayer(std::string name, Vector4 color);

    std::uint32_t Spawn(std::uint32_t owner, std::string kind, Vector3 position, float heading,
                        std::function<std::vector<std::uint8_t>()> fullState);
    void Despawn(std::uint32_t netId);
    void SendUpdate(std::uint32_t netId, bool full, std::vector<std::uint8_t> state);
    // Sends a boat's accepted state to everyone but its owner.
    void RelayBoatState(const BoatState& state);
    void SendSignal(std::string name, float value);
    // Logs the refusal the first time this client earns one of this kind; the packet is dropped either way.
    void Refuse(std::uint32_t client, const std::string& kind, const std::string& detail);
    void Kick(std::uint32_t client);

    const Client* FindClient(std::uint32_t client) const;
    const Object* FindObject(std::uint32_t netId) const;
    std::vector<LobbyEntry> LobbyEntries() const;
    bool everyoneReady() const;
    void SetReady(std::uint32_t client, bool ready);
    // Once the race is under way names, colours and readiness stay as they are; changes are refused.
    void LockLobby(bool locked) { _lobbyLocked = locked; }
    void SetLobbyInfo(std::uint32_t client, const std::string& name, Vector4 color);
    NetHost& host() { return *_host; }
    std::uint16_t port() const { return _host->port(); }
    std::size_t clientCount() const { return _clients.size(); }

private:
    explicit SessionServer(std::unique_ptr<NetHost> host) : _host(std::move(host)) {}
    void Received(Client& client, const NetEvent& event, double now);
    void SendTo(const Client& client, const Message& message, Channel channel = Channel::Reliable);
    void SendToGreeted(const Message& message, Channel channel, std::uint32_t except = kServerClient);
    void BroadcastLobby();
    std::string UniqueName(std::string name, std::uint32_t client) const;
    Client* ClientOfPeer(PeerId peer);

    std::unique_ptr<NetHost> _host;
    std::map<std::uint32_t, Client> _clients;
    std::map<std::uint32_t, Object> _objects;
    std::uint32_t _nextClient = kLocalClient + 1;
    std::uint32_t _nextNetId = 1;
    bool _lobbyLocked = false;
};

// The client side: joins a server with a lobby name and colour, and hears of the lobby, the objects and
// the boats. A packet from the server that does not decode is dropped and logged once.
class SessionClient {
public:
    struct Handlers {
        std::function<void(std::uint32_t clientId)> welcomed;
        std::function<void(const Lobby&)> lobby;
        std::function<void(const Spawn&)> spawn;
        std::function<void(std::uint32_t netId)> despawn;
        std::function<void(const ObjectUpdate&)> update;
        std::function<void(const BoatState&)> boatState;
        std::function<void(const Signal&)> signal;
        std::function<void()> disconnected;
    };

    static std::unique_ptr<SessionClient> Connect(const std::string& address, std::uint16_t port,
                                                  std::string name, Vector4 color,
                                                  const HostSettings& settings, std::string& error);

    Handlers handlers;

    void Poll();
    void SetLobbyInfo(const std::string& name, Vector4 color);
    void SetReady(bool ready);
    void SendBoatState(const BoatState& state);
    // Sends raw bytes: for tests of what the server makes of packets no honest client sends.
    void SendRaw(Channel channel, std::span<const std::uint8_t> bytes);

    bool connected() const { return _connected; }
    bool welcomed() const { return _clientId != 0; }
    std::uint32_t clientId() const { return _clientId; }
    const Lobby& lobby() const { return _lobby; }
    NetHost& host() { return *_host; }

private:
    explicit SessionClient(std::unique_ptr<NetHost> host) : _host(std::move(host)) {}
    void Send(const Message& message, Channel channel = Channel::Reliable);

    std::unique_ptr<NetHost> _host;
    PeerId _server = kNoPeer;
    std::string _name;
    Vector4 _color{1, 1, 1, 1};
    bool _connected = false;
    bool _loggedBadPacket = false;
    std::uint32_t _clientId = 0;
    Lobby _lobby;
};

}  // namespace engine::net
