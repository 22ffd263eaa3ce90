/*
 * Builds the names the trim lesson compares. The heading lookup goes through the same formatter as
 * the boat's own position, so both sides spell a position identically.
 */
#include "game/lessons/trim/TrimPositions.h"

#include <array>
#include <cmath>
#include <utility>

namespace TrimPositions {

std::string PositionName(PointOfSail pointOfSail, Tack tack) {
    // The tack is dropped here, so a run gives "Run" whatever tack is passed in.
    if (pointOfSail == PointOfSail::Run) return ToString(PointOfSail::Run);
    return std::string(ToString(pointOfSail)) + " " + ToString(tack);
}

std::string PositionNameOfHeading(float heading) {
    using P = PointOfSail;
    using T = Tack;
    struct Entry {
        float heading;
        P point;
        T tack;
    };
    static constexpr std::array<Entry, 9> kTable{{
        {36, P::CloseHauled, T::Port},
        {67, P::CloseReach, T::Port},
        {95, P::BeamReach, T::Port},
        {135, P::BroadReach, T::Port},
        {178, P::Run, T::None},
        {225, P::BroadReach, T::Starboard},
        {265, P::BeamReach, T::Starboard},
        {293, P::CloseReach, T::Starboard},
        {325, P::CloseHauled, T::Starboard},
    }};
    for (const Entry& e : kTable) {
        // The comparison is exact: 36 gives "CloseHauled Port", while 36.5 or 396 matches no entry
        // and ends as the empty string.
        if (e.heading == heading) return PositionName(e.point, e.tack);
    }
    return {};
}

}  // namespace TrimPositions
