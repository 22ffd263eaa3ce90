#pragma once

// How the game tells the two tacks apart: port red and starboard green, as every sailor knows them from the
// navigation lights, and never by colour alone. The ring and the tack words carry the tack's name; the
// small pictures use the buoys' shapes (a can for port, a cone for starboard).

#include <string_view>

#include "engine/core/Math.h"

namespace TackLook {

// Light enough to read on the dark panels (at least 4.5:1).
inline constexpr engine::Color port{1.0f, 0.42f, 0.37f, 1};
inline constexpr engine::Color starboard{0.24f, 0.86f, 0.42f, 1};
// The same colours as the language files write them in their colour tags.
inline constexpr std::string_view portHex = "#FF6B5E";
inline constexpr std::string_view starboardHex = "#3DDC6B";

}  // namespace TackLook
