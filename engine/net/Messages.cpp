/*
 * Turns a Message into packet bytes and back. EncodeMessage writes the type byte and lets
 * std::visit pick the MessageWriter overload that writes the fields; DecodeMessage reads the type
 * byte and has ReadBody fill the matching struct. The two halves list the fields separately, so a
 * change to one must be made in the other, in the same order and encoding. Read errors gather in
 * the shared WireReader: fields are read without a check after each, and DecodeMessage looks at
 * the reader before it hands out a message.
 */
#include "engine/net/Messages.h"

#include "engine/net/Wire.h"

namespace engine::net {

namespace {

// One overload for each alternative of Message; adding an alternative without one stops std::visit
// from compiling.
struct MessageWriter {
    WireWriter& w;
    void operator()(const Hello& m) {
        w.VarUInt32(m.protocol);
        w.String(m.name);
        w.Color(m.color);
    }
    void operator()(const Welcome& m) { w.VarUInt32(m.clientId); }
    void operator()(const Lobby& m) {
        w.VarUInt32(static_cast<std::uint32_t>(m.players.size()));
        for (const LobbyEntry& e : m.players) {
            w.VarUInt32(e.clientId);
            w.String(e.name);
            w.Color(e.color);
            // Exactly 0 or 1, since ReadFlag refuses other values.
            w.U8(e.ready ? 1 : 0);
        }
    }
    void operator()(const LobbyInfo& m) {
        w.String(m.name);
        w.Color(m.color);
    }
    void operator()(const Ready& m) { w.U8(m.ready ? 1 : 0); }
    void operator()(const Spawn& m) {
        w.VarUInt32(m.netId);
        w.VarUInt32(m.ownerClientId);
        w.String(m.kind);
        w.Float(m.position.x);
        w.Float(m.position.y);
        w.Float(m.position.z);
        w.Float(m.heading);
        // The length goes first because ReadState needs it to know where the block ends.
        w.VarUInt32(static_cast<std::uint32_t>(m.state.size()));
        w.Bytes(m.state);
    }
    void operator()(const Despawn& m) { w.VarUInt32(m.netId); }
    void operator()(const ObjectUpdate& m) {
        w.VarUInt32(m.netId);
        w.U8(m.full ? 1 : 0);
        w.VarUInt32(static_cast<std::uint32_t>(m.state.size()));
        w.Bytes(m.state);
    }
    void operator()(const BoatState& m) {
        w.VarUInt32(m.netId);
        w.VarUInt32(m.sequence);
        w.Float(m.x);
        w.Float(m.z);
        w.Float(m.heading);
        w.Float(m.speed);
    }
    void operator()(const Signal& m) {
        w.String(m.name);
        w.Float(m.value);
    }
};

bool ReadFlag(WireReader& r) {
    const std::uint8_t flag = r.U8();
    // A 2 marks the reader as failed and the function still returns false, so the result counts
    // only while r.ok() holds.
    if (flag > 1) r.Fail("a yes-or-no byte that is neither");
    return flag == 1;
}

std::vector<std::uint8_t> ReadState(WireReader& r) {
    const std::uint32_t size = r.VarUInt32();
    // Checked before any bytes are taken, so a huge claimed length costs no allocation.
    if (size > kMaxStateBytes) {
        r.Fail("object state over " + std::to_string(kMaxStateBytes) + " bytes");
        return {};
    }
    auto block = r.Bytes(size);
    return {block.begin(), block.end()};
}

std::optional<Message> ReadBody(MessageType type, WireReader& r) {
    switch (type) {
        case MessageType::Hello: {
            Hello m;
            m.protocol = r.VarUInt32();
            m.name = r.String(kMaxNameBytes);
            m.color = r.Color();
            return m;
        }
        case MessageType::Welcome:
            return Welcome{r.VarUInt32()};
        case MessageType::Lobby: {
            Lobby m;
            const std::uint32_t count = r.VarUInt32();
            if (count > kMaxLobbyPlayers) {
                r.Fail("lobby of more than " + std::to_string(kMaxLobbyPlayers) + " players");
                return std::nullopt;
            }
            // The r.ok() test ends the loop at the first broken entry instead of appending up to
            // 32 meaningless ones.
            for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
                LobbyEntry e;
                e.clientId = r.VarUInt32();
                e.name = r.String(kMaxNameBytes);
                e.color = r.Color();
                e.ready = ReadFlag(r);
                m.players.push_back(std::move(e));
            }
            return m;
        }
        case MessageType::LobbyInfo: {
            LobbyInfo m;
            m.name = r.String(kMaxNameBytes);
            m.color = r.Color();
            return m;
        }
        case MessageType::Ready:
            return Ready{ReadFlag(r)};
        case MessageType::Spawn: {
            Spawn m;
            m.netId = r.VarUInt32();
            m.ownerClientId = r.VarUInt32();
            m.kind = r.String(kMaxKindBytes);
            m.position.x = r.FiniteFloat();
            m.position.y = r.FiniteFloat();
            m.position.z = r.FiniteFloat();
            m.heading = r.FiniteFloat();
            m.state = ReadState(r);
            return m;
        }
        case MessageType::Despawn:
            return Despawn{r.VarUInt32()};
        case MessageType::ObjectUpdate: {
            ObjectUpdate m;
            m.netId = r.VarUInt32();
            m.full = ReadFlag(r);
            m.state = ReadState(r);
            return m;
        }
        case MessageType::BoatState: {
            BoatState m;
            m.netId = r.VarUInt32();
            m.sequence = r.VarUInt32();
            m.x = r.FiniteFloat();
            m.z = r.FiniteFloat();
            m.heading = r.FiniteFloat();
            m.speed = r.FiniteFloat();
            return m;
        }
        case MessageType::Signal: {
            Signal m;
            m.name = r.String(kMaxKindBytes);
            m.value = r.FiniteFloat();
            return m;
        }
    }
    // A byte such as 0 or 11 fits the enum's underlying type but matches no case, so it ends up
    // here.
    r.Fail("unknown message type " + std::to_string(static_cast<int>(type)));
    return std::nullopt;
}

}  // namespace

MessageType TypeOf(const Message& message) {
    // The variant counts from 0 and MessageType from 1: Hello is 0 + 1 = 1, Signal 9 + 1 = 10.
    // Both lists must keep the same order, or packets get the wrong type byte.
    return static_cast<MessageType>(message.index() + 1);
}

std::vector<std::uint8_t> EncodeMessage(const Message& message) {
    WireWriter w;
    w.U8(static_cast<std::uint8_t>(TypeOf(message)));
    std::visit(MessageWriter{w}, message);
    return w.Take();
}

DecodeResult DecodeMessage(std::span<const std::uint8_t> packet) {
    if (packet.size() > kMaxPacketBytes) {
        return {std::nullopt, "packet of " + std::to_string(packet.size()) + " bytes is over the " +
                                  std::to_string(kMaxPacketBytes) + "-byte limit"};
    }
    WireReader r(packet);
    const auto type = static_cast<MessageType>(r.U8());
    if (!r.ok()) return {std::nullopt, "empty packet"};
    std::optional<Message> message = ReadBody(type, r);
    // Asks r.ok() first so that an earlier, more exact reason is kept.
    if (r.ok() && !r.atEnd()) r.Fail("bytes left over after the message");
    // ReadBody may return a half-filled message after a failed read; it is dropped here. Each
    // nullopt it returns comes with a Fail, so past this line the message has a value.
    if (!r.ok()) return {std::nullopt, r.error()};
    return {std::move(message), {}};
}

}  // namespace engine::net
