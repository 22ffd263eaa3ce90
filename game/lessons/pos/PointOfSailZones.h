#pragma once

#include <array>
#include <string_view>

#include "game/localization/LKeys.h"

// The ten points of sail of the picker, in ring order from head to wind clockwise round to the other
// close-hauled course. A zone's name is the name of its touch zone in the scene and of the boat's
// animation trigger; the display name is what the lesson compares answers with.
struct PointOfSailZone {
    std::string_view zoneName;
    std::string_view displayName;
    std::string_view descriptionKey;
    std::string_view auxiliaryKey;  // empty: no extra line
    float heading;                  // the boat's yaw on this point of sail, degrees (wind from +Z)
};

inline constexpr std::array<PointOfSailZone, 10> kPointOfSailZones{{
    {"Irons", "In Irons", LKeys::awah001, "", 0},
    {"PTCloseHaul", "Close Hauled Port Tack", LKeys::awah002, LKeys::awah003, 45},
    {"PTCloseReach", "Close Reach Port Tack", LKeys::awah004, LKeys::awah005, 60},
    {"PTBeamReach", "Beam Reach Port Tack", LKeys::awah006, LKeys::awah007, 90},
    {"PTBroadReach", "Broad Reach Port Tack", LKeys::awah008, LKeys::awah009, 135},
    {"Run", "Run", LKeys::awah010, "", 180},
    {"STBroadReach", "Broad Reach Starboard Tack", LKeys::awah011, LKeys::awah012, 225},
    {"STBeamReach", "Beam Reach Starboard Tack", LKeys::awah013, LKeys::awah014, 270},
    {"STCloseReach", "Close Reach Starboard Tack", LKeys::awah015, LKeys::awah016, 300},
    {"STCloseHaul", "Close Hauled Starboard Tack", LKeys::awah017, LKeys::awah018, 315},
}};

// The ring index of a zone name, or -1.
inline int PointOfSailZoneIndex(std::string_view zoneName) {
    for (int i = 0; i < static_cast<int>(kPointOfSailZones.size()); ++i) {
        if (kPointOfSailZones[i].zoneName == zoneName) return i;
    }
    return -1;
}

// The ring index of a display name, or -1.
inline int PointOfSailDisplayIndex(std::string_view displayName) {
    for (int i = 0; i < static_cast<int>(kPointOfSailZones.size()); ++i) {
        if (kPointOfSailZones[i].displayName == displayName) return i;
    }
    return -1;
}
