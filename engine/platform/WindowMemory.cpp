/*
 * Carries the window's place, size and full-screen state between runs as five integer preferences.
 * Recalling accepts them only as a complete set with a positive size, and remembering refuses a
 * size that recalling would reject.
 */
#include "engine/platform/WindowMemory.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace engine {

namespace {

void StoreIfChanged(std::string_view key, int value) {
    // The kind is checked before the value, so a key that is missing or of another kind is written
    // even if GetInt happens to answer with the same number.
    if (Preferences::KindOf(key) != Preferences::Kind::Integer || Preferences::GetInt(key) != value)
        Preferences::SetInt(key, value);
}

}  // namespace

std::optional<RememberedWindow> RecalledWindow() {
    namespace keys = WindowMemoryKeys;
    const std::array<std::string_view, 5> all{keys::x, keys::y, keys::width, keys::height, keys::fullScreen};
    int present = 0;
    for (std::string_view key : all) {
        if (Preferences::KindOf(key) == Preferences::Kind::Integer) ++present;
    }
    // With no integer among the five keys this counts as a first start and passes without a
    // warning; a partial set is warned about below.
    if (present == 0) return std::nullopt;
    RememberedWindow window{{Preferences::GetInt(keys::x), Preferences::GetInt(keys::y),
                             Preferences::GetInt(keys::width), Preferences::GetInt(keys::height)},
                            Preferences::GetInt(keys::fullScreen) != 0};
    if (present != static_cast<int>(all.size()) || window.area.width <= 0 || window.area.height <= 0) {
        Log::Warning("The remembered window is not a window; it opens as on a first start");
        return std::nullopt;
    }
    return window;
}

void RememberWindow(const RememberedWindow& window) {
    namespace keys = WindowMemoryKeys;
    // A size that is not positive leaves the previously stored window untouched, position and
    // full-screen flag included.
    if (window.area.width <= 0 || window.area.height <= 0) return;
    StoreIfChanged(keys::x, window.area.x);
    StoreIfChanged(keys::y, window.area.y);
    StoreIfChanged(keys::width, window.area.width);
    StoreIfChanged(keys::height, window.area.height);
    StoreIfChanged(keys::fullScreen, window.fullScreen ? 1 : 0);
}

}  // namespace engine
