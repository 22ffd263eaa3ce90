/*
 * Checks the network wire format in three layers: single values through WireWriter and WireReader,
 * whole messages through EncodeMessage and DecodeMessage, and list changes carried by SyncList.
 * Good input must come back as it was written, and some tests pin the exact bytes too, so a change
 * of encoding shows up here. Bad input must leave a failure the caller can see: a reader that is
 * no longer ok, a DecodeResult with an error text and no message, or a false return from
 * ReadChanges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/net/Messages.h"
#include "engine/net/SyncList.h"
#include "engine/net/Wire.h"

using namespace engine::net;

namespace {

std::vector<std::uint8_t> Packed(std::uint32_t v) {
    WireWriter w;
    w.VarUInt32(v);
    return w.Take();
}

}  // namespace

// A byte holds seven bits, lowest group first, and its top bit says that more follow. 300 is 2 *
// 128 + 44, so it goes out as 44 | 0x80 = 0xAC and then 0x02. A full 32 bits need five bytes, the
// last holding the four bits left over, 0x0F.
TEST(Wire, PackedIntegersTakeTheFewestBytesAndReadBack) {
    struct Case {
        std::uint32_t value;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Packed(c.value), c.bytes) << c.value;
        WireReader r(c.bytes);
        EXPECT_EQ(r.VarUInt32(), c.value);
        EXPECT_TRUE(r.ok() && r.atEnd()) << c.value;
    }
}

// Four bytes carry 28 bits, so the fifth has room for four more, and 0x10 there would be bit 32.
// Padded forms are refused as well, which leaves one valid encoding per number.
TEST(Wire, BadPackedIntegersAreRefusedWithoutReadingPastTheEnd) {
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},                                    // nothing
        {0x80},                                // continues past the end
        {0xFF, 0xFF, 0xFF, 0xFF, 0x10},        // a 33rd bit
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},  // six bytes
        {0x80, 0x00},                          // zero in two bytes
        {0x81, 0x80, 0x00},                    // a longer form than needed
    };
    for (const auto& bytes : bad) {
        WireReader r(bytes);
        EXPECT_EQ(r.VarUInt32(), 0u);
        EXPECT_FALSE(r.ok()) << bytes.size();
        EXPECT_FALSE(r.error().empty());
        EXPECT_EQ(r.U8(), 0) << "a failed reader reads nothing more";
    }
}

TEST(Wire, StringsAreCappedAndMustBeUtf8) {
    struct Case {
        std::string text;
        std::size_t cap;
        bool ok;
    };
    const Case cases[] = {
        {"Ann", 64, true},
        {"", 64, true},
        {"Jürgen Ölfaß", 64, true},
        {"⛵ Segler", 64, true},
        {std::string(64, 'a'), 64, true},
        {std::string(65, 'a'), 64, false},
        {"\xC3", 64, false},              // cut in the middle of a character
        {"\xC0\xAF", 64, false},          // overlong slash
        {"\xED\xA0\x80", 64, false},      // a surrogate
        {"\xF4\x90\x80\x80", 64, false},  // above U+10FFFF
        {"\xFF", 64, false},
    };
    for (const Case& c : cases) {
        WireWriter w;
        w.String(c.text);
        WireReader r(w.bytes());
        const std::string back = r.String(c.cap);
        EXPECT_EQ(r.ok(), c.ok) << c.text;
        // After a refusal only ok() counts; the returned text is not looked at.
        if (c.ok) {
            EXPECT_EQ(back, c.text);
        }
    }
    // A length that claims more bytes than the packet has.
    const std::vector<std::uint8_t> shortText = {5, 'A', 'n'};
    WireReader r(shortText);
    r.String();
    EXPECT_FALSE(r.ok());
}

TEST(Wire, FloatsAreLittleEndianAndFiniteWhereAsked) {
    WireWriter w;
    w.Float(1.0f);
    // 1.0f is 0x3F800000, sent lowest byte first.
    EXPECT_EQ(w.bytes(), (std::vector<std::uint8_t>{0x00, 0x00, 0x80, 0x3F}));
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        WireWriter b;
        b.Float(bad);
        WireReader r(b.bytes());
        r.FiniteFloat();
        EXPECT_FALSE(r.ok());
    }
}

TEST(Messages, EveryMessageReadsBackAsWritten) {
    // The list is kept by hand: a new message type is covered only once a sample of it is added
    // here.
    const std::vector<Message> messages = {
        Hello{kProtocolVersion, "Ann", {1, 0, 0, 1}},
        Welcome{7},
        Lobby{{{2, "Ann", {1, 0, 0, 1}, true}, {3, "Bo", {0, 0, 1, 1}, false}}},
        LobbyInfo{"Bo", {0, 1, 0, 1}},
        Ready{true},
        Spawn{4, 2, "SailingPlayer", {1, 2, 3}, 45, {1, 2, 3}},
        Despawn{4},
        ObjectUpdate{4, false, {9, 9}},
        BoatState{4, 1000, 10.5f, -20.25f, 271.0f, 3.5f},
        Signal{"start", 5},
    };
    for (const Message& m : messages) {
        const auto bytes = EncodeMessage(m);
        DecodeResult d = DecodeMessage(bytes);
        ASSERT_TRUE(d.message) << d.error;
        EXPECT_EQ(d.message->index(), m.index());
        // Comparing the second encoding with the first covers the fields without comparing them
        // one by one. A field that EncodeMessage left out would go unnoticed, since both encodings
        // would lack it.
        EXPECT_EQ(EncodeMessage(*d.message), bytes);
    }
}

TEST(Messages, MalformedPacketsAreRefusedWithAReason) {
    auto boat = EncodeMessage(BoatState{1, 1, 0, 0, 0, 0});
    auto trailing = boat;
    trailing.push_back(0);
    auto truncated = boat;
    truncated.pop_back();
    auto nan = boat;
    // The last four bytes are the last float of BoatState. They become 00 00 C0 7F, which read
    // lowest byte first is 0x7FC00000, a quiet NaN. Type and length stay valid, so only the value
    // can cause the refusal.
    nan[nan.size() - 1] = 0x7F;
    nan[nan.size() - 2] = 0xC0;
    nan[nan.size() - 3] = 0;
    nan[nan.size() - 4] = 0;
    WireWriter lobby;
    lobby.U8(static_cast<std::uint8_t>(MessageType::Lobby));
    // A count of a million with no entries behind it must end in an error, not in a list of that
    // size.
    lobby.VarUInt32(1000000);
    WireWriter state;
    state.U8(static_cast<std::uint8_t>(MessageType::ObjectUpdate));
    state.VarUInt32(1);
    state.U8(0);
    state.VarUInt32(static_cast<std::uint32_t>(kMaxStateBytes + 1));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"unknown type", {0xEE, 1, 2}},
        {"type zero", {0x00}},
        {"trailing bytes", trailing},
        {"truncated", truncated},
        {"not a number", nan},
        {"oversized", std::vector<std::uint8_t>(kMaxPacketBytes + 1, 9)},
        {"huge lobby", lobby.bytes()},
        {"huge object state", state.bytes()},
        {"flag neither 0 nor 1", {static_cast<std::uint8_t>(MessageType::Ready), 2}},
    };
    for (const Case& c : cases) {
        DecodeResult d = DecodeMessage(c.bytes);
        EXPECT_FALSE(d.message) << c.what;
        EXPECT_FALSE(d.error.empty()) << c.what;
    }
}

namespace {
struct Item {
    std::uint32_t v = 0;
};
// SyncList<Item> is handed no serializer, so it has to find these two by name through their
// argument types. Keep them in Item's namespace, and let the reader take exactly the bytes the
// writer put down.
void WriteItem(WireWriter& w, const Item& i) {
    w.VarUInt32(i.v);
}
void ReadItem(WireReader& r, Item& i) {
    i.v = r.VarUInt32();
}
}  // namespace

TEST(SyncList, ChangesReachTheMirrorWithTheCallbackOnBothSides) {
    SyncList<Item> server, client;
    std::vector<std::string> serverCalls, clientCalls;
    server.callback = [&](auto op, int i) {
        serverCalls.push_back(std::to_string(int(op)) + "@" + std::to_string(i));
    };
    client.callback = [&](auto op, int i) {
        clientCalls.push_back(std::to_string(int(op)) + "@" + std::to_string(i));
    };
    server.Add({1});
    server.Add({2});
    server.Set(0, {5});
    server.RemoveAt(1);
    WireWriter w;
    server.WriteChanges(w);
    // Without this the four changes would still be pending and would go out again with the next
    // WriteChanges.
    server.ClearChanges();
    WireReader r(w.bytes());
    ASSERT_TRUE(client.ReadChanges(r));
    ASSERT_EQ(client.size(), 1u);
    EXPECT_EQ(client[0].v, 5u);
    EXPECT_EQ(serverCalls, clientCalls);
    // The numbers before the @ are operations: 0 adds, 4 sets, 3 removes. The list goes {1}, {1,
    // 2}, {5, 2}, {5}, and the mirror replays every step instead of jumping to the result.
    EXPECT_EQ(clientCalls, (std::vector<std::string>{"0@0", "0@1", "4@0", "3@1"}));

    // A full list replaces the mirror quietly.
    server.Add({8});
    // The Add of 8 is not cleared, so it travels twice: inside the full list {5, 8} and again as a
    // pending change. Applying both would give three items.
    WireWriter full;
    server.WriteFull(full);
    SyncList<Item> late;
    int lateCalls = 0;
    late.callback = [&](auto, int) { ++lateCalls; };
    WireReader fr(full.bytes());
    ASSERT_TRUE(late.ReadFull(fr));
    EXPECT_EQ(late.size(), 2u);
    EXPECT_EQ(lateCalls, 0);
    // The change that the full list already held is skipped when it arrives after it.
    WireWriter after;
    server.WriteChanges(after);
    WireReader ar(after.bytes());
    ASSERT_TRUE(late.ReadChanges(ar));
    EXPECT_EQ(late.size(), 2u);
    EXPECT_EQ(lateCalls, 0);
}

TEST(SyncList, ChangesOutsideTheListAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // A packet is a change count, then operation, index and, where one is needed, the item. {1, 4,
    // 5, 1} is one change that sets index 5 to 1 in an empty list. {0xFF, 0x0F} is a packed count
    // of 127 + 15 * 128 = 2047.
    const Case cases[] = {
        {"remove from empty", {1, 3, 0}},   {"set past the end", {1, 4, 5, 1}},    {"unknown change", {1, 9}},
        {"too many changes", {0xFF, 0x0F}}, {"insert past the end", {1, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        SyncList<Item> list;
        WireReader r(c.bytes);
        EXPECT_FALSE(list.ReadChanges(r)) << c.what;
        EXPECT_EQ(list.size(), 0u) << c.what;
    }
    SyncList<Item> full;
    for (std::size_t i = 0; i < kMaxSyncListItems + 5; ++i) full.Add({1});
    EXPECT_EQ(full.size(), kMaxSyncListItems) << "a list never grows past its cap";
}
