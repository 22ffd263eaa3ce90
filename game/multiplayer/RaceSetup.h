#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/net/LanDiscovery.h"

// How the race scene is to take part: hosting a race the learner sails in, joining one by address, or
// serving one with no learner at all (the dedicated server). Left on a surviving object by the menu's race
// card (or the command line) for the race scene to read.
struct RaceSetup {
    enum class Role { Host, Join, Dedicated };
    Role role = Role::Host;
    std::string address = "127.0.0.1";
    std::uint16_t port = 47810;
    std::string name = "Sailor";
    engine::Vector4 color{0.85f, 0.20f, 0.18f, 1};
    // The host answers LAN searches here; 0 answers on none.
    std::uint16_t discoveryPort = engine::net::kDiscoveryPort;
    // The course's layout file among the game's resources.
    std::string course = "levels/race.json";
};

inline constexpr std::uint16_t kDefaultRacePort = 47810;

// What the race card remembers between runs.
namespace RacePrefKeys {
inline constexpr const char* name = "RacePlayerName";
inline constexpr const char* color = "RacePlayerColor";  // index into kRaceColors
inline constexpr const char* address = "RaceHostAddress";
}  // namespace RacePrefKeys

// The surviving carrier of a RaceSetup from the menu to the race scene.
class RaceSetupCarrier : public engine::Behaviour {
public:
    RaceSetup setup;
};

// The colours the race card offers, in its order.
inline constexpr engine::Vector4 kRaceColors[] = {
    {0.85f, 0.20f, 0.18f, 1}, {0.16f, 0.45f, 0.85f, 1}, {0.18f, 0.68f, 0.30f, 1}, {0.95f, 0.72f, 0.12f, 1},
    {0.60f, 0.28f, 0.75f, 1}, {0.95f, 0.50f, 0.15f, 1}, {0.10f, 0.70f, 0.72f, 1}, {0.92f, 0.92f, 0.92f, 1},
};
