/*
 * Wraps one ENet host, as server or client, and turns its events into NetEvents. Callers know a
 * peer by its PeerId, which is kept both in the peers map and in ENet's own peer->data, so it can
 * be looked up in either direction. Poll drains ENet, passes received data through the delay line
 * when the link conditions are not perfect, and adds whatever that line releases. Sending skips
 * the delay line and queues in ENet until Poll or Flush.
 */
#include "engine/net/NetHost.h"

#include <enet/enet.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace engine::net {

namespace {

// Must cover both values of Channel, which are used directly as ENet channel numbers 0 and 1.
constexpr std::size_t kChannels = 2;

}  // namespace

void EnsureEnetReady() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() == 0) std::atexit(enet_deinitialize);
    });
}

struct NetHost::Impl {
    ENetHost* host = nullptr;
    std::map<PeerId, ENetPeer*> peers;
    PeerId nextPeer = 1;
    HostSettings settings;

    // Also cleans up when Connect gives up after the socket was created, since the Impl owns the
    // host by then. Peers live inside the host, so they are reset before it is destroyed.
    ~Impl() {
        if (host) {
            for (auto& [id, peer] : peers) enet_peer_reset(peer);
            enet_host_destroy(host);
        }
    }
    PeerId IdOf(ENetPeer* peer) const {
        // A peer without an id has null data, which reads as 0, the value of kNoPeer.
        return static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(peer->data));
    }
};

NetHost::NetHost(std::unique_ptr<Impl> impl, bool server) : _impl(std::move(impl)), _server(server) {}

// Tells the peers at once, without waiting for an answer. This runs before _impl is destroyed,
// while the host still exists.
NetHost::~NetHost() {
    if (_impl && _impl->host) {
        for (auto& [id, peer] : _impl->peers) enet_peer_disconnect_now(peer, 0);
        enet_host_flush(_impl->host);
    }
}

std::unique_ptr<NetHost> NetHost::Listen(std::uint16_t port, const HostSettings& settings,
                                         std::string& error) {
    EnsureEnetReady();
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->host = enet_host_create(&address, settings.maxPeers, kChannels, 0, 0);
    if (!impl->host) {
        error = "cannot listen on port " + std::to_string(port) + " (is it in use?)";
        return nullptr;
    }
    // Well above any packet the game sends, so a flood is refused by size rather than buffered.
    impl->host->maximumPacketSize = 4096;
    impl->host->maximumWaitingData = 64 * 1024;
    return std::unique_ptr<NetHost>(new NetHost(std::move(impl), true));
}

std::unique_ptr<NetHost> NetHost::Connect(const std::string& hostName, std::uint16_t port,
                                          const HostSettings& settings, std::string& error) {
    EnsureEnetReady();
    ENetAddress address{};
    if (enet_address_set_host(&address, hostName.c_str()) != 0) {
        error = "cannot find the host \"" + hostName + "\"";
        return nullptr;
    }
    address.port = port;
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    // No address to bind and a single peer slot: this end makes one outgoing connection.
    impl->host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!impl->host) {
        error = "cannot open a network socket";
        return nullptr;
    }
    impl->host->maximumPacketSize = 4096;
    impl->host->maximumWaitingData = 256 * 1024;
    ENetPeer* peer = enet_host_connect(impl->host, &address, kChannels, 0);
    if (!peer) {
        error = "cannot start a connection to " + hostName + ":" + std::to_string(port);
        return nullptr;
    }
    // With minimum and maximum equal, ENet gives up after timeoutMs whatever the measured round
    // trip; the 0 keeps its default limit.
    enet_peer_timeout(peer, 0, settings.timeoutMs, settings.timeoutMs);
    // The id is set before the connection is through, so Poll finds it on the connect event and
    // keeps it.
    const PeerId id = impl->nextPeer++;
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    impl->peers[id] = peer;
    return std::unique_ptr<NetHost>(new NetHost(std::move(impl), false));
}

void NetHost::Send(PeerId id, Channel channel, std::span<const std::uint8_t> data) {
    auto it = _impl->peers.find(id);
    // Data for an unknown peer or one still connecting is dropped, not queued for later.
    if (it == _impl->peers.end() || it->second->state != ENET_PEER_STATE_CONNECTED) return;
    const enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
    if (!packet) return;
    if (enet_peer_send(it->second, static_cast<enet_uint8>(channel), packet) != 0) {
        // ENet takes over the packet only when the send succeeds; after a failure it is still ours
        // to free.
        enet_packet_destroy(packet);
        return;
    }
    _bytesSent += data.size();
}

void NetHost::SendToAll(Channel channel, std::span<const std::uint8_t> data) {
    for (auto& [id, peer] : _impl->peers) Send(id, channel, data);
}

std::vector<NetEvent> NetHost::Poll() {
    std::vector<NetEvent> events;
    const auto now = Clock::now();
    ENetEvent event;
    // A timeout of 0 makes ENet return at once, so the loop takes what is there without waiting.
    while (enet_host_service(_impl->host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                PeerId id = _impl->IdOf(event.peer);
                // No id yet means an incoming connection on a server; a client's peer got its id
                // in Connect.
                if (id == kNoPeer) {
                    id = _impl->nextPeer++;
                    event.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
                    enet_peer_timeout(event.peer, 0, _impl->settings.timeoutMs, _impl->settings.timeoutMs);
                }
                _impl->peers[id] = event.peer;
                events.push_back({NetEvent::Kind::Connected, id, Channel::Reliable, {}});
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const PeerId id = _impl->IdOf(event.peer);
                // ENet reuses peer slots, so an old id left here would be taken for the next
                // connection's.
                event.peer->data = nullptr;
                if (id != kNoPeer) {
                    _impl->peers.erase(id);
                    _line.DropPeer(id);
                    events.push_back({NetEvent::Kind::Disconnected, id, Channel::Reliable, {}});
                }
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const PeerId id = _impl->IdOf(event.peer);
                const auto channel = event.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
                std::vector<std::uint8_t> data(event.packet->data,
                                               event.packet->data + event.packet->dataLength);
                // The bytes were copied above, so the packet is freed now, before the early exit
                // below could leak it.
                enet_packet_destroy(event.packet);
                if (id == kNoPeer) break;
                if (_line.conditions().perfect()) {
                    events.push_back({NetEvent::Kind::Received, id, channel, std::move(data)});
                } else {
                    _line.Hold(now, id, static_cast<int>(channel), std::move(data),
                               channel == Channel::Reliable);
                }
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    for (DelayLine::Held& held : _line.Release(now)) {
        events.push_back(
            {NetEvent::Kind::Received, held.peer, static_cast<Channel>(held.channel), std::move(held.data)});
    }
    return events;
}

void NetHost::Flush() {
    enet_host_flush(_impl->host);
}

void NetHost::Disconnect(PeerId id) {
    auto it = _impl->peers.find(id);
    if (it == _impl->peers.end()) return;
    // Queued packets go out first. The peer stays in the map until Poll sees the disconnect event.
    enet_peer_disconnect_later(it->second, 0);
}

void NetHost::DisconnectAll() {
    for (auto& [id, peer] : _impl->peers) enet_peer_disconnect_later(peer, 0);
}

std::uint16_t NetHost::port() const {
    return _impl->host->address.port;
}

std::size_t NetHost::peerCount() const {
    return _impl->peers.size();
}

std::string NetHost::PeerAddress(PeerId id) const {
    auto it = _impl->peers.find(id);
    if (it == _impl->peers.end()) return {};
    char text[64] = {};
    enet_address_get_host_ip(&it->second->address, text, sizeof text);
    return std::string(text) + ":" + std::to_string(it->second->address.port);
}

}  // namespace engine::net
