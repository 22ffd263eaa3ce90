/*
 * Classifies a collision and turns the class into a fixed name or a phrase key. CrashCauseOf
 * climbs from the object that was hit towards the scene root, and the nearest recognised ancestor
 * decides.
 */
#include "game/sailing/CrashCause.h"

#include "engine/core/GameObject.h"
#include "game/localization/TextKeys.h"
#include "game/sailing/AIBoat.h"
#include "game/sailing/BoatBase.h"
#include "game/sailing/EvilYacht.h"
#include "game/sailing/NavBoatControl.h"

std::string_view ToString(CrashCause cause) {
    switch (cause) {
        case CrashCause::Aground:
            return "Aground";
        case CrashCause::Boat:
            return "Boat";
        case CrashCause::Object:
            return "Object";
        // None leaves the switch and shares the final return with values outside the enumeration.
        case CrashCause::None:
            break;
    }
    return "None";
}

std::string_view CrashCausePhraseKey(CrashCause cause) {
    switch (cause) {
        case CrashCause::Aground:
            return TextKeys::crashAground;
        case CrashCause::Boat:
            return TextKeys::crashHitBoat;
        case CrashCause::Object:
            return TextKeys::crashHitObject;
        case CrashCause::None:
            break;
    }
    return {};
}

CrashCause CrashCauseOf(const engine::GameObject& hit) {
    // The part that was hit may be a child of the object that carries the behaviour or the group
    // name, so its parents are searched too.
    for (const engine::Transform* t = &hit.transform(); t; t = t->parent()) {
        const engine::GameObject& object = t->gameObject();
        if (object.GetComponent<BoatBase>() || object.GetComponent<NavBoatControl>() ||
            object.GetComponent<AIBoat>() || object.GetComponent<EvilYacht>()) {
            return CrashCause::Boat;
        }
        // Group names are matched exactly, so renaming these scene objects changes the cause
        // reported.
        if (object.name == "MooredBoats") return CrashCause::Boat;
        if (object.name == "Islands" || object.name == "Town") return CrashCause::Aground;
    }
    return CrashCause::Object;
}
