#pragma once

// Names of the parts the game looks up to move them; the models use them, so do the animators.

#include <string_view>

namespace art::parts {

inline constexpr std::string_view Hull = "hull";
inline constexpr std::string_view Mast = "mast";
inline constexpr std::string_view Boom = "boom";
inline constexpr std::string_view Mainsail = "mainsail";
inline constexpr std::string_view Jib = "jib";
inline constexpr std::string_view Rudder = "rudder";
inline constexpr std::string_view RudderPort = "rudderPort";
inline constexpr std::string_view RudderStarboard = "rudderStarboard";
inline constexpr std::string_view Wheel = "wheel";
inline constexpr std::string_view PortHullPivot = "portHullPivot";
inline constexpr std::string_view StarboardHullPivot = "starboardHullPivot";

inline constexpr std::string_view EngineLeft = "engineLeft";
inline constexpr std::string_view EngineRight = "engineRight";

inline constexpr std::string_view Body = "body";
inline constexpr std::string_view Lantern = "lantern";
inline constexpr std::string_view Tail = "tail";
inline constexpr std::string_view Head = "head";

}  // namespace art::parts
