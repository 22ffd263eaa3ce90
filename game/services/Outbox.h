#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

// One request for the school's server that must arrive exactly once: its id travels with it, so the server
// stores it once however often a lost reply makes the game send it again.
struct OutboxItem {
    std::string id;
    std::string path;  // "/data", "/analytics/events", "/push/subscriptions"
    std::string body;  // JSON text
};

// What waits for the server while the game is offline, kept in one file of the data folder so that nothing
// is lost when the game ends before the server is back. It holds a bounded number of items and bytes; when
// it is full a new item is refused (and the caller says so) rather than an old one dropped. The file is
// rewritten whole (atomically) on Flush and when the outbox goes.
class Outbox {
public:
    static constexpr std::size_t kMaxItems = 1000;
    static constexpr std::size_t kMaxBytes = 8u << 20;

    // Reads what an earlier run left in `file`. `idPrefix` starts every id (the installation's id), so ids
    // from different installations never meet on the server. A damaged file is set aside with the ending
    // ".damaged" and logged, never silently emptied.
    Outbox(std::filesystem::path file, std::string idPrefix);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    // The new item's id, or none when the outbox is full.
    std::optional<std::string> Add(std::string path, std::string body);
    const OutboxItem* Front() const { return _items.empty() ? nullptr : &_items.front(); }
    void Remove(const std::string& id);
    std::size_t size() const { return _items.size(); }
    std::size_t bytes() const { return _bytes; }
    // Writes the file when something changed since the last write. Changes are gathered and written at most
    // a few times a second by the caller, so a burst of events costs one write, not one each.
    void Flush();
    bool dirty() const { return _dirty; }
    // False after a write of the file failed (full disk, read-only folder): the items are still held for
    // this run, and the next change tries the file again.
    bool saved() const { return _saved; }

private:
    void Load();
    void Save();

    std::filesystem::path _file;
    std::string _idPrefix;
    std::deque<OutboxItem> _items;
    std::size_t _bytes = 0;
    std::uint64_t _next = 1;
    bool _saved = true;
    bool _dirty = false;
};
