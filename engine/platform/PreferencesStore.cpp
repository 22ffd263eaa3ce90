#include "engine/platform/PreferencesStore.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlatformState.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

constexpr const char* kFormat = "bowline-preferences";
constexpr int kVersion = 1;
// The store holds a few dozen short settings; a file far past this is no store of ours.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;
// The layout is three levels deep; the values themselves are flat.
constexpr int kMaxDepth = 8;
constexpr int kMaxDroppedWarnings = 20;

double Now() {
    return Engine::Exists() ? Engine::Get().time().unscaledTime : 0.0;
}

// "preferences.json.corrupt", or ".corrupt.1", ".corrupt.2"... when earlier ones are still there; empty
// when every name is taken, because a copy kept aside is never replaced.
fs::path FreeAsideName(const fs::path& file) {
    auto isFree = [](const fs::path& candidate) {
        std::error_code error;
        // A name that cannot even be looked at is not free either.
        return fs::symlink_status(candidate, error).type() == fs::file_type::not_found;
    };
    fs::path aside = file;
    aside += ".corrupt";
    for (int n = 1; n <= PreferencesStore::kMaxAsideNumber; ++n) {
        if (isFree(aside)) return aside;
        aside = file;
        aside += ".corrupt." + std::to_string(n);
    }
    return isFree(aside) ? aside : fs::path();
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
    if (!Engine::Exists()) return nullptr;
    // The platform's state (the data folder and its lock) is made first, so that it is taken down after
    // the store, whose last write at shutdown still needs it.
    PlatformState::Current();
    return &Engine::Get().Module<PreferencesStore>();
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
    _writeRefused = false;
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
    if (!in.is_open()) return SetAside("it cannot be opened", false);
    // One byte past the limit tells a file that is too long without reading all of it.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return SetAside("it cannot be read", false);
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.empty()) return SetAside("it is empty", false);
    std::string problem;
    std::optional<json> parsed = ParseJson(text, {kMaxFileBytes, kMaxDepth, false}, problem);
    if (!parsed) return SetAside("it is not valid JSON: " + TextExcerpt(problem, 120), false);
    const json& doc = *parsed;
    // Every value is checked for its type before it is read: a number where a text belongs is a bad file,
    // not a reason to stop the game.
    auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != kFormat) {
        return SetAside("it is not a preferences file", false);
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() ||
        (version->is_number_unsigned() ? version->get<std::uint64_t>() != static_cast<std::uint64_t>(kVersion)
                                       : version->get<std::int64_t>() != kVersion)) {
        return SetAside("its version is not " + std::to_string(kVersion), false);
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return SetAside("it holds no values", false);

    int dropped = 0;
    for (auto& [key, item] : values->items()) {
        if (auto value = ValueOf(item)) {
            _values.emplace(key, std::move(*value));
        } else {
            // A file of junk must not flood the log: the first few are named, the rest counted.
            if (++dropped <= kMaxDroppedWarnings)
                Log::Warning("Preference \"" + TextExcerpt(key) + "\" was dropped: its value " +
                             JsonExcerpt(item) + " is not an integer, decimal or text the store keeps");
        }
    }
    if (dropped > 0) SetAside(std::to_string(dropped) + " values were dropped", true);
}

void PreferencesStore::SetAside(const std::string& reason, bool keepOriginal) {
    fs::path file = _folder / kFileName;
    if (!DataFolder::ClaimForWriting()) {
        // The folder belongs to another copy of the game: its files are not ours to move.
        Log::Error("The preferences file " + file.string() + " could not be read (" + reason +
                   "); it is left to the copy of the game that owns the folder");
        if (!keepOriginal) _values.clear();
        _writeRefused = true;
        return;
    }
    fs::path aside = FreeAsideName(file);
    std::error_code error;
    if (aside.empty()) {
        error = std::make_error_code(std::errc::file_exists);
    } else if (keepOriginal) {
        fs::copy_file(file, aside, error);
    } else {
        fs::rename(file, aside, error);
    }
    if (error) {
        // Writing now would destroy the only copy of what the file held: it stays as it is and this run's
        // changes are not written.
        const std::string why = aside.empty()
                                    ? file.filename().string() + ".corrupt and all its numbered copies exist"
                                    : error.message();
        Log::Error("The preferences file " + file.string() + " could not be read (" + reason +
                   ") and could not be set aside: " + why +
                   "; it is left as it is and the preferences are not saved in this run");
        if (!keepOriginal) _values.clear();
        _writeRefused = true;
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
    if (_writeRefused) {
        _dirty = false;
        return false;
    }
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
    if (!DataFolder::ClaimForWriting()) {
        // Another copy of the game owns the folder: this run's settings stay in memory.
        _dirty = false;
        _writeFailed = true;
        return false;
    }
    AtomicFile::Failure failure;
    bool ok = AtomicFile::TryWrite(_folder / kFileName, text, failure);
    if (!ok) {
        Log::Error("Could not write " + (_folder / kFileName).string() + ": " + failure.message +
                   "; the file on disk is unchanged");
        DataFolder::ReportLostWrite(DataFolder::ProblemOf(failure.errorNumber));
    }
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
