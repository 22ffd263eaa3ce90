#pragma once

// The desktop window as the learner left it, kept in the preferences store so that the next run opens it
// the same way: where it was, how large, and whether it was full screen.

#include <optional>
#include <string_view>

#include "engine/platform/Screen.h"

namespace engine {

struct RememberedWindow {
    DisplayArea area;  // the window's inside when not full screen, in screen units
    bool fullScreen = false;
    bool operator==(const RememberedWindow&) const = default;
};

namespace WindowMemoryKeys {
inline constexpr std::string_view x = "WindowX";
inline constexpr std::string_view y = "WindowY";
inline constexpr std::string_view width = "WindowWidth";
inline constexpr std::string_view height = "WindowHeight";
inline constexpr std::string_view fullScreen = "WindowFullScreen";
}  // namespace WindowMemoryKeys

// The window of an earlier run; none on a first run, or when what was stored is not a window (a size that
// is not positive, a key missing or of another kind), which is logged.
std::optional<RememberedWindow> RecalledWindow();
// Stores the window; only the keys whose value changed are written.
void RememberWindow(const RememberedWindow& window);

}  // namespace engine
