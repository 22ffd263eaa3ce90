#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

// Finding a race on the local network without typing an address. A host answers on the discovery port;
// a learner's game asks by a broadcast and lists who answered.
//
//   question  "BWLN?" then the protocol version (packed)
//   answer    "BWLN!" then the protocol version, the race's port (packed) and the host's name (string)
//
// Anything else arriving on the port is ignored.
inline constexpr std::uint16_t kDiscoveryPort = 47811;

struct FoundHost {
    std::string address;  // dotted IPv4
    std::uint16_t port = 0;
    std::string name;
};

// The host's side: answers questions on the discovery port with its race port and name.
class LanBeacon {
public:
    ~LanBeacon();
    static std::unique_ptr<LanBeacon> Open(std::uint16_t discoveryPort, std::uint16_t racePort,
                                           std::string name, std::string& error);
    // Answers every question waiting; call once a frame.
    void Poll();
    std::uint16_t port() const { return _port; }

private:
    LanBeacon() = default;
    std::intptr_t _socket = -1;
    std::uint16_t _port = 0;
    std::uint16_t _racePort = 0;
    std::string _name;
};

// The learner's side: sends the question to the broadcast address (or one given address) and collects the
// answers as they arrive.
class LanFinder {
public:
    ~LanFinder();
    static std::unique_ptr<LanFinder> Open(std::string& error);
    void Ask(std::uint16_t discoveryPort = kDiscoveryPort, const std::string& address = "255.255.255.255");
    void Poll();
    const std::vector<FoundHost>& hosts() const { return _hosts; }

private:
    LanFinder() = default;
    std::intptr_t _socket = -1;
    std::vector<FoundHost> _hosts;
};

}  // namespace engine::net
