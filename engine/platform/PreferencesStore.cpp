#include "engine/platform/PreferencesStore.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

constexpr const char* kFormat = "bowline-preferences";
constexpr int kVersion = 1;

double Now() {
    return Engine::Exists() ? Engine::Get().time().unscaledTime : 0.0;
}

// "preferences.json.corrupt", or ".corrupt.1", ".corrupt.2"... when earlier ones are still there.
fs::path FreeAsideName(const fs::path& file) {
    fs::path aside = file;
    aside += ".corrupt";
    std::error_code ignored;
    for (int n = 1; fs::exists(aside, ignored) && n < 1000; ++n) {
        aside = file;
        aside += ".corrupt." + std::to_string(n);
    }
    return aside;
}

std::optional<PreferencesStore::Value> ValueOf(const json& item) {
    if (item.is_number_integer()) {
        if (item.is_number_unsigned()) {
            auto v = item.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(v);
        }
        auto v = item.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    if (item.is_number_float()) {
        double v = item.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(v);
    }
    if (item.is_string()) return item.get<std::string>();
    return std::nullopt;
}

}  // namespace

PreferencesStore* PreferencesStore::Current() {
    return Engine::Exists() ? &Engine::Get().Module<PreferencesStore>() : nullptr;
}

PreferencesStore::~PreferencesStore() {
    if (_loaded && _dirty) Write();
}

fs::path PreferencesStore::filePath() {
    EnsureLoaded();
    return _folder / kFileName;
}

void PreferencesStore::EnsureLoaded() {
    fs::path folder = Application::persistentDataPath();
    if (_loaded && folder == _folder) return;
    // The data folder moved (--data-dir, a test): what belongs to the old one is written there first.
    if (_loaded && _dirty) Write();
    _folder = folder;
    _values.clear();
    _dirty = false;
    _writeFailed = false;
    _loaded = true;
    Load();
}

void PreferencesStore::Load() {
    fs::path file = _folder / kFileName;
    std::error_code error;
    auto status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) return;  // a first run: nothing stored yet
    if (error) return SetAside("its state cannot be read: " + error.message(), false);
    if (status.type() != fs::file_type::regular) return SetAside("it is not a file", false);

    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        // An empty file reads as a failed stream copy too; it is no store either.
        return SetAside(in ? "it is empty" : "it cannot be opened", false);
    }
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) return SetAside("it is not valid JSON", false);
    if (!doc.is_object() || doc.value("format", std::string()) != kFormat) {
        return SetAside("it is not a preferences file", false);
    }
    if (!doc.contains("version") || !doc["version"].is_number_integer() ||
        doc["version"].get<int>() != kVersion) {
        return SetAside("its version is not " + std::to_string(kVersion), false);
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return SetAside("it holds no values", false);

    int dropped = 0;
    for (auto& [key, item] : values->items()) {
        if (auto value = ValueOf(item)) {
            _values.emplace(key, std::move(*value));
        } else {
            ++dropped;
            Log::Warning("Preference \"" + key + "\" was dropped: its value " + item.dump() +
                         " is not an integer, decimal or text the store keeps");
        }
    }
    if (dropped > 0) SetAside(std::to_string(dropped) + " values were dropped", true);
}

void PreferencesStore::SetAside(const std::string& reason, bool keepOriginal) {
    fs::path file = _folder / kFileName;
    fs::path aside = FreeAsideName(file);
    std::error_code error;
    if (keepOriginal) {
        fs::copy_file(file, aside, error);
    } else {
        fs::rename(file, aside, error);
    }
    if (error) {
        Log::Error("The preferences file " + file.string() + " could not be read (" + reason +
                   ") and could not be set aside: " + error.message());
        _values.clear();
        return;
    }
    if (keepOriginal) {
        Log::Warning("The preferences file " + file.string() + " was read in part (" + reason +
                     "); the whole file was kept as " + aside.string());
        Changed();  // the readable values are written back without the dropped ones
        return;
    }
    Log::Error("The preferences file " + file.string() + " could not be read (" + reason +
               "); it was moved to " + aside.string() + " and the preferences start empty");
    _values.clear();
    Write();  // an empty store in its place
}

bool PreferencesStore::Write() {
    json values = json::object();
    for (const auto& [key, value] : _values) {
        std::visit([&, &k = key](const auto& v) { values[k] = v; }, value);
    }
    json doc = {{"format", kFormat}, {"version", kVersion}, {"values", std::move(values)}};
    std::string text;
    try {
        text = doc.dump(2) + "\n";
    } catch (const json::exception& e) {
        // Keys and texts are checked as they are set, so this is a fault in the store itself.
        Log::Error(std::string("The preferences could not be written: ") + e.what());
        _writeFailed = true;
        return false;
    }
    bool ok = AtomicFile::Write(_folder / kFileName, text);
    _lastWrite = Now();
    _dirty = !ok;
    _writeFailed = !ok;
    return ok;
}

void PreferencesStore::Changed() {
    _dirty = true;
    _writeFailed = false;
}

const PreferencesStore::Value* PreferencesStore::Find(std::string_view key) {
    EnsureLoaded();
    auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

void PreferencesStore::Set(std::string_view key, Value value) {
    EnsureLoaded();
    auto found = _values.find(key);
    if (found != _values.end()) {
        if (found->second == value) return;
        found->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    Changed();
}

void PreferencesStore::Delete(std::string_view key) {
    EnsureLoaded();
    auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    Changed();
}

void PreferencesStore::DeleteAll() {
    EnsureLoaded();
    if (_values.empty()) return;
    _values.clear();
    Changed();
}

bool PreferencesStore::Save() {
    EnsureLoaded();
    if (!_dirty) return true;
    return Write();
}

void PreferencesStore::Run(float /*deltaTime*/) {
    if (_loaded && _dirty && !_writeFailed && Now() - _lastWrite >= kWriteInterval) Write();
}

}  // namespace engine
