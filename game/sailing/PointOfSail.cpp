/*
 * Maps points of sail and tacks to fixed names that do not depend on the language.
 */
#include "game/sailing/PointOfSail.h"

const char* ToString(PointOfSail pointOfSail) {
    switch (pointOfSail) {
        case PointOfSail::InIrons:
            return "InIrons";
        case PointOfSail::CloseHauled:
            return "CloseHauled";
        case PointOfSail::CloseReach:
            return "CloseReach";
        case PointOfSail::BeamReach:
            return "BeamReach";
        case PointOfSail::BroadReach:
            return "BroadReach";
        case PointOfSail::Run:
            return "Run";
    }
    // Reached only by a value outside the enumerators, such as 9 cast to PointOfSail, which then
    // reads as in irons.
    return "InIrons";
}

const char* ToString(Tack tack) {
    switch (tack) {
        case Tack::None:
            return "None";
        case Tack::Port:
            return "Port";
        case Tack::Starboard:
            return "Starboard";
    }
    return "None";
}
