/*
 * Checks what callers pass in and forwards it to the running engine's PreferencesStore. The typed
 * getters go through Read and fall back to the caller's default. The setters first check the key
 * and, where needed, the value, then change the store in memory; Save asks the store to write its
 * pending changes. With no engine running, a call logs an error and returns its default, false or
 * empty result.
 */
#include "engine/platform/Preferences.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {
namespace {

PreferencesStore* Store() {
    PreferencesStore* store = PreferencesStore::Current();
    if (!store) Log::Error("Preferences are used with no running engine; nothing is read or stored");
    return store;
}

// Strict check, needed because the JSON library throws on invalid UTF-8 when the store is written,
// so one bad text would keep all settings from being saved. Empty text passes.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 6, so 2 bytes. A
        // continuation byte such as 0x80 matches none and gives 0.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is refused here, which keeps the reads of
        // text[i + k] below in range.
        if (length == 0 || i + length > text.size()) return false;
        // The mask strips the length marker. For 0xC3 0xA9 it is 0x1F, leaving 3; the next byte
        // adds its low six bits: (3 << 6) | 0x29 = 0xE9.
        unsigned codePoint = length == 1 ? c : c & (0x7Fu >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return false;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Smallest code point that needs each length, indexed by length. 0xC0 0x80 decodes to 0,
        // below 0x80, so this overlong form is refused; surrogate halves are refused as well.
        static constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool AcceptKey(std::string_view key) {
    if (IsUtf8(key)) return true;
    Log::Warning("Preference key refused: it is not UTF-8 text");
    return false;
}

// Null stands for no engine, no such key or a value of another kind alike. The pointer leads into
// the store's own map, so the getters copy the value before returning.
template <class T>
const T* Read(std::string_view key) {
    PreferencesStore* store = Store();
    if (!store) return nullptr;
    const PreferencesStore::Value* value = store->Find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

bool Preferences::HasKey(std::string_view key) {
    PreferencesStore* store = Store();
    return store && store->Find(key) != nullptr;
}

std::optional<Preferences::Kind> Preferences::KindOf(std::string_view key) {
    PreferencesStore* store = Store();
    const PreferencesStore::Value* value = store ? store->Find(key) : nullptr;
    if (!value) return std::nullopt;
    if (std::holds_alternative<int>(*value)) return Kind::Integer;
    if (std::holds_alternative<float>(*value)) return Kind::Decimal;
    return Kind::Text;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const int* value = Read<int>(key);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Read<float>(key);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Read<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    PreferencesStore* store = Store();
    // The store is tested first, so without an engine only that error is logged and the key is not
    // judged.
    if (store && AcceptKey(key)) store->Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    PreferencesStore* store = Store();
    if (!store || !AcceptKey(key)) return;
    // JSON has no form for NaN or infinity: the library writes null, which the store would drop as
    // an unknown kind at the next load.
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"" + std::string(key) + "\" refused: the value is not a finite number");
        return;
    }
    store->Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    PreferencesStore* store = Store();
    if (!store || !AcceptKey(key)) return;
    if (!IsUtf8(value)) {
        Log::Warning("Preference \"" + std::string(key) + "\" refused: the text is not UTF-8");
        return;
    }
    store->Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    // The key needs no UTF-8 check, since deleting one that is not stored changes nothing.
    if (PreferencesStore* store = Store()) store->Delete(key);
}

void Preferences::DeleteAll() {
    if (PreferencesStore* store = Store()) store->DeleteAll();
}

bool Preferences::Save() {
    PreferencesStore* store = Store();
    // True also when nothing was pending; false without an engine.
    return store && store->Save();
}

std::filesystem::path Preferences::filePath() {
    PreferencesStore* store = Store();
    return store ? store->filePath() : std::filesystem::path();
}

}  // namespace engine
