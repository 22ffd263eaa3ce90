#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/net/LinkConditions.h"

namespace engine::net {

// ENet's start-up, done once for the whole program whichever socket is opened first.
void EnsureEnetReady();

using PeerId = std::uint32_t;
inline constexpr PeerId kNoPeer = 0;

enum class Channel : std::uint8_t { Reliable = 0, Unreliable = 1 };

struct NetEvent {
    enum class Kind { Connected, Disconnected, Received } kind = Kind::Received;
    PeerId peer = kNoPeer;
    Channel channel = Channel::Reliable;
    std::vector<std::uint8_t> data;
};

struct HostSettings {
    std::size_t maxPeers = 32;
    // A peer that has not answered for this long is dropped (and reported disconnected).
    std::uint32_t timeoutMs = 5000;
};

// One end of the race's UDP traffic on ENet: a server listening on a port, or a client with one server.
// Polled from the main thread; nothing runs behind the game's back. Packets larger than ENet's own limit
// never reach the game, and the simulated link of LinkConditions sits between ENet and the game.
class NetHost {
public:
    ~NetHost();
    NetHost(const NetHost&) = delete;
    NetHost& operator=(const NetHost&) = delete;

    // Port 0 picks a free port (see port()). Empty result with `error` set when the port cannot be had.
    static std::unique_ptr<NetHost> Listen(std::uint16_t port, const HostSettings& settings,
                                           std::string& error);
    // Starts connecting to a server; the Connected event tells when it is through.
    static std::unique_ptr<NetHost> Connect(const std::string& address, std::uint16_t port,
                                            const HostSettings& settings, std::string& error);

    void Send(PeerId peer, Channel channel, std::span<const std::uint8_t> data);
    void SendToAll(Channel channel, std::span<const std::uint8_t> data);
    // Services ENet (send and receive) and returns what happened since the last call.
    std::vector<NetEvent> Poll();
    // Sends what is queued now, without waiting for the next Poll.
    void Flush();
    void Disconnect(PeerId peer);
    void DisconnectAll();

    void SetLinkConditions(const LinkConditions& conditions) { _line.SetConditions(conditions); }
    std::uint16_t port() const;
    bool isServer() const { return _server; }
    // Bytes handed to ENet for sending, in total and to one peer (the benchmark's bandwidth).
    std::uint64_t bytesSent() const { return _bytesSent; }
    std::size_t peerCount() const;
    // The peer's address as text, "a.b.c.d:port".
    std::string PeerAddress(PeerId peer) const;

    struct Impl;

private:
    NetHost(std::unique_ptr<Impl> impl, bool server);
    std::unique_ptr<Impl> _impl;
    bool _server;
    DelayLine _line;
    std::uint64_t _bytesSent = 0;
};

}  // namespace engine::net
