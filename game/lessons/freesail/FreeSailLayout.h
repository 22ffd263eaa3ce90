#pragma once

// The free-sailing harbour as a designer tunes it: where the boat starts, the edge of the sailing area,
// the islands, pontoons, moored boats, marks and buoys, and the town along the quay. Read from
// "levels/freesail" (assets/levels/freesail.json), the one place the harbour is written down. A file that
// cannot be used at all is an error that names it, and the learner sails open water: the defaults below,
// with no islands, pontoons, boats or marks. A bad section falls back to its default and a bad entry is
// left out, each with a warning that names it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct FreeSailLayout {
    struct Pose {
        engine::Vector3 position{0};
        float heading = 0;  // degrees, clockwise from +Z seen from above
    };
    struct Island {
        std::string name;
        engine::Vector3 position{0};
        float radius = 20;
        uint32_t seed = 1;
    };
    struct Pontoon {
        std::string name;
        Pose pose;                 // the shore end; the walkway runs out along the heading
        int segments = 6;          // 6 m sections
        std::vector<int> fingers;  // sections with a finger either side
    };
    struct MooredBoat {
        std::string type;  // "DaySailor", "Catamaran", "CruisingMonohull" or "Powerboat"
        Pose pose;
    };
    struct Mark {
        std::string
            type;  // "port", "starboard", "north", "east", "south", "west", "special", "race", "mooring"
        engine::Vector3 position{0};
        bool lantern = true;
        engine::Color color{1.0f, 0.5f, 0.08f, 1};  // race marks only
    };
    struct Box {
        engine::Vector3 center{0};
        engine::Vector3 size{0};
        bool Contains(engine::Vector3 p) const;
    };
    struct Town {
        float quayZ = 120;  // the quay's face looks out over the water toward -Z
        float quayFromX = -260;
        float quayToX = 260;
        float housesFromX = -170;
        float housesToX = 150;
        uint32_t seed = 11;
        Pose harbourOffice;
        Pose lighthouse;
        float breakwaterX = -90;  // a stone pier running out from the quay toward -Z
        float breakwaterToZ = 40;
    };

    Pose spawn{{0, 0, 0}, 90};                 // across the wind, which blows from +Z
    Box boundary{{0, 0, 0}, {400, 60, 400}};   // leaving it shows the wrong-way warning
    Box worldEdge{{0, 0, 0}, {600, 80, 600}};  // leaving it puts the boat back in the middle
    engine::Vector3 home{0};                   // where the direction hint points: the harbour entrance
    Town town;
    std::vector<Island> islands;
    std::vector<Pontoon> pontoons;
    std::vector<MooredBoat> mooredBoats;
    std::vector<Mark> marks;
    // The dolphins' roaming loop out in the bay, in order; a harbour without one has no pod.
    std::vector<engine::Vector3> dolphinWaypoints;
};

struct FreeSailLayoutResult {
    FreeSailLayout layout;
    std::vector<std::string> problems;  // one line each, already worded for the log
    bool usedOpenWater = false;         // the whole file was unusable
};

// Reads a layout text; never throws. `source` names the file in the problem lines.
FreeSailLayoutResult ParseFreeSailLayout(std::string_view jsonText,
                                         std::string_view source = "freesail.json");

// Reads the layout resource and logs every problem (a missing or unusable file as an error naming it, the
// rest as warnings).
FreeSailLayout LoadFreeSailLayout(std::string_view resourceName = "levels/freesail");
