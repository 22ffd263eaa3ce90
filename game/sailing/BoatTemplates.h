#pragma once

#include <array>
#include <string_view>

// The stored templates of the learner's three sailboats and of the wind arrow. Each boat is a root object
// tagged "Player" with its body, collider, buoyancy, polar, controller, sail, wake and sound, and the
// model's parts below "Model" (hull, mast, boom, sails, rudders).
namespace BoatTemplateNames {
inline constexpr const char* DaySailor = "DaySailor";
inline constexpr const char* Catamaran = "Catamaran";
inline constexpr const char* CruisingMonohull = "CruisingMonohull";
inline constexpr const char* WindArrow = "WindArrow";
// The day sailor of the trim lesson, whose sail also drives the lesson's efficiency meter.
inline constexpr const char* TrimDaySailor = "TrimDaySailor";
// In the order of the boat chooser.
inline constexpr std::array<std::string_view, 3> Sailboats{DaySailor, Catamaran, CruisingMonohull};
}  // namespace BoatTemplateNames

// Registers the templates with the running engine; those already registered are left as they are.
void RegisterBoatTemplates();
