/*
 * Builds the localized wording for a point of sail, and lets BoatPolars return it along with the
 * classification it was built from.
 */
#include "game/localization/LKeys.h"
#include "game/localization/LocalizationManager.h"
#include "game/sailing/BoatPolars.h"

std::string PointOfSailName(PointOfSail pointOfSail, Tack tack) {
    auto phrase = [](std::string_view key) { return LocalizationManager::GetPhrase(key); };
    // Run and in irons return here without a tack. Run gives one phrase, while BeamReach on Port
    // gives the beam reach phrase, a space and the port tack phrase.
    switch (pointOfSail) {
        case PointOfSail::Run:
            return phrase(LKeys::gRun);
        case PointOfSail::InIrons:
            return phrase(LKeys::gInIrons);
        default:
            break;
    }
    std::string_view pointKey = pointOfSail == PointOfSail::CloseHauled  ? LKeys::gCloseHauled
                                : pointOfSail == PointOfSail::CloseReach ? LKeys::gCloseReach
                                : pointOfSail == PointOfSail::BeamReach  ? LKeys::gBeamReach
                                                                         : LKeys::gBroadReach;
    std::string_view tackKey = tack == Tack::Port ? LKeys::gPortTack : LKeys::gStarboardTack;
    return phrase(pointKey) + " " + phrase(tackKey);
}

std::string BoatPolars::IdentifyPointOfSail(float angleToWind, Tack& tack, PointOfSail& pointOfSail) const {
    // One classification fills both output references and the returned text, so the three agree.
    Classification c = Classify(angleToWind);
    tack = c.tack;
    pointOfSail = c.pointOfSail;
    return PointOfSailName(c.pointOfSail, c.tack);
}
