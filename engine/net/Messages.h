#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine::net {

// The session's messages. Each packet holds exactly one: a type byte, then its fields in the encodings of
// Wire.h, and nothing after them. Lobby and object traffic goes on the reliable channel; boat states go on
// the unreliable one at a fixed rate, newest wins.
inline constexpr std::uint32_t kProtocolVersion = 1;
inline constexpr std::size_t kMaxPacketBytes = 1200;
inline constexpr std::size_t kMaxNameBytes = 32;
inline constexpr std::size_t kMaxKindBytes = 32;
inline constexpr std::size_t kMaxStateBytes = 1024;
inline constexpr std::size_t kMaxLobbyPlayers = 32;

enum class MessageType : std::uint8_t {
    Hello = 1,         // client: wants to join, with its lobby name and colour
    Welcome = 2,       // server: the client's identity in this session
    Lobby = 3,         // server: every player in the lobby
    LobbyInfo = 4,     // client: a new name or colour
    Ready = 5,         // client: ready or not
    Spawn = 6,         // server: a networked object now exists, with its full state
    Despawn = 7,       // server: that object is gone
    ObjectUpdate = 8,  // server: an object's full or partial state
    BoatState = 9,     // both: one boat's position, heading and speed
    Signal = 10,       // server: a named moment of the session with one value (the start in so many seconds)
};

struct Hello {
    std::uint32_t protocol = kProtocolVersion;
    std::string name;
    Vector4 color{1, 1, 1, 1};
};
struct Welcome {
    std::uint32_t clientId = 0;
};
struct LobbyEntry {
    std::uint32_t clientId = 0;
    std::string name;
    Vector4 color{1, 1, 1, 1};
    bool ready = false;
};
struct Lobby {
    std::vector<LobbyEntry> players;
};
struct LobbyInfo {
    std::string name;
    Vector4 color{1, 1, 1, 1};
};
struct Ready {
    bool ready = false;
};
struct Spawn {
    std::uint32_t netId = 0;
    std::uint32_t ownerClientId = 0;  // 0: owned by the server
    std::string kind;
    Vector3 position{0};
    float heading = 0;
    std::vector<std::uint8_t> state;
};
struct Despawn {
    std::uint32_t netId = 0;
};
struct ObjectUpdate {
    std::uint32_t netId = 0;
    bool full = false;
    std::vector<std::uint8_t> state;
};
// Wire form: netId (packed), sequence (packed, grows by one per state the sender makes), then x, z, heading
// in degrees and speed in game units, four floats.
struct BoatState {
    std::uint32_t netId = 0;
    std::uint32_t sequence = 0;
    float x = 0, z = 0, heading = 0, speed = 0;
};
struct Signal {
    std::string name;
    float value = 0;
};

using Message =
    std::variant<Hello, Welcome, Lobby, LobbyInfo, Ready, Spawn, Despawn, ObjectUpdate, BoatState, Signal>;

struct DecodeResult {
    std::optional<Message> message;
    std::string error;  // why the packet was refused, when it was
};

std::vector<std::uint8_t> EncodeMessage(const Message& message);
// Reads one packet. Anything oversized, truncated, with trailing bytes, an unknown type, a text over its cap,
// or a number that is not finite is refused with a reason; nothing is read past the packet.
DecodeResult DecodeMessage(std::span<const std::uint8_t> packet);
MessageType TypeOf(const Message& message);

}  // namespace engine::net
