/*
 * Keeps a list of unsent posts in memory and mirrors it to one JSON file. The constructor loads
 * the file, Add and Remove change the list and mark it dirty, and Flush or the destructor writes
 * it out whole. _bytes must equal the path and body sizes of the listed items, as Add checks its
 * limit against it.
 */
#include "game/services/Outbox.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"

Outbox::Outbox(std::filesystem::path file, std::string idPrefix)
    : _file(std::move(file)), _idPrefix(std::move(idPrefix)) {
    Load();
}

Outbox::~Outbox() {
    Flush();
}

void Outbox::Flush() {
    if (_dirty) Save();
}

// A refused item changes nothing and uses up no number. Filling the limit of bytes exactly is
// still allowed.
std::optional<std::string> Outbox::Add(std::string path, std::string body) {
    const std::size_t size = path.size() + body.size();
    if (_items.size() >= kMaxItems || _bytes + size > kMaxBytes) return std::nullopt;
    OutboxItem item{_idPrefix + "-" + std::to_string(_next++), std::move(path), std::move(body)};
    _bytes += size;
    _items.push_back(std::move(item));
    _dirty = true;
    return _items.back().id;
}

void Outbox::Remove(const std::string& id) {
    for (auto item = _items.begin(); item != _items.end(); ++item) {
        if (item->id != id) continue;
        // Subtracted before the erase, while the iterator is still valid.
        _bytes -= item->path.size() + item->body.size();
        _items.erase(item);
        _dirty = true;
        return;
    }
}

void Outbox::Load() {
    std::error_code error;
    if (!std::filesystem::exists(_file, error)) return;
    std::ifstream in(_file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json stored = nlohmann::json::parse(text.str(), nullptr, false);
    const bool readable = stored.is_object() && stored.contains("next") &&
                          stored["next"].is_number_unsigned() && stored.contains("items") &&
                          stored["items"].is_array();
    if (readable) {
        for (const auto& entry : stored["items"]) {
            // A missing field reads as null, fails is_string and drops this entry alone; the
            // others still load.
            if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string() ||
                !entry.value("path", nlohmann::json()).is_string() ||
                !entry.value("body", nlohmann::json()).is_string())
                continue;
            OutboxItem item{entry["id"], entry["path"], entry["body"]};
            _bytes += item.path.size() + item.body.size();
            _items.push_back(std::move(item));
        }
        // The counter goes on from the stored value, so new ids do not repeat those handed out
        // before the save.
        _next = stored["next"].get<std::uint64_t>();
        return;
    }
    // Moved aside so that the next Save, which writes to _file, does not replace the unreadable
    // text.
    std::filesystem::path aside = _file;
    aside += ".damaged";
    std::filesystem::rename(_file, aside, error);
    engine::Log::Error("The outbox file " + _file.string() + " could not be read; it was kept as " +
                       aside.string() + " and the outbox starts empty");
}

void Outbox::Save() {
    // Cleared before the attempt, so after a failed write Flush tries again only once Add or
    // Remove has changed the list.
    _dirty = false;
    // A second copy of the game on this data folder keeps its items for its own run only.
    if (!engine::DataFolder::ClaimForWriting()) {
        _saved = false;
        return;
    }
    nlohmann::json items = nlohmann::json::array();
    for (const OutboxItem& item : _items)
        items.push_back({{"id", item.id}, {"path", item.path}, {"body", item.body}});
    const nlohmann::json stored = {{"next", _next}, {"items", items}};
    std::string error;
    _saved = engine::AtomicFile::TryWrite(_file, stored.dump(), error);
    if (!_saved)
        engine::Log::Warning("The outbox could not be saved (" + error + "); its items wait in memory");
}
