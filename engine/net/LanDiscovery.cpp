/*
 * Lets a host be found on the local network over UDP datagrams sent through ENet's socket calls.
 * LanFinder::Ask() sends a tagged question, LanBeacon::Poll() answers it to the sender with the
 * race port and name, and LanFinder::Poll() checks the answers and adds new hosts to its list.
 * Both sides are made by Open(), own one non-blocking socket and close it when destroyed. Nothing
 * runs in the background, so each side makes progress only when its Poll() is called.
 */
#include "engine/net/LanDiscovery.h"

#include <enet/enet.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/net/Messages.h"
#include "engine/net/NetHost.h"
#include "engine/net/Wire.h"

namespace engine::net {

namespace {

constexpr char kQuestion[] = "BWLN?";
constexpr char kAnswer[] = "BWLN!";
// The tags are sent without their closing zero, so this is one less than the size of either array.
constexpr std::size_t kTagBytes = 5;

ENetSocket SocketOf(std::intptr_t s) {
    return static_cast<ENetSocket>(s);
}

// The datagram waiting on the socket, if any.
bool ReceiveOne(ENetSocket socket, ENetAddress& from, std::vector<std::uint8_t>& data) {
    std::array<std::uint8_t, 512> buffer{};
    ENetBuffer b{};
    b.data = buffer.data();
    b.dataLength = buffer.size();
    const int got = enet_socket_receive(socket, &from, &b, 1);
    // Zero means nothing is waiting and a negative number is an error; both end the caller's loop
    // until its next Poll().
    if (got <= 0) return false;
    data.assign(buffer.begin(), buffer.begin() + got);
    return true;
}

void SendTo(ENetSocket socket, const ENetAddress& to, const std::vector<std::uint8_t>& data) {
    ENetBuffer b{};
    // ENetBuffer has only a non-const pointer; sending just reads from it.
    b.data = const_cast<std::uint8_t*>(data.data());
    b.dataLength = data.size();
    enet_socket_send(socket, &to, &b, 1);
}

bool Tagged(const std::vector<std::uint8_t>& data, const char* tag) {
    // The length is checked first, so a short datagram is never compared past its end.
    return data.size() >= kTagBytes && std::memcmp(data.data(), tag, kTagBytes) == 0;
}

}  // namespace

LanBeacon::~LanBeacon() {
    if (_socket != -1) enet_socket_destroy(SocketOf(_socket));
}

std::unique_ptr<LanBeacon> LanBeacon::Open(std::uint16_t discoveryPort, std::uint16_t racePort,
                                           std::string name, std::string& error) {
    EnsureEnetReady();
    ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (socket == ENET_SOCKET_NULL) {
        error = "cannot open the discovery socket";
        return nullptr;
    }
    // Address reuse must be set before binding to have an effect. Non-blocking mode lets Poll()
    // return at once when no datagram is waiting.
    enet_socket_set_option(socket, ENET_SOCKOPT_REUSEADDR, 1);
    enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = discoveryPort;
    if (enet_socket_bind(socket, &address) != 0) {
        enet_socket_destroy(socket);
        error = "cannot answer on discovery port " + std::to_string(discoveryPort);
        return nullptr;
    }
    // The port is read back from the socket because asking for port 0 lets the system choose one;
    // port() then gives the real number.
    ENetAddress bound{};
    enet_socket_get_address(socket, &bound);
    std::unique_ptr<LanBeacon> beacon(new LanBeacon());
    beacon->_socket = static_cast<std::intptr_t>(socket);
    beacon->_port = bound.port;
    beacon->_racePort = racePort;
    // LanFinder::Poll() reads the name with this same limit, so a longer one has to be cut here.
    beacon->_name = name.substr(0, kMaxNameBytes);
    return beacon;
}

void LanBeacon::Poll() {
    ENetAddress from{};
    std::vector<std::uint8_t> data;
    // A bounded number a frame, so a flood of questions cannot hold the frame.
    for (int i = 0; i < 32 && ReceiveOne(SocketOf(_socket), from, data); ++i) {
        // Only the tag is checked. The version in the question is not compared here; the asker
        // compares the one in the answer.
        if (!Tagged(data, kQuestion)) continue;
        WireWriter w;
        w.Bytes({reinterpret_cast<const std::uint8_t*>(kAnswer), kTagBytes});
        w.VarUInt32(kProtocolVersion);
        w.VarUInt32(_racePort);
        w.String(_name);
        SendTo(SocketOf(_socket), from, w.bytes());
    }
}

LanFinder::~LanFinder() {
    if (_socket != -1) enet_socket_destroy(SocketOf(_socket));
}

std::unique_ptr<LanFinder> LanFinder::Open(std::string& error) {
    EnsureEnetReady();
    ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (socket == ENET_SOCKET_NULL) {
        error = "cannot open the discovery socket";
        return nullptr;
    }
    enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
    // The system refuses to send to a broadcast address unless the socket has this option.
    enet_socket_set_option(socket, ENET_SOCKOPT_BROADCAST, 1);
    ENetAddress any{};
    any.host = ENET_HOST_ANY;
    // Any free port will do, since answers go back to whichever port the question came from. This
    // also leaves the discovery port to a beacon on the same machine.
    any.port = 0;
    enet_socket_bind(socket, &any);
    std::unique_ptr<LanFinder> finder(new LanFinder());
    finder->_socket = static_cast<std::intptr_t>(socket);
    return finder;
}

// Sends one question and returns without waiting; answers turn up in later Poll() calls. An
// address that is not a valid IP sends nothing.
void LanFinder::Ask(std::uint16_t discoveryPort, const std::string& address) {
    ENetAddress to{};
    if (enet_address_set_host_ip(&to, address.c_str()) != 0) return;
    to.port = discoveryPort;
    WireWriter w;
    w.Bytes({reinterpret_cast<const std::uint8_t*>(kQuestion), kTagBytes});
    w.VarUInt32(kProtocolVersion);
    SendTo(SocketOf(_socket), to, w.bytes());
}

void LanFinder::Poll() {
    ENetAddress from{};
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 64 && ReceiveOne(SocketOf(_socket), from, data); ++i) {
        if (!Tagged(data, kAnswer)) continue;
        WireReader r(std::span<const std::uint8_t>(data).subspan(kTagBytes));
        const std::uint32_t version = r.VarUInt32();
        const std::uint32_t port = r.VarUInt32();
        std::string name = r.String(kMaxNameBytes);
        // The answer must parse in full with nothing left over and carry the same version. The
        // port is checked before it is narrowed to 16 bits, where 65536 would turn into 0.
        if (!r.ok() || !r.atEnd() || version != kProtocolVersion || port == 0 || port > 65535) continue;
        char ip[64] = {};
        enet_address_get_host_ip(&from, ip, sizeof ip);
        // The address is the datagram's sender, as the answer itself carries only the port and
        // name.
        FoundHost host{ip, static_cast<std::uint16_t>(port), std::move(name)};
        auto same = [&](const FoundHost& h) { return h.address == host.address && h.port == host.port; };
        // Asking repeatedly brings the same hosts again, so a known address and port is skipped
        // and keeps its first name. The list stops at 32 hosts.
        if (std::none_of(_hosts.begin(), _hosts.end(), same) && _hosts.size() < 32)
            _hosts.push_back(std::move(host));
    }
}

}  // namespace engine::net
