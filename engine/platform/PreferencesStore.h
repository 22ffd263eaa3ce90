#pragma once

// The preferences of one engine run, kept behind the Preferences statics. Game code uses Preferences.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Engine.h"

namespace engine {

class PreferencesStore : public EngineModule {
public:
    using Value = std::variant<int, float, std::string>;

    static constexpr const char* kFileName = "preferences.json";
    // Seconds of real time between two automatic writes while changes keep coming.
    static constexpr double kWriteInterval = 0.5;
    // Unreadable files are set aside as ".corrupt", ".corrupt.1" ... up to this number.
    static constexpr int kMaxAsideNumber = 999;

    // The running engine's store, or null when no engine runs.
    static PreferencesStore* Current();

    PreferencesStore() = default;
    ~PreferencesStore() override;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    const Value* Find(std::string_view key);
    void Set(std::string_view key, Value value);
    void Delete(std::string_view key);
    void DeleteAll();
    bool Save();
    std::filesystem::path filePath();

    FramePhase phase() const override { return FramePhase::EndOfFrame; }
    void Run(float deltaTime) override;

private:
    void EnsureLoaded();
    void Load();
    void SetAside(const std::string& reason, bool keepOriginal);
    bool Write();
    void Changed();

    std::map<std::string, Value, std::less<>> _values;
    std::filesystem::path _folder;
    bool _loaded = false;
    bool _dirty = false;
    bool _writeFailed = false;  // the last write failed: wait for the next change or Save before trying again
    bool _writeRefused = false;  // an unreadable file could not be set aside: it must not be written over
    double _lastWrite = -1e9;
};

}  // namespace engine
