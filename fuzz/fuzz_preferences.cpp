// Feeds arbitrary bytes to the preferences store as its file "preferences.json". Whatever it reads must
// never crash it, and what it keeps must be written back and read again unchanged: the store rewrites its
// file, so a reader and writer that disagree would change a learner's settings on their own.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/save/PrefKeys.h"

namespace {

namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

// Every way the game reads a key, for one key.
struct Reading {
    bool present;
    int integer;
    float decimal;
    std::string text;
    bool operator==(const Reading&) const = default;
};

// The fixed keys of the game plus a few that fuzzed files are likely to hold.
std::vector<std::string> KeysToRead() {
    std::vector<std::string> keys;
    for (const auto& info : PrefKeys::allKeys) keys.emplace_back(info.key);
    for (const char* extra : {"", "a", "key", "Marina Tour", "values", "format", "version"})
        keys.emplace_back(extra);
    return keys;
}

std::vector<Reading> ReadAll(const std::vector<std::string>& keys) {
    std::vector<Reading> readings;
    for (const std::string& key : keys) {
        readings.push_back({engine::Preferences::HasKey(key), engine::Preferences::GetInt(key, -7),
                            engine::Preferences::GetFloat(key, -7.5f),
                            engine::Preferences::GetString(key, "none")});
    }
    return readings;
}

void EmptyFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(Folder(), ignored)) fs::remove_all(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    engine::Log::SetEcho(false);
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    Folder() = base / ("bowline-fuzz-preferences-" + std::to_string(::getpid()));
    fs::create_directories(Folder());
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Clear();
    EmptyFolder();
    {
        std::ofstream out(Folder() / "preferences.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static const std::vector<std::string> keys = KeysToRead();

    std::vector<Reading> first;
    {
        engine::Engine run;
        if (!engine::Application::SetPersistentDataPath(Folder().string())) std::abort();
        first = ReadAll(keys);
        engine::Preferences::SetInt(PrefKeys::courseCompletionCount, 3);
        if (!engine::Preferences::Save()) std::abort();
        first = ReadAll(keys);
    }
    {
        engine::Engine run;
        if (!engine::Application::SetPersistentDataPath(Folder().string())) std::abort();
        if (ReadAll(keys) != first) std::abort();
    }
    return 0;
}
