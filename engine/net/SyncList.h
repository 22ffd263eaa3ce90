#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/Wire.h"

namespace engine::net {

// A list the server owns, mirrored to every client. Each change is recorded as an operation and sent in the
// next partial update; the change callback runs for every operation where it is applied, on the server and
// on the clients. T is written and read by `WriteItem(WireWriter&, const T&)` and `ReadItem(WireReader&, T&)`
// found beside T.
//
// Every operation the server applies gets the next version number. A full list carries the version it
// stands at, so a client that got the full list skips the changes it already holds when they arrive after it.
//
// Wire forms. Full: the count (packed), the items, then the version (packed). Changes: the count of
// operations (packed), the version of the first (packed), then each operation's code byte and its
// arguments: Add item; Clear; Insert index item; RemoveAt index; Set index item (indices packed).
inline constexpr std::size_t kMaxSyncListItems = 64;
inline constexpr std::size_t kMaxSyncListOperations = 256;

template <class T>
class SyncList {
public:
    enum class Operation : std::uint8_t { Add = 0, Clear = 1, Insert = 2, RemoveAt = 3, Set = 4 };
    using Callback = std::function<void(Operation, int index)>;

    Callback callback;

    const std::vector<T>& items() const { return _items; }
    std::size_t size() const { return _items.size(); }
    const T& operator[](std::size_t i) const { return _items[i]; }
    bool dirty() const { return !_pending.empty(); }

    // ---- server side ----
    void Add(T item) {
        Apply(Change{Operation::Add, static_cast<int>(_items.size()), std::move(item)}, true);
    }
    void Insert(int index, T item) { Apply(Change{Operation::Insert, index, std::move(item)}, true); }
    void RemoveAt(int index) { Apply(Change{Operation::RemoveAt, index, T{}}, true); }
    void Set(int index, T item) { Apply(Change{Operation::Set, index, std::move(item)}, true); }
    void Clear() { Apply(Change{Operation::Clear, 0, T{}}, true); }

    void WriteFull(WireWriter& w) const {
        w.VarUInt32(static_cast<std::uint32_t>(_items.size()));
        for (const T& item : _items) WriteItem(w, item);
        w.VarUInt32(_version);
    }
    void WriteChanges(WireWriter& w) const {
        w.VarUInt32(static_cast<std::uint32_t>(_pending.size()));
        w.VarUInt32(_pending.empty() ? _version : _pending.front().version);
        for (const Change& c : _pending) {
            w.U8(static_cast<std::uint8_t>(c.op));
            if (c.op == Operation::Insert || c.op == Operation::RemoveAt || c.op == Operation::Set)
                w.VarUInt32(static_cast<std::uint32_t>(c.index));
            if (c.op == Operation::Add || c.op == Operation::Insert || c.op == Operation::Set)
                WriteItem(w, c.item);
        }
    }
    void ClearChanges() { _pending.clear(); }

    // ---- client side ----
    // A full list replaces the mirror without running the callback. False (and the mirror untouched) when
    // the bytes do not hold a list.
    bool ReadFull(WireReader& r) {
        const std::uint32_t count = r.VarUInt32();
        if (count > kMaxSyncListItems)
            r.Fail("list of more than " + std::to_string(kMaxSyncListItems) + " items");
        std::vector<T> items;
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            T item{};
            ReadItem(r, item);
            items.push_back(std::move(item));
        }
        const std::uint32_t version = r.VarUInt32();
        if (!r.ok()) return false;
        _items = std::move(items);
        _version = version;
        return true;
    }
    // Applies the operations in order, each with its callback. Reading stops at the first bad one (an unknown
    // code, an index outside the list, a list grown past its cap); the ones before it stay applied.
    bool ReadChanges(WireReader& r) {
        const std::uint32_t count = r.VarUInt32();
        if (count > kMaxSyncListOperations) r.Fail("too many list changes in one update");
        const std::uint32_t first = r.VarUInt32();
        for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
            Change c;
            const std::uint8_t code = r.U8();
            if (code > static_cast<std::uint8_t>(Operation::Set)) {
                r.Fail("unknown list change " + std::to_string(code));
                break;
            }
            c.op = static_cast<Operation>(code);
            if (c.op == Operation::Insert || c.op == Operation::RemoveAt || c.op == Operation::Set)
                c.index = static_cast<int>(std::min<std::uint32_t>(r.VarUInt32(), kMaxSyncListItems + 1));
            if (c.op == Operation::Add || c.op == Operation::Insert || c.op == Operation::Set)
                ReadItem(r, c.item);
            if (!r.ok()) break;
            const std::uint32_t version = first + i;
            if (version <= _version) continue;  // already in the full list this mirror started from
            if (!Apply(std::move(c), false)) r.Fail("list change outside the list");
            _version = version;
        }
        return r.ok();
    }

private:
    struct Change {
        Operation op = Operation::Add;
        int index = 0;
        T item{};
        std::uint32_t version = 0;
    };

    bool Apply(Change c, bool record) {
        const int n = static_cast<int>(_items.size());
        switch (c.op) {
            case Operation::Add:
                if (_items.size() >= kMaxSyncListItems) return false;
                c.index = n;
                _items.push_back(c.item);
                break;
            case Operation::Insert:
                if (c.index < 0 || c.index > n || _items.size() >= kMaxSyncListItems) return false;
                _items.insert(_items.begin() + c.index, c.item);
                break;
            case Operation::RemoveAt:
                if (c.index < 0 || c.index >= n) return false;
                _items.erase(_items.begin() + c.index);
                break;
            case Operation::Set:
                if (c.index < 0 || c.index >= n) return false;
                _items[static_cast<std::size_t>(c.index)] = c.item;
                break;
            case Operation::Clear:
                _items.clear();
                break;
        }
        const Operation op = c.op;
        const int index = c.index;
        if (record) {
            c.version = ++_version;
            // A server that never sends its changes still keeps a bounded record: the oldest go, and a
            // client that missed them gets the full list when it joins.
            if (_pending.size() >= kMaxSyncListOperations) _pending.erase(_pending.begin());
            _pending.push_back(std::move(c));
        }
        if (callback) callback(op, index);
        return true;
    }

    std::vector<T> _items;
    std::vector<Change> _pending;
    std::uint32_t _version = 0;
};

}  // namespace engine::net
